#include "screens/bar/LoneStarWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/ShipClient.h"
#include "screens/bar/RecruitBuySell.h"
#include "screens/port/DockRooms.h"
#include "screens/port/WharfholdMain.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/ShipFixtures.h"
#include "tests/game/WorldWriters.h"
#include "tests/hud/HudBesideScreen.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/WndRef.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace FileLoneStarWndTest {
namespace {

using namespace PortTest;

Bytes Lounge(int kind, uint32_t a, uint32_t b)
{
    return Frame(59, {B({kind}), U32(a), U32(b)});
}

// The player's ship with 105 free holds, from a real ship record.
class HoldsShip : public ShipClient {
public:
    HoldsShip()
    {
        const std::vector<uint8_t> body = GameTest::Body([](BuildPacket& packet) { GameTest::WriteShipRecord(packet, GameTest::ShipFields {}); });
        PacketReader reader(body.data(), body.size());
        ship.ReadFromPacket(reader);
    }
    ClientShip* PlayerShip() override { return &ship; }
    void RefreshShipView() override {}
    void ApplyShipAppearance(const ShipAppearance&) override {}
    int32_t ShipStatusShownId() const override { return -1; }
    void OpenShipStatus(int32_t) override {}
    void ShowShipInfo(int32_t, const ShipStatusInfo&, bool) override {}

    ClientShip ship;

private:
    Brisk::ScopedService<ShipClient> installed_ {*this};
};

// The bar of a port in system 2 in a real window under SDL's dummy driver, with the
// sample installation's border map, rules and ship pictures; the galaxy knows system
// 8 ("Vega" at 1200, 3400). The lounge's answers arrive through the station message
// handler, and requests are recorded as the connection frames them.
class LoneStarWndTest : public ScreenTest::CharacterScreenFixture<> {
protected:
    LoneStarWndTest()
        : CharacterScreenFixture(ScreenTest::FrameSkins({{"BluePlasmaInset", 1, 16, 16},
                                                         {"SliderThumb", 2, 20, 32},
                                                         {"SliderTrack", 2, 64, 8},
                                                         {"BlueButtonLarge", 4, 8, 8},
                                                         {"BlueCheckBoxSmall", 4, 20, 20},
                                                         {"BlueScrollBarInteriorVert", 1, 24, 200},
                                                         {"BlueScrollBarThumbVert", 1, 24, 40},
                                                         {"BlueUpArrowButton32", 4, 32, 32},
                                                         {"BlueDownArrowButton32", 4, 32, 32},
                                                         {"Portrait0005", 1, 100, 120},
                                                         {"CashIcon", 1, 40, 40},
                                                         {"ColonistIcon", 1, 32, 32}}))
    {
        CopySampleFile("data/interface/Defs/LoneStar.def");
        CopySampleFile("data/help/ZodUrodRules.txt");
        for (const char* ship : {"avenger256.png", "galaxywhale256.png", "garbagebarge256.png"})
            CopySampleFile(std::string("data/Ships/") + ship);
        LoneStarWnd::ForgetKeptState();
        ClientGalaxy& galaxy = ResetClientGalaxy();
        galaxy.CreateStarSystems(10);
        BuildPacket packet(0);
        WorldTest::WriteSystemRecord(packet, WorldTest::SystemSpec {.x = 1200.0f, .y = 3400.0f, .id = 8});
        const std::vector<uint8_t> body = WorldTest::BodyBytes(packet);
        PacketReader reader(body.data(), body.size());
        galaxy.GetStarSystem(8)->ReadFromPacket(reader);
    }
    ~LoneStarWndTest() override
    {
        LoneStarWnd::ForgetKeptState();
        DestroyClientGalaxy();
    }

