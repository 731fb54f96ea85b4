#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "screens/community/CommunityClient.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/corporation/CorpTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CorpTest {

class RecordingCommunityClient : public CommunityClient {
public:
    std::string GalaxyName() const override { return ""; }
    int32_t GameEndValue() const override { return 0; }
    void AddChatLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;

private:
    Brisk::ScopedService<CommunityClient> installed_ {*this};
};

// The client's window commands as far as the corporation screens need them: each kind
// recorded, and a kind the test gives a maker opened into the fixture's window.
class ScreenOpener : public WindowCommands {
public:
    explicit ScreenOpener(Brisk::DrawList& list) : list_(list) {}
    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool) override
    {
        entries.push_back(entry);
        if (!make)
            return false;
        Wnd* wnd = make(entry);
        if (!wnd)
            return false;
        list_.Add(wnd, false);
        wnd->OnAttached();
        return true;
    }
    std::function<Wnd*(const ScreenHistoryEntry&)> make;
    std::vector<ScreenHistoryEntry> entries;

private:
    Brisk::DrawList& list_;
    Brisk::ScopedService<WindowCommands> installed_ {*this};
};

// The corporation screens in a real window under SDL's dummy driver with the sample
// installation's border maps. The player is character 7 of corporation 5; messages
// come through the real handlers and requests are recorded as the connection frames
// them.
class CorpScreenFixture : public UiTest::SampleFilesWindowFixture {
protected:
    CorpScreenFixture() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/CorpWnd.def");
        CopySampleFile("data/interface/Defs/MyCorp.def");
        character_.SetId(7);
        character_.SetCorporation(5);
        world_.character = &character_;
    }

    template <typename Screen>
    Screen* Open(Screen* wnd)
    {
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    static void Receive(void (*handler)(PacketReader&), const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        handler(reader);
    }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton32", 4, 32, 32},
                                  {"BlueRightArrowButton32", 4, 32, 32},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaInset", 1, 32, 32},
                                  {"BluePlasmaListItem2", 2, 32, 20},
                                  {"BlueSwitchButtonLeft", 4, 8, 8},
                                  {"BlueSwitchButtonRight", 4, 8, 8}}};
    ProtocolTest::RecordingChannel channel_;
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    RecordingCommunityClient community_;
};

}  // namespace CorpTest
