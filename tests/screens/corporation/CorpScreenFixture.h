#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "screens/community/CommunityClient.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/MyCorpWnd.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/corporation/CorpTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenKind.h"

#include <functional>
#include <memory>
#include <optional>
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

// The corporation screens' openers on the screen host: each opening recorded, and a
// kind the test gives a maker opened into the fixture's window. Made after the host and
// gone before any later opening.
class ScreenOpener {
public:
    ScreenOpener(ScreenHost& screens, Brisk::DrawList& list)
    {
        for (ScreenKind kind : {ScreenKind::CorporationRegister, ScreenKind::MyCorporation})
            screens.AddOpener(kind, ScreenHost::Needs::Anything, [this, &list](const ScreenHistoryEntry& entry, bool) -> Wnd* {
                entries.push_back(entry);
                Wnd* wnd = make ? make(entry) : nullptr;
                if (wnd) {
                    list.Add(wnd, false);
                    wnd->OnAttached();
                }
                return wnd;
            });
    }
    std::function<Wnd*(const ScreenHistoryEntry&)> make;
    std::vector<ScreenHistoryEntry> entries;
};

// The corporation screens in a real window under SDL's dummy driver with the sample
// installation's border maps. The player is character 7 of corporation 5; messages
// come through the real handlers and requests are recorded as the connection frames
// them. The client's answers (over a real screen host) take the messages to the open
// screen.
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

    static ScreenKind KindOf(const CorpWnd*) { return ScreenKind::CorporationRegister; }
    static ScreenKind KindOf(const MyCorpWnd*) { return ScreenKind::MyCorporation; }
    template <typename Screen>
    Screen* Open(Screen* wnd)
    {
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        if (answers_)
            answers_->Track(KindOf(wnd), wnd);
        return wnd;
    }
    // What the screens' openers hand them in the client.
    // The requests go through `requests` when given, else the fixture's channel.
    CorpWndSetup RegisterSetup(RequestChannel* requests = nullptr)
    {
        return {.requests = requests ? *requests : channel_,
                .world = world_,
                .screens = answers_->screens,
                .clearKeyboardFocus = {},
                .standing = nullptr,
                .isPlayerCeo = [this] { return answers_ && answers_->corporations.IsPlayerCeo(); },
                .sprites = &skins_.Registry()};
    }
    MyCorpWndSetup OwnCorpSetup()
    {
        return {.requests = channel_,
                .chat = chat_,
                .world = world_,
                .who = nullptr,
                .askForInfo = !answers_ || !answers_->corporations.IsOpeningFromMessage(),
                .openRegister = [this](std::optional<int32_t> select) {
                    if (answers_)
                        answers_->corporations.OpenRegister(select);
                },
                .sprites = &skins_.Registry()};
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
    ScreenTest::RecordingChatLine chat_;
    std::optional<ScreenTest::ScreenAnswers> answers_ {std::in_place, chat_};
};

}  // namespace CorpTest
