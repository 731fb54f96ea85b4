// The client's game services: the server notices' texts from the real message
// catalogue, the roles installed for the client's life, the log-out the dialogs ask
// for, and the small records the handlers keep in the client.
#include "shell/session/GalaxyConnection.h"
#include "client/SessionExit.h"
#include "engine/draw/DrawList.h"
#include "game/WorldClient.h"
#include "game/tables/MessageCatalog.h"
#include "game/text/ChatMessage.h"
#include "protocol/messages/CharacterMessages.h"
#include "net/PacketReader.h"
#include "net/Scrambling.h"
#include "net/SessionKeys.h"
#include "shell/services/ClientGameServices.h"
#include "shell/services/ServerNotices.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/Wnd.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace FileGameServicesTest {
namespace {

// A window that notes the credits offered to it and takes them when told to.
class CreditsWnd : public Wnd {
public:
    CreditsWnd(bool takes, std::vector<int32_t>& seen) : Wnd(0, 0, 10, 10, -1.0), takes_(takes), seen_(seen) {}
    bool OnClientBroadcast(int32_t credits) override
    {
        seen_.push_back(credits);
        return takes_;
    }

private:
    bool takes_;
    std::vector<int32_t>& seen_;
};

class GameServicesTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ShellTest::ClientFixture::SetUp();
        std::vector<MessageCatalogEntry> entries(60, MessageCatalogEntry{"unused", 0, 0x1000000});
        for (int i = 20; i < 60; ++i)
            entries[size_t(i)].text = "entry " + std::to_string(i);
        const std::string text = MessageCatalog::FormatText(entries);
        catalog_.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        // Over the client's own, which found no catalogue file in the test's folder.
        catalogInstalled_.emplace(catalog_);
    }

    MessageCatalog catalog_;
    std::optional<Brisk::ScopedService<const MessageCatalog>> catalogInstalled_;
};

// A port notice with the re-key bit gives a new send key: scrambling goes on under it.
TEST_F(GameServicesTest, APortNoticesSeedBecomesTheSendKey)
{
    SessionKeys& keys = client_->Connection().GetSessionKeys();
    keys = SessionKeys{};
    client_->GameServices().Notices().RekeyFromPortNotice(0x1234);
    EXPECT_TRUE(keys.sendScrambling);
    EXPECT_EQ(keys.sendKey, Scrambling::SendKeyFromSeed(0x1234));
    EXPECT_NE(keys.sendKey, Scrambling::SendKeyFromSeed(0x1235));
    EXPECT_FALSE(keys.receiveScrambling) << "the receive side keeps its key";
}

TEST_F(GameServicesTest, EachNoticeCodeHasItsText)
{
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, "entry 25"}, {1, "entry 27"}, {3, "entry 29"}, {4, "entry 26"}, {5, "entry 30"}, {8, "entry 33"},
        {9, "~{white}~You cannot deploy a 2nd dome here because there are already 2 domes on this planet."},
        {12, "~{white}~You cannot deploy a 2nd dome here because you have no double dome credits (use Zazariz'i veze "
             "from Orders menu)"},
        {13, "entry 34"}, {28, "entry 49"}, {29, "entry 50"}, {-1, "entry 50"}, {100000, "entry 50"},
    };
    NoticeServices& services = client_->GameServices().Notices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ChatMessage message;
        EXPECT_TRUE(services.MakeNoticeMessage(c.code, message));
        EXPECT_EQ(message.Text(), c.text);
    }
    ChatMessage fixed;
    ServerNotices::Make(10, fixed);
    EXPECT_EQ(fixed.Flags(), ChatMessage::kSystemFlags);
    EXPECT_EQ(ServerNotices::CatalogEntry(11), -1);
}

TEST_F(GameServicesTest, TheClientAnswersTheGamesRolesForItsLife)
{
    ClientGameServices& services = client_->GameServices();
    EXPECT_EQ(Brisk::ServiceSlot<WorldClient>::Get(), &services.Player());
    EXPECT_EQ(Brisk::ServiceSlot<PlayerStanding>::Get(), &services.Player());
    EXPECT_EQ(Brisk::ServiceSlot<ColorPickerClient>::Get(), &services.Player());
    EXPECT_EQ(Brisk::ServiceSlot<NoticeClient>::Get(), &services.Notices());
    EXPECT_EQ(Brisk::ServiceSlot<RequestClient>::Get(), &services.Notices());
    EXPECT_EQ(Brisk::ServiceSlot<SeasonClient>::Get(), &services.Notices());
    EXPECT_EQ(Brisk::ServiceSlot<LocationNames>::Get(), &services.Notices());
    EXPECT_EQ(Brisk::ServiceSlot<SessionExit>::Get(), &services.Exit());
    EXPECT_EQ(Brisk::ServiceSlot<LogOutSession>::Get(), &services.Exit());
    EXPECT_EQ(Brisk::ServiceSlot<WhoListClient>::Get(), &services.Community());
    EXPECT_EQ(Brisk::ServiceSlot<CommunityClient>::Get(), &services.Community());
    EXPECT_EQ(World::PlayerCharacter(), services.GetPlayerCharacter());

    // The connection-lost dialog's log-out with a reconnect.
    RequestSessionLogOut(true);
    EXPECT_TRUE(client_->Login().IsGalaxyReconnectRequested());

    // Outside the game world there is no place, no ship name and no chat log.
    EXPECT_FALSE(services.Exit().GetParking().inSpace);
    std::string name;
    EXPECT_FALSE(services.Notices().SessionShipName(name));
    EXPECT_FALSE(services.Exit().WriteChatLog());
    std::string type, location;
    EXPECT_FALSE(services.Notices().CurrentPlanet(type, location));
    EXPECT_EQ(services.Notices().SystemName(3), "");
}

