#pragma once

#include "game/colony/ClientColony.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"

#include <string>

// A colony building screen in the screens' fixture, with the sample installation's
// layouts of the four building screens in its folder.
namespace ColonyTest {

using PortTest::B;
using PortTest::Bytes;
using PortTest::Frame;
using PortTest::U32;

// A game action request frame: type 60 with its five fields.
inline Bytes GameAction(int code, uint32_t a, uint32_t b, bool flag, uint32_t d)
{
    return Frame(60, {B({code}), U32(a), U32(b), B({flag ? 1 : 0}), U32(d)});
}

class ColonyScreenFixture : public ScreenTest::ScreenFixture<> {
protected:
    ColonyScreenFixture()
        : ScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
                                                {"BluePlasmaInset", 1, 16, 16},
                                                {"BluePlasmaListItem2", 2, 32, 30},
                                                {"BlueScrollBarInteriorVert", 1, 24, 200},
                                                {"BlueScrollBarThumbVert", 1, 24, 40},
                                                {"BlueUpArrowButton32", 4, 32, 32},
                                                {"BlueDownArrowButton32", 4, 32, 32},
                                                {"SliderThumb", 2, 20, 32},
                                                {"SliderTrack", 2, 64, 8},
                                                {"BlueButtonLarge", 4, 8, 8},
                                                {"BlueButtonSmall", 4, 36, 36},
                                                {"BlueSwitchButtonLeft", 2, 120, 38},
                                                {"BlueSwitchButtonRight", 2, 120, 38},
                                                {"CashIconSmall", 1, 24, 24}}))
    {
        for (const char* name : {"atomsmasher.def", "refinery.def", "weapon.def", "biodome.def"})
            CopySampleFile(std::string("data/interface/Defs/") + name);
    }

    template <typename Screen>
    Screen* Open(Screen* screen)
    {
        return Attach(screen);
    }

    ClientColony colony_;
};

}  // namespace ColonyTest
