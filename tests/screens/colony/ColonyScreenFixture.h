#pragma once

#include "game/colony/ClientColony.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"

#include <string>

// A colony building screen in a real window under SDL's dummy driver, in a fresh
// working folder with the sample installation's border maps; requests are recorded as
// the connection frames them.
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

class ColonyScreenFixture : public UiTest::SampleFilesWindowFixture {
protected:
    ColonyScreenFixture()
        : SampleFilesWindowFixture(1024, 768)
    {
        for (const char* name : {"atomsmasher.def", "refinery.def", "weapon.def", "biodome.def"})
            CopySampleFile(std::string("data/interface/Defs/") + name);
    }

    template <typename Screen>
    Screen* Open(Screen* screen)
    {
        manager_.List().Add(screen, false);
        screen->OnAttached();
        return screen;
    }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BluePlasma384", 1, 32, 32},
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
                                  {"CashIconSmall", 1, 24, 24}}};
    ProtocolTest::RecordingChannel channel_;
    ClientColony colony_;
};

}  // namespace ColonyTest