    void SetOffer(uint32_t kind, uint32_t parameter, uint32_t destination)
    {
        WharfholdData data;
        data.starSystemId = 2;
        data.barCounters = {static_cast<int32_t>(kind), static_cast<int32_t>(parameter), static_cast<int32_t>(destination)};
        port_.SetData(data);
    }
    LoneStarWnd* Open(std::function<InfoBar*()> creditsBar = {}, std::function<UseWnd*()> hardwareBar = {})
    {
        return Attach(new LoneStarWnd(BuySellSetup {channel_, world_, ship_, &skins_.Registry()}, &port_, std::move(creditsBar), std::move(hardwareBar)));
    }
    void Reply(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        PortTest::OpenPortScreens answers(this->manager_.List());
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandleLoungeResult(reader);
    }
    void Dice(uint32_t code, uint32_t round, uint32_t bet, uint32_t amount = 0)
    {
        Reply(Join({B({4}), U32(code), U32(0), U32(1), U32(2), U32(3), U32(4), U32(0), U32(1), U32(round), U32(bet), U32(amount), U32(5000000)}));
    }
    void Press(LoneStarWnd& wnd, int32_t id)
    {
        ButtonWnd* button = wnd.GetButton(id);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->IsHidden()) << button->GetText();
        Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
    }
    std::vector<Bytes> TakeFrames()
    {
        std::vector<Bytes> frames = channel_.frames;
        channel_.frames.clear();
        return frames;
    }

    HoldsShip ship_;
    ClientWharfhold port_;
};

// The client's window commands as the port menu reaches them: each kind is kept, and
// the bar's kind opens the bar as the client's opener does.
class BarCommands : public WindowCommands {
public:
    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool) override
    {
        kinds.push_back(entry.kind);
        if (entry.kind == 18 && openBar)
            openBar();
        return true;
    }
    std::vector<int32_t> kinds;
    std::function<void()> openBar;

private:
    Brisk::ScopedService<WindowCommands> installed_ {*this};
};

}  // namespace

TEST_F(LoneStarWndTest, DrinksPatronsAndARideFromOfferToAnswer)
{
    SetOffer(1, 200, 8);
    LoneStarWnd* bar = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(bar->GetTitle()->GetText(), "Lone Star Lounge");
    EXPECT_FALSE(bar->GetRulesText().empty());
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Frame(116, {})});
    EXPECT_TRUE(bar->GetButton(LoneStarWnd::kAcceptId)->IsHidden());

    Press(*bar, LoneStarWnd::kDrinkFirstId + 3);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(1, 5000, 0)});
    Reply(Join({B({2}), U32(4), Str("Zed")}));
    EXPECT_EQ(bar->GetBartenderText(), "Zed was in here recently.");

    // A passenger kind past the table is a stranger, and the offer replaces the drinks.
    Press(*bar, LoneStarWnd::kTalkId);
    EXPECT_EQ(bar->GetBartenderText(), "A stranger at the bar needs a ride to Vega. It's located at (12,34) and is an unknown number of hops "
                                       "away. He offers to pay cab fare. Will you take him?");
    EXPECT_TRUE(LoneStarWnd::IsOfferShown());
    EXPECT_TRUE(bar->GetButton(LoneStarWnd::kDrinkFirstId)->IsHidden());
    Press(*bar, LoneStarWnd::kAcceptId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(2, 0, 0)});
    Reply(Join({B({2}), U32(9)}));
    EXPECT_EQ(bar->GetBartenderText(),
              "\"Great, let's go! Fare is per hop, but I'll throw in something extra if you get me to (12,34) fast.\"");
    EXPECT_EQ(port_.GetData().barCounters[0], 0);

    // A second bar made while the offer is up shows it at once.
    bar->Close();
    UpdateUntilDeleted();
    SetOffer(5, 2, 8);
    LoneStarWnd* again = Open();
    EXPECT_FALSE(again->GetButton(LoneStarWnd::kAcceptId)->IsHidden());
    EXPECT_NE(again->GetBartenderText().find("$70,000"), std::string::npos);
    Press(*again, LoneStarWnd::kDeclineId);
    EXPECT_EQ(again->GetBartenderText(), "The bartender says: What can I get you?");
    EXPECT_FALSE(LoneStarWnd::IsOfferShown());
}

// A passenger taken aboard rides in a hardware bay: beside the game view's HUD, the
// ride's answer shows every bay of the hardware-use bar.
TEST_F(LoneStarWndTest, ARideTakenOpensTheHardwareBar)
{
    SetOffer(1, 2, 8);
    HudTest::HudBesideScreen hud(manager_);
    LoneStarWnd* bar = Open({}, [&hud] { return hud.HardwareBar(); });
    UseWnd* bays = hud.HardwareBar();
    ASSERT_NE(bays, nullptr);
    ASSERT_EQ(bays->GetShownBays(), 0);
    Press(*bar, LoneStarWnd::kTalkId);
    Press(*bar, LoneStarWnd::kAcceptId);
    Reply(Join({B({2}), U32(9)}));
    EXPECT_TRUE(bays->IsExpanded());
}