// The modules message's bay details reach the client's records: the first field is
// what the hardware bar reads as a compound mine's charges; an emptied bay has none.
TEST_F(GameServicesTest, TheBaysDetailsGiveACompoundMinesCharges)
{
    PlayerServices& services = client_->GameServices().Player();
    auto u32 = [](std::vector<uint8_t>& body, uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            body.push_back(uint8_t(value >> shift));
    };
    // All bays: bay 2 a compound mine with its seven detail values, the rest empty.
    std::vector<uint8_t> all{1};
    for (int bay = 0; bay < 64; ++bay) {
        all.push_back(bay == 2 ? 10 : 0);
        all.push_back(bay == 2 ? 1 : 0);
        if (bay == 2)
            for (uint32_t value : {3u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 0u, 0u, 0u})
                u32(all, value);
    }
    PacketReader allBays(all.data(), all.size());
    CharacterMessages::HandleShipModules(allBays);
    EXPECT_EQ(services.GetHardwareCharges(2), 3);
    EXPECT_EQ(services.GetHardwareCharges(1), 0);
    for (int bay : {-1, 64})
        EXPECT_EQ(services.GetHardwareCharges(bay), 0) << bay;

    // One bay emptied: u32 bay, u32 the kind it held.
    std::vector<uint8_t> one{0};
    u32(one, 2);
    u32(one, 10);
    PacketReader oneBay(one.data(), one.size());
    CharacterMessages::HandleShipModules(oneBay);
    EXPECT_EQ(services.GetHardwareCharges(2), 0);
}

TEST_F(GameServicesTest, TheHandlersSmallRecordsKeepTheirRules)
{
    NoticeServices& notices = client_->GameServices().Notices();
    PlayerServices& player = client_->GameServices().Player();
    int64_t now = 5000;
    notices.SetWallClock([&] { return now; });

    notices.SetStateTimer(3);
    EXPECT_TRUE(notices.IsStateTimerActive());
    now += NoticeServices::kStateTimerSeconds;
    EXPECT_FALSE(notices.IsStateTimerActive());
    notices.SetStateTimer(0);
    EXPECT_FALSE(notices.IsStateTimerActive());

    notices.SetNoticeText("Servers restart at noon.", 1);
    EXPECT_EQ(notices.NoticeText(), "Servers restart at noon.");
    notices.SetNoticeText("ignored", 0);
    EXPECT_EQ(notices.NoticeText(), "");

    // A name colour asked for is kept within 60..225 and matches once.
    player.SetPendingNameColor(10, 128, 255);
    EXPECT_FALSE(player.ConsumePendingNameColor(10, 128, 255));
    EXPECT_TRUE(player.ConsumePendingNameColor(60, 128, 225));
    EXPECT_FALSE(player.ConsumePendingNameColor(60, 128, 225));

    player.SetOwnCharacterId(77);
    EXPECT_EQ(World::OwnCharacterId(), 77);
    EXPECT_FALSE(notices.CanInspectOtherPlayer(77)) << "the own character";
    EXPECT_FALSE(notices.CanInspectOtherPlayer(78)) << "neither staff nor an observer";

    // The credits go to the open windows from the top down until one takes them.
    std::vector<int32_t> below, middle, top;
    Brisk::DrawList& root = *client_->RootDrawList();
    auto* low = new CreditsWnd(true, below);
    auto* mid = new CreditsWnd(true, middle);
    auto* high = new CreditsWnd(false, top);
    low->SetZ(100, false);
    mid->SetZ(200, false);
    high->SetZ(300, false);
    root.Add(low, false);
    root.Add(mid, false);
    root.Add(high, false);
    World::OfferCredits();
    const int32_t credits = player.GetPlayerCharacter()->GetCredits();
    EXPECT_EQ(top, std::vector<int32_t>{credits});
    EXPECT_EQ(middle, std::vector<int32_t>{credits});
    EXPECT_TRUE(below.empty());
    for (Wnd* wnd : {static_cast<Wnd*>(low), static_cast<Wnd*>(mid), static_cast<Wnd*>(high)})
        wnd->Close();

    notices.SetLeavePending(true);
    EXPECT_TRUE(notices.IsLeavePending());
    notices.MarkSeasonStart();
    EXPECT_TRUE(notices.IsSeasonStarted());
    notices.ClearSeasonFlags();
    EXPECT_FALSE(notices.IsSeasonStarted());
}

}  // namespace
}  // namespace FileGameServicesTest
