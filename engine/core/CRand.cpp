/*
 * Hands out one shared generator, made on first use with seed 1.
 */
#include "engine/core/CRand.h"

namespace Brisk {

CRand& SharedCRand()
{
    static CRand shared;
    return shared;
}

}  // namespace Brisk
