#pragma once

#include "game/records/ClientCharacter.h"
#include "hud/chat/ChatLine.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/Wnd.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The set-up the full-size screens' unit tests share, written once: a real 1024 x 768
// window under SDL's dummy driver, the services a screen calls (sounds, the UI client,
// the graphics host that records errors, a registry of placeholder skins) and the
// channel that records each request as the connection frames it. A screen whose
// layout comes from the sample installation (the default window base,
// UiTest::SampleFilesWindowFixture) works in a fresh folder of its own, entered before
// the services are made and left after they go, and copies the files it reads into it
// with CopySampleFile.
namespace ScreenTest {

// The frame every full-size screen draws: its background, border, close button and
// the two history arrows, followed by the skins a screen names besides.
inline std::vector<UiTest::SkinSpec> FrameSkins(const std::vector<UiTest::SkinSpec>& more)
{
    std::vector<UiTest::SkinSpec> skins {{"BackgroundLargeBluePlasma", 1, 840, 576},
                                         {"BorderSmallGrayMetal", 11, 50, 50},
                                         {"BlueXButton36", 4, 36, 36},
                                         {"BlueLeftArrowButton36", 4, 36, 36},
                                         {"BlueRightArrowButton36", 4, 36, 36}};
    skins.insert(skins.end(), more.begin(), more.end());
    return skins;
}

// The chat line a screen is handed, writing down what the screen put into it: the lines
// of the client's own, the catalogue lines with their arguments and the commands.
class RecordingChatLine final : public ChatLine {
public:
    void AddLine(const std::string& text) override { lines.push_back(text); }
    void AddCatalogLine(int32_t index, const std::vector<std::string>& args = {}) override { catalog.emplace_back(index, args); }
    void SendCommand(const std::string& text) override { commands.push_back(text); }
    void AddMessageText(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> lines;
    std::vector<std::pair<int32_t, std::vector<std::string>>> catalog;
    std::vector<std::string> commands;
    std::vector<std::string> messages;
};

template <class WindowBase = UiTest::SampleFilesWindowFixture>
class ScreenFixture : public WindowBase {
protected:
    static constexpr bool kOwnFolder = std::is_base_of_v<UiTest::SampleFilesWindowFixture, WindowBase>;

    explicit ScreenFixture(const std::vector<UiTest::SkinSpec>& skins) : WindowBase(1024, 768), skins_(skins) {}

    // Hands the screen to the window list and attaches it, as its opener does.
    template <class Screen>
    Screen* Attach(Screen* wnd)
    {
        this->manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    // A left click in the middle of a window.
    void ClickOn(const Wnd* part) { this->Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }

    std::optional<KvTest::TempDir> dir_ {kOwnFolder ? std::optional<KvTest::TempDir>(std::in_place, true) : std::optional<KvTest::TempDir>()};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_;
    ProtocolTest::RecordingChannel channel_;
    RecordingChatLine chat_;
};

// The same with the world's client installed, for a screen that asks the world for
// the player (own id 7); it holds no character until the test gives it one.
template <class WindowBase = UiTest::SampleFilesWindowFixture>
class WorldScreenFixture : public ScreenFixture<WindowBase> {
protected:
    using ScreenFixture<WindowBase>::ScreenFixture;

    GameTest::RecordingClient world_;
};

// The same with the player's character in the world.
template <class WindowBase = UiTest::SampleFilesWindowFixture>
class CharacterScreenFixture : public WorldScreenFixture<WindowBase> {
protected:
    explicit CharacterScreenFixture(const std::vector<UiTest::SkinSpec>& skins) : WorldScreenFixture<WindowBase>(skins)
    {
        this->world_.character = &character_;
    }

    ClientCharacter character_;
};

}  // namespace ScreenTest
