#pragma once

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/tables/MessageCatalog.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace HudTest {

using Bytes = std::vector<uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}
inline Bytes U16(uint16_t v)
{
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
}
inline Bytes U32(uint32_t v)
{
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8 & 0xFF), static_cast<uint8_t>(v >> 16 & 0xFF),
            static_cast<uint8_t>(v >> 24)};
}
// A string with its one-byte length; a long text shorter than one chunk: the chunk
// count 1, then the text as a string.
inline Bytes Str(const std::string& text)
{
    Bytes bytes {static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}
inline Bytes LongText(const std::string& text)
{
    return Join({U16(1), Str(text)});
}
// A request frame: the total length, the type, then the body.
inline Bytes Frame(uint16_t type, const Bytes& body)
{
    const size_t length = body.size() + 4;
    Bytes frame {static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(type & 0xFF),
                 static_cast<uint8_t>(type >> 8)};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// The tab skin's caps, told apart from the middle piece by their colours.
constexpr uint32_t kTabLeftColor = 0xFF400000u;
constexpr uint32_t kTabRightColor = 0xFF004000u;

// The chat bar's skins as plain frames of their sizes.
inline std::vector<UiTest::SkinSpec> ChatSkins()
{
    return {{"ChatWindowTop", 1, 32, 21},
            {"ChatWindowLeftTile", 1, 8, 8},
            {"ChatWindowRightTile", 1, 8, 8},
            {"ChatWindowTextEntryDivider", 1, 32, 8},
            {"MinimizeButton", 4, 16, 16},
            {"MaximizeButton", 4, 16, 16},
            {"ChatBarSolidBgdButton", 4, 16, 16},
            {"ChatTabLeft", 2, 5, 16, 0, 0, kTabLeftColor},
            {"ChatTabMiddle", 2, 11, 16},
            {"ChatTabRight", 2, 5, 16, 0, 0, kTabRightColor},
            {"ChatWindowScrollBarTrack", 1, 24, 24},
            {"ChatWindowScrollBarThumb", 1, 24, 24},
            {"ChatWindowScrollBarButtonUp", 4, 24, 24},
            {"ChatWindowScrollBarButtonDown", 4, 24, 24}};
}

// The chat bar in a real window under SDL's dummy driver, in a fresh working folder,
// with the toolkit's services, the chat skins as plain frames and a recording request
// channel and a message catalogue with the chat's entries. The player is "Bob" in the galaxy "Orion"; the wall clock stands at
// 2026-01-15 13:04:05 UTC unless a test moves it.
class ChatBarFixture : public UiTest::WindowFixture {
protected:
    ChatBarFixture() : WindowFixture(1024, 768)
    {
        std::vector<MessageCatalogEntry> entries(480, MessageCatalogEntry {"unused", 0, 0x1000000});
        entries[ChatBar::kWarpMessage].text = "Warp engaged.";
        entries[ChatBar::kSavedLogMessage].text = "Chat log saved to %s.";
        const std::string text = MessageCatalog::FormatText(entries);
        catalog_.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }

    ChatBar* Make(ChatLineStore* store = nullptr)
    {
        ChatBarSetup setup;
        setup.x = 0;
        setup.height = options_.chatBarHeight;
        setup.width = options_.chatBarWidth;
        setup.y = 768 - setup.height;
        setup.screenWidth = 1024;
        setup.screenHeight = 768;
        setup.options = &options_;
        setup.lineStore = store;
        setup.characterName = "Bob";
        setup.galaxyName = "Orion";
        setup.isGameKey = [this](int32_t c) { return gameKeys_.find(static_cast<char>(c)) != std::string::npos; };
        setup.sessionCommands = [this](const ChatCommands::Command& command) {
            sessionCommands_.push_back(ChatCommands::ActionName(command.action) + std::string(" ") + command.argument);
        };
        setup.wallClock = [this] { return wallClock_; };
        setup.isScreenOverView = [this] { return screenOverView_; };
        setup.isDueling = [this] { return dueling_; };
        setup.currentNames = currentNames_;
        auto* bar = new ChatBar(setup);
        manager_.List().Add(bar, false);
        bar->OnAttached();
        bar->UpdateFocus();
        return bar;
    }
    // Types the text into the entry line as characters, then Enter.
    void Type(const std::string& text)
    {
        for (char c : text) {
            Platform::Message message;
            message.kind = Platform::MessageKind::Char;
            message.key = static_cast<unsigned char>(c);
            manager_.Deliver(message, now_ += 10);
        }
    }
    void Enter(ChatBar& bar)
    {
        bar.GetEntryLine()->OnEnter();
    }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::HeldUiKeys keys_;
    UiTest::SkinRegistry skins_ {ChatSkins()};
    MessageCatalog catalog_;
    Brisk::ScopedService<const MessageCatalog> catalogInstalled_ {catalog_};
    ProtocolTest::RecordingChannel channel_;
    ClientOptions options_;
    std::string gameKeys_;
    std::vector<std::string> sessionCommands_;
    int64_t wallClock_ = 1768482245;  // 2026-01-15 13:04:05 UTC
    std::function<void(std::string&, std::string&)> currentNames_;
    bool screenOverView_ = false;
    bool dueling_ = false;
};

}  // namespace HudTest