TEST_F(LoneStarWndTest, RecruitingCapsTheColonistsAtTheFreeHolds)
{
    LoneStarWnd* bar = Open();
    Reply(Join({B({0}), U32(300)}));
    RecruitBuySell* panel = bar->GetPanel();
    EXPECT_EQ(panel->GetMaximum(), 105);
    EXPECT_EQ(panel->GetMessage(), "Because of your fame, there are 300 colonists at this wharf hold willing to come with you. Your ship "
                                   "only has 105 empty cargo holds to store them in right now.");
    TakeFrames();
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(0, 105, 0)});
    Reply(Join({B({1}), U32(105)}));
    Reply(Join({B({0}), U32(150)}));
    EXPECT_EQ(panel->GetMessage(), "You take 105 aboard. Some of the ones you didn't select get offended and leave. There are now 150 "
                                   "colonists willing to come with you.");
    Reply(Join({B({3}), U32(1)}));
    EXPECT_EQ(bar->GetBartenderText(), "The bartender says: Doesn't look like any more colonists want to join up today.");
}

TEST_F(LoneStarWndTest, TheDiceGameSendsTheBetTheRollsAndRollAllAndShowsTheOutcome)
{
    LoneStarWnd* bar = Open();
    EXPECT_EQ(bar->GetStatusText(), "The galactic jackpot is: $0");
    TakeFrames();

    // Roll all before any game: a new game and six rolls.
    Press(*bar, LoneStarWnd::kBetFirstId + 2);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(3, 2, 3)});
    bar->RollAll();
    std::vector<Bytes> expected {Lounge(3, 2, 3)};
    expected.insert(expected.end(), 6, Lounge(3, 1, 3));
    EXPECT_EQ(TakeFrames(), expected);

    // Three dice rolled, by hand: four more rolls finish the game.
    bar->OnCommand(LoneStarWnd::kRollId);
    TakeFrames();
    Dice(1, 3, 10000);
    EXPECT_EQ(bar->GetGameView(), LoneStarWnd::kRolling);
    EXPECT_EQ(bar->GetShownDice(), 3);
    EXPECT_EQ(bar->GetStatusText(), "Barge. Roll again?");
    EXPECT_EQ(bar->GetPromptText(), "Round 3, Pot: $30,000");
    Press(*bar, LoneStarWnd::kRollAllId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes>(4, Lounge(3, 1, 3)));
    EXPECT_TRUE(bar->IsAutoRolling());

    // The game ends early: all seven dice show and the outcome is worded.
    Dice(3, 10 + 7, 10000, 250000);
    EXPECT_FALSE(bar->IsAutoRolling());
    EXPECT_EQ(bar->GetGameView(), LoneStarWnd::kGameOver);
    EXPECT_EQ(bar->GetShownDice(), 7);
    EXPECT_EQ(bar->GetPromptText(), "~{lightgreen}~6 Fortunes, $250,000 paid!");
    EXPECT_EQ(bar->GetStatusText(), "Play again?");
    EXPECT_EQ(bar->GetButton(LoneStarWnd::kRollId)->GetText(), "Yes");

    // Rules twice come back to the very state.
    Press(*bar, LoneStarWnd::kRulesId);
    EXPECT_EQ(bar->GetGameView(), LoneStarWnd::kRules);
    Press(*bar, LoneStarWnd::kRulesId);
    EXPECT_EQ(bar->GetGameView(), LoneStarWnd::kGameOver);

    // "Yes" plays again for the last game's bet, which outlives the screen.
    Press(*bar, LoneStarWnd::kRollId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(3, 2, 3)});
    bar->Close();
    UpdateUntilDeleted();
    EXPECT_EQ(LoneStarWnd::GetBetIndex(), 3);
    Dice(4, 0, 0);  // no bar: dropped
    LoneStarWnd* again = Open();
    Dice(4, 0, 0);
    EXPECT_EQ(again->GetStatusText(), "~{yellow}~max 15 games/min");
}

