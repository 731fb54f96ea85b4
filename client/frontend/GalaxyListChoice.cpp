/*
 * Keeps the one shared record in a function-local static, built on first use.
 */
#include "client/frontend/GalaxyListChoice.h"

GalaxyListChoice& GalaxyListChoice::Current()
{
    static GalaxyListChoice choice;
    return choice;
}
