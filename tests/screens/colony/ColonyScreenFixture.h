#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/colony/ClientColony.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "screens/community/PortraitPictureWnd.h"
#include "tests/support/NoShipHeld.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/RecordingScreenSession.h"

#include <gtest/gtest.h>
#include <string>

// A colony building screen in the screens' fixture, with the sample installation's
// layouts of the four building screens in its folder. A screen is handed the fixture's
// recording channel, chat line and world, and a window-command host that writes down
// the jumps between building screens.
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

class ColonyScreenFixture : public ScreenTest::WorldScreenFixture<> {
protected:
    ColonyScreenFixture()
        : WorldScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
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
                                                {"CashIconSmall", 1, 24, 24},
                                                // The advisors' portraits: a base and five layers, each
                                                // frame of its own colour.
                                                {"Portrait0000", 6, 250, 300},
                                                {"Portrait0013", 6, 250, 300}}))
    {
        for (const char* name : {"atomsmasher.def", "refinery.def", "weapon.def", "biodome.def"})
            CopySampleFile(std::string("data/interface/Defs/") + name);
    }

    template <typename Screen>
    Screen* Open(Screen* screen)
    {
        return Attach(screen);
    }

    // What a building screen is handed; the ship and the prices are the ones a test sets
    // in `shipsHanded_` and `pricesHanded_` (none by default).
    ColonyScreenSetup BuildingSetup()
    {
        return {.requests = channel_,
                .chat = chat_,
                .world = world_,
                .windows = windows_,
                .ships = *shipsHanded_,
                .sprites = &skins_.Registry(),
                .prices = pricesHanded_};
    }

    KvTest::NoShipHeld noShip_;
    ShipClient* shipsHanded_ = &noShip_;
    const PriceTable* pricesHanded_ = nullptr;
    UiTest::RecordingWindowCommands windows_;
    ClientColony colony_;
};

// The blits' bounds, which the display device sets in the program; pictures composed
// while they are set (an advisor's, as its screen opens) are drawn.
struct BlitBounds {
    BlitBounds() { Brisk::SetBlitBounds(1024, 768); }
    ~BlitBounds() { Brisk::SetBlitBounds(0, 0); }
    BlitBounds(const BlitBounds&) = delete;
    BlitBounds& operator=(const BlitBounds&) = delete;
};

// Whether an advisor's picture is the portrait with the layers given, composed as the
// portrait draws itself (and not the bare portrait), compared at one pixel of a layer.
// The blits' bounds are to be set before the screen opens.
inline void ExpectAdvisor(const Wnd* advisor, int32_t width, int32_t height, int32_t portrait, uint32_t layers)
{
    const auto* shown = dynamic_cast<const PortraitPictureWnd*>(advisor);
    ASSERT_NE(shown, nullptr);
    PortraitPictureWnd layered(0, 0, width, height), plain(0, 0, width, height);
    layered.ShowPortrait(portrait, layers);
    plain.ShowPortrait(portrait, 0);
    const auto pixel = [](const PortraitPictureWnd& picture) { return picture.GetPicture().GetPixel(125, 150) & 0xFFFFFFu; };
    EXPECT_EQ(pixel(*shown), pixel(layered));
    EXPECT_NE(pixel(*shown), pixel(plain)) << "its layers are on";
}

}  // namespace ColonyTest