// The dice game's figures come as u32: hostile ones through the lounge answer's handler
// into the prompt never show as negative and never overflow the pot (round x bet).
TEST_F(LoneStarWndTest, HostileDiceFiguresShowAsClampedAmounts)
{
    struct Case {
        uint32_t code;
        uint32_t round;
        uint32_t bet;
        uint32_t amount;
        std::string prompt;
    };
    const Case cases[] = {
        {1, 100, 0x7FFFFFFFu, 0, "Round 100, Pot: $2,000,000,000"},
        {1, 3, 0x80000000u, 0, "Round 3, Pot: $2,000,000,000"},
        {1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, "Round 2147483647, Pot: $2,000,000,000"},
        {1, 0x80000000u, 100, 0, "Round 2147483647, Pot: $2,000,000,000"},
        {3, 10 + 7, 100, 0x80000000u, "~{lightgreen}~6 Fortunes, $2,000,000,000 paid!"},
        {3, 10 + 7, 100, 0xFFFFFFFFu, "~{lightgreen}~6 Fortunes, $2,000,000,000 paid!"},
        // INT_MIN as the round: no outcome it could name.
        {3, 0x80000000u, 100, 500, "~{lightgreen}~"},
    };
    LoneStarWnd* bar = Open();
    for (const Case& c : cases) {
        Dice(c.code, c.round, c.bet, c.amount);
        EXPECT_EQ(bar->GetPromptText(), c.prompt) << c.code << " " << c.round << " " << c.bet << " " << c.amount;
    }
}

// Every game request opens the session's credits side bar, whether it was shut or
// already open, with its tab laid out beside the open panel; a session without the bar
// (or the bar gone) still plays.
TEST_F(LoneStarWndTest, GameRequestsOpenTheCreditsSideBarWhenTheSessionHasOne)
{
    auto* credits = Attach(new TextInfoBar(TextInfoBarParams {.text = "$   5,000", .y = 112, .rightX = 1024}));
    bool barGone = false;
    LoneStarWnd* bar = Open([&]() -> InfoBar* { return barGone ? nullptr : credits; });
    if (credits->IsOpen())
        credits->Toggle();  // the player shut it
    ASSERT_FALSE(credits->IsOpen());
    TakeFrames();

    Press(*bar, LoneStarWnd::kBetFirstId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(3, 2, 1)});
    EXPECT_TRUE(credits->IsOpen());
    ASSERT_NE(credits->GetTab(), nullptr);
    EXPECT_EQ(credits->GetTab()->GetX(), 1024 - TextInfoBar::kOpenWidth - InfoBar::kTabSize);

    // Already open: it stays open rather than toggling shut.
    bar->OnCommand(LoneStarWnd::kRollId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(3, 1, 1)});
    EXPECT_TRUE(credits->IsOpen());

    credits->Toggle();
    barGone = true;
    bar->OnCommand(LoneStarWnd::kFoldId);
    EXPECT_EQ(TakeFrames(), std::vector<Bytes> {Lounge(3, 0, 1)});
    EXPECT_FALSE(credits->IsOpen());
}

TEST_F(LoneStarWndTest, TheBarsSpotOnThePortMenuOpensTheBarAndClosesItWhenOpen)
{
    // The bar the client's opener opened, as the screen host knows it.
    WndRef<LoneStarWnd> openBar;
    BarCommands commands;
    commands.openBar = [this, &openBar] { openBar = Open(); };
    ClientStarSystem system(nullptr, 2);
    system.CreateWharfhold();
    DockRooms rooms {.commands = &commands, .find = [&openBar](ScreenKind kind) -> Wnd* {
                         return kind == ScreenKind::Bar ? openBar.Get() : nullptr;
                     }};
    auto* menu = new WharfholdMain(&system, 0, 0, 1024, 768, rooms);
    manager_.List().Add(menu, false);
    menu->OnAttached();

    const Brisk::Rect spot = menu->GetSpot(WharfholdMain::kBar);
    Click((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
    EXPECT_EQ(commands.kinds, std::vector<int32_t> {18});
    ASSERT_NE(openBar.Get(), nullptr);

    // Pressed again while the bar is open, the button closes it and opens nothing.
    menu->ToggleBar();
    manager_.List().Update(0.0);
    EXPECT_EQ(openBar.Get(), nullptr);
    EXPECT_EQ(commands.kinds, std::vector<int32_t> {18});
    menu->ToggleBar();
    EXPECT_EQ(commands.kinds, (std::vector<int32_t> {18, 18}));
    EXPECT_NE(openBar.Get(), nullptr);
}

}  // namespace FileLoneStarWndTest
