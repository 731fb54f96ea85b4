/*
 * Looks up a resource's colour in a constant table and answers an index outside it with the
 * struct's default member values.
 */
#include "game/tables/ResourceColors.h"

ResourceColor ResourceColorOf(int cargoIndex)
{
    static constexpr ResourceColor kColors[8] = {
        {222, 170, 59}, {196, 48, 255}, {255, 255, 255}, {79, 255, 48},
        {34, 0, 229},   {234, 255, 0},  {255, 0, 0},     {0, 255, 255},
    };
    if (cargoIndex < 0 || cargoIndex >= 8)
        return ResourceColor{};
    return kColors[cargoIndex];
}
