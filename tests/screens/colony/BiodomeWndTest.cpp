#include "screens/colony/BiodomeWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColony.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/GameTables.h"
#include "net/PacketReader.h"
#include "screens/colony/BiodomeBuySell.h"
#include "screens/colony/ColonyBuildOrderWnd.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/screens/colony/ColonyScreenFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/TabWnd.h"

#include <gtest/gtest.h>
#include <numeric>

namespace FileBiodomeWndTest {
namespace {

using namespace ColonyTest;


// The colony request of the biodome: value -1, the command, then the settings block
// starting with the four shares, the government and the tax rate.
struct SentSettings {
    uint8_t command = 0;
    std::array<int32_t, 4> shares {};
    int32_t government = 0;
    int32_t tax = 0;
    int32_t project = 0;
};

int32_t I32At(const Bytes& frame, size_t at)
{
    return static_cast<int32_t>(uint32_t(frame[at]) | uint32_t(frame[at + 1]) << 8 | uint32_t(frame[at + 2]) << 16 | uint32_t(frame[at + 3]) << 24);
}

// A frame is its u16 length, its u16 type and the body.
bool IsColonyRequest(const Bytes& frame)
{
    return frame.size() > 9 && frame[2] == 15 && frame[3] == 0 && I32At(frame, 4) == -1;
}

SentSettings ReadSettings(const Bytes& frame)
{
    SentSettings s;
    s.command = frame[8];
    for (size_t i = 0; i < 4; ++i)
        s.shares[i] = I32At(frame, 9 + 4 * i);
    s.government = I32At(frame, 25);
    s.tax = I32At(frame, 29);
    s.project = I32At(frame, 33);
    return s;
}

// The biodome of an Earthlike corporate colony the player owns, in a real window
// under SDL's dummy driver, on a clock stepped by hand; the player's ship carries 50
// colonists in 120 holds and the purse holds 2,000,000.
class BiodomeWndTest : public ColonyScreenFixture {
protected:
    BiodomeWndTest()
    {
        ColonyData& data = colony_.MutableData();
        data.ownerId = standing_.character;
        data.corporationId = standing_.corporation;
        data.founderName = "Sample Pilot";
        data.planetTypeFallback = 0;
        data.buildings = 1u << 0 | 1u << 3;
        data.population = 600;
        data.treasury = 9500000;
        data.currentBuild = 3;
        data.constructionProgress = 0.0f;
        data.constructionShare = 40;
        data.researchShare = 30;
        data.militaryShare = 20;
        data.harvestShare = 10;
        data.government = 1;
        data.taxRate = 7;
        GameTest::ShipFields fields;
        fields.cargo = {0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0};
        fields.holds = 120;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteShipRecord(p, fields); });
        PacketReader reader(body.data(), body.size());
        ships_.ship.ReadFromPacket(reader);
        shipsHanded_ = &ships_;
        character_.SetCredits(2000000);
        world_.character = &character_;
    }

    BiodomeWnd* Open() { return ColonyScreenFixture::Open(new BiodomeWnd(BuildingSetup(), &colony_, BiodomeWnd::TitleFor(colony_))); }

    std::vector<Bytes> SentColonyRequests() const
    {
        std::vector<Bytes> sent;
        for (const Bytes& frame : channel_.frames)
            if (IsColonyRequest(frame))
                sent.push_back(frame);
        return sent;
    }
    // Picks row `row` of a drop list as a click on it does.
    static void Pick(BiodomeWnd& biodome, int32_t listId, int32_t row) { biodome.OnSelectionChanged(listId, row); }
    // Drags a slider's thumb to `fraction` of its track and lets go, as the thumb
    // reports its release.
    static void Drag(SliderWnd& slider, float fraction)
    {
        slider.MoveThumbTo(slider.GetX() + static_cast<int32_t>(fraction * static_cast<float>(slider.GetWidth())), 0, 0);
        slider.OnSliderChanged(slider.GetID(), -1.0f, SliderWnd::kFinal);
    }

    UiTest::ManualUiClock clock_;
    WorldTest::FixedStanding standing_;
    Brisk::ScopedService<PlayerStanding> installedStanding_ {standing_};
    std::vector<std::string> log_;
    ProtocolTest::RecordingShipClient ships_ {log_};
    ClientCharacter character_;
};

}  // namespace

TEST_F(BiodomeWndTest, OpeningShowsTheColonysFiguresAndTheColonistsDropOff)
{
    BiodomeWnd* biodome = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(biodome->GetTitle()->GetText(), "Biodome");
    EXPECT_EQ(biodome->GetPopulationText()->GetText(), "600");
    EXPECT_EQ(biodome->GetTreasuryText()->GetText(), "9,500,000");
    EXPECT_EQ(biodome->GetButton(BiodomeWnd::kGovernmentButtonId)->GetText(), GovernmentName(1));
    EXPECT_EQ(biodome->GetButton(BiodomeWnd::kTaxButtonId)->GetText(), "7%");
    EXPECT_EQ(biodome->GetButton(BiodomeWnd::kConstructionButtonId)->GetText(), "Biodome");
    // A fresh biodome project (one day of work, none done) costs 173,000 to rush.
    EXPECT_EQ(biodome->GetRushCostText()->GetText(), "Cost to Rush: $173,000");
    EXPECT_TRUE(biodome->GetButton(BiodomeWnd::kRushId)->IsVisible());
    EXPECT_EQ(biodome->GetAllocation(), (std::array<int32_t, 4> {40, 30, 20, 10}));
    EXPECT_EQ(biodome->GetShareText(1)->GetText(), "30%");
    // The refinery is there, the weapons factory and the biodome upgrades are not.
    EXPECT_TRUE(biodome->GetButton(BiodomeWnd::kRefineryId)->IsVisible());
    EXPECT_FALSE(biodome->GetButton(BiodomeWnd::kWeaponFactoryId)->IsVisible());
    EXPECT_FALSE(biodome->GetButton(BiodomeWnd::kSellUpgradeId)->IsVisible());
    EXPECT_TRUE(biodome->GetButton(BiodomeWnd::kTitleButtonId)->IsVisible());
    EXPECT_EQ(biodome->GetTitleText()->GetX(), biodome->GetX() + 32);

    // The colonists strip shows "Drop Off" and the treasury strip nothing: a level-1
    // biodome of 600 takes 400 more, but only 50 are aboard.
    EXPECT_FALSE(biodome->GetColonistTabs()->IsFirstTabSelected());
    EXPECT_TRUE(biodome->GetTreasuryTabs()->IsDeselected());
    BiodomeBuySell* panel = biodome->GetPanel();
    EXPECT_EQ(panel->GetItemCode(), BiodomeWnd::kColonistsKind);
    EXPECT_TRUE(panel->IsSellMode());
    EXPECT_EQ(panel->GetMaximum(), 50);
    EXPECT_TRUE(channel_.frames.empty());
}

TEST_F(BiodomeWndTest, TransfersSendTheChangesSignAndLeaveAtMostOnceASecond)
{
    BiodomeWnd* biodome = Open();
    BiodomeBuySell* panel = biodome->GetPanel();
    panel->SetAmount(20, true);
    ClickOn(panel->GetActionButton());
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], GameAction(0, 8, 20, false, 0));
    // A double click and a held Enter within the second send nothing more.
    ClickOn(panel->GetActionButton());
    panel->OnEnterKey(BuySellWnd::kAmountBoxId);
    clock_.Advance(999);
    panel->OnEnterKey(BuySellWnd::kAmountBoxId);
    EXPECT_EQ(channel_.frames.size(), 1u);
    clock_.Advance(1);
    panel->OnEnterKey(BuySellWnd::kAmountBoxId);
    ASSERT_EQ(channel_.frames.size(), 2u);

    // The treasury's "Drop Off" tab switches the panel to credits and clears the
    // colonists strip; the treasury of 9,500,000 takes 500,000 more.
    ClickOn(biodome->GetTreasuryTabs()->GetRightTab());
    EXPECT_TRUE(biodome->GetColonistTabs()->IsDeselected());
    EXPECT_EQ(panel->GetItemCode(), BiodomeWnd::kCreditsKind);
    EXPECT_EQ(panel->GetMaximum(), 500000);
    panel->SetAmount(1000, true);
    clock_.Advance(1000);
    ClickOn(panel->GetActionButton());
    ASSERT_EQ(channel_.frames.size(), 3u);
    EXPECT_EQ(channel_.frames[2], GameAction(1, 250, static_cast<uint32_t>(-1000), false, 0));
    // "Pick Up" takes the whole treasury; a credits change re-limits without a reset.
    ClickOn(biodome->GetTreasuryTabs()->GetLeftTab());
    EXPECT_EQ(panel->GetMaximum(), 9500000);
    panel->SetAmount(3000, true);
    character_.SetCredits(195000000);
    biodome->OnCreditsChanged();
    EXPECT_EQ(panel->GetMaximum(), 5000000);
    EXPECT_EQ(panel->GetAmount(), 3000);
    clock_.Advance(1000);
    ClickOn(panel->GetActionButton());
    ASSERT_EQ(channel_.frames.size(), 4u);
    EXPECT_EQ(channel_.frames[3], GameAction(1, 250, 3000, false, 0));

    // Back to colonists, "Pick Up": the population's change is negative.
    ClickOn(biodome->GetColonistTabs()->GetLeftTab());
    EXPECT_TRUE(biodome->GetTreasuryTabs()->IsDeselected());
    EXPECT_EQ(panel->GetItemCode(), BiodomeWnd::kColonistsKind);
    EXPECT_EQ(panel->GetMaximum(), std::min(600, ships_.ship.GetFreeCargoSpace()));
    panel->SetAmount(5, true);
    clock_.Advance(1000);
    ClickOn(panel->GetActionButton());
    ASSERT_EQ(channel_.frames.size(), 5u);
    EXPECT_EQ(channel_.frames[4], GameAction(0, 8, static_cast<uint32_t>(-5), false, 0));
}

TEST_F(BiodomeWndTest, SettingsAreWrittenAtOnceAndSentAtMostOncePerSecondAndOnClosing)
{
    BiodomeWnd* biodome = Open();
    // Starting in the middle of a second: the first change leaves at the next tick.
    clock_.now = 500400;
    Pick(*biodome, BiodomeWnd::kGovernmentListId, 3);
    EXPECT_EQ(colony_.Data().government, 3);
    biodome->Tick(0.01);
    ASSERT_EQ(SentColonyRequests().size(), 1u);
    EXPECT_EQ(ReadSettings(SentColonyRequests()[0]).government, 3);
    EXPECT_EQ(ReadSettings(SentColonyRequests()[0]).command, 0);

    // Two changes in the same second wait for the next one and go out together.
    clock_.Advance(300);
    Pick(*biodome, BiodomeWnd::kTaxListId, 2);
    biodome->OnCommand(BiodomeWnd::kConstructionButtonId);
    ASSERT_TRUE(biodome->GetConstructionList()->IsVisible());
    Pick(*biodome, BiodomeWnd::kConstructionListId, 1);
    EXPECT_FALSE(biodome->GetConstructionList()->IsVisible());
    biodome->Tick(0.01);
    EXPECT_EQ(SentColonyRequests().size(), 1u);
    clock_.Advance(300);
    biodome->Tick(0.01);
    ASSERT_EQ(SentColonyRequests().size(), 2u);
    const SentSettings second = ReadSettings(SentColonyRequests()[1]);
    EXPECT_EQ(second.tax, 2);
    EXPECT_EQ(second.project, biodome->GetConstructionRows()[1]);
    EXPECT_EQ(second.shares, (std::array<int32_t, 4> {40, 30, 20, 10}));

    // Picking the project already being built changes nothing; "Set Build Order..."
    // opens the editor and never becomes the project.
    biodome->Tick(0.01);
    Pick(*biodome, BiodomeWnd::kConstructionListId, 1);
    EXPECT_FALSE(biodome->IsSettingsDirty());
    const int32_t last = static_cast<int32_t>(biodome->GetConstructionRows().size()) - 1;
    EXPECT_EQ(biodome->GetConstructionRows().back(), BiodomeWnd::kBuildOrderRow);
    Pick(*biodome, BiodomeWnd::kConstructionListId, last);
    EXPECT_NE(biodome->GetBuildOrder(), nullptr);
    EXPECT_EQ(colony_.Data().currentBuild, second.project);
    // A row past the list is refused.
    Pick(*biodome, BiodomeWnd::kConstructionListId, last + 1);
    Pick(*biodome, BiodomeWnd::kTaxListId, 40);
    EXPECT_FALSE(biodome->IsSettingsDirty());

    biodome->Close();
    EXPECT_EQ(SentColonyRequests().size(), 3u);
}

TEST_F(BiodomeWndTest, TheTaxRowsStartAtTheProtectionsMinimum)
{
    struct Case {
        bool underProtection;
        size_t rows;
        int32_t firstRate;
    };
    for (const Case c : {Case {true, 16, 5}, Case {false, 21, 0}}) {
        colony_.MutableData().isProtected = c.underProtection;
        BiodomeWnd* biodome = Open();
        EXPECT_EQ(static_cast<size_t>(biodome->GetTaxList()->GetRowCount()), c.rows);
        Pick(*biodome, BiodomeWnd::kTaxListId, 0);
        EXPECT_EQ(colony_.Data().taxRate, c.firstRate);
        biodome->Close();
    }
}

TEST_F(BiodomeWndTest, ASliderKeepsTheRecentlySetSharesAndTheOthersMakeUpOneHundred)
{
    BiodomeWnd* biodome = Open();
    // Construction set a minute ago stays; research goes to 30 and the rest moves.
    Drag(*biodome->GetSlider(0), 0.6f);
    const int32_t construction = biodome->GetAllocation()[0];
    clock_.Advance(60000);
    Drag(*biodome->GetSlider(1), 0.3f);
    const std::array<int32_t, 4> shares = biodome->GetAllocation();
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 100);
    EXPECT_EQ(shares[0], construction);
    EXPECT_EQ(shares[1], 30);
    EXPECT_TRUE(biodome->IsSettingsDirty());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(biodome->GetShareText(i)->GetText(), std::to_string(shares[static_cast<size_t>(i)]) + "%");

    // A colony record while the thumb is held does not move the sliders.
    colony_.MutableData().constructionShare = 25;
    biodome->RefreshFromColony(true, false);
    EXPECT_EQ(biodome->GetSlider(0)->GetValue() * 101.0f >= static_cast<float>(construction), true);

    // Two minutes after its release construction may move too.
    biodome->Tick(0.01);
    clock_.Advance(121000);
    Drag(*biodome->GetSlider(1), 0.9f);
    EXPECT_EQ(biodome->GetAllocation()[1], 90);
    EXPECT_LT(biodome->GetAllocation()[0], construction);
}

TEST_F(BiodomeWndTest, RushingAsksFirstAndEntertainmentAsksOnlyAfterWorkWasDone)
{
    BiodomeWnd* biodome = Open();
    ClickOn(biodome->GetButton(BiodomeWnd::kRushId));
    ASSERT_TRUE(biodome->IsConfirmUp());
    EXPECT_EQ(biodome->GetConfirmText()->GetText(), "Rushing Biodome will cost $173,000. Are you sure?");
    EXPECT_FALSE(biodome->GetButton(BiodomeWnd::kRushId)->IsVisible());
    ClickOn(biodome->GetButton(BiodomeWnd::kYesId));
    ASSERT_EQ(SentColonyRequests().size(), 1u);
    EXPECT_EQ(ReadSettings(SentColonyRequests()[0]).command, 1);
    EXPECT_FALSE(biodome->IsConfirmUp());

    const auto entertainmentRow = [&] {
        const std::vector<int32_t>& rows = biodome->GetConstructionRows();
        return static_cast<int32_t>(std::find(rows.begin(), rows.end(), BiodomeWnd::kEntertainment) - rows.begin());
    };
    // Two days of work done: the switch asks, and No keeps the project.
    colony_.MutableData().constructionProgress = 172800.0f;
    biodome->RefreshFromColony(true, false);
    Pick(*biodome, BiodomeWnd::kConstructionListId, entertainmentRow());
    ASSERT_TRUE(biodome->IsEntertainmentConfirm());
    EXPECT_EQ(biodome->GetConfirmText()->GetText(),
        "Constructing Entertainment will help morale, but our previous work of 2 build points to be scrapped. Are you sure?");
    ClickOn(biodome->GetButton(BiodomeWnd::kNoId));
    EXPECT_EQ(colony_.Data().currentBuild, 3);
    EXPECT_FALSE(biodome->IsConfirmUp());
    // Yes switches and sends no rush.
    Pick(*biodome, BiodomeWnd::kConstructionListId, entertainmentRow());
    ClickOn(biodome->GetButton(BiodomeWnd::kYesId));
    EXPECT_EQ(colony_.Data().currentBuild, BiodomeWnd::kEntertainment);
    EXPECT_EQ(SentColonyRequests().size(), 1u);
    // Entertainment costs nothing to rush: "done" and no RUSH button.
    biodome->RefreshFromColony(true, false);
    EXPECT_EQ(biodome->GetRushCostText()->GetText(), "Cost to Rush: done");
    EXPECT_FALSE(biodome->GetButton(BiodomeWnd::kRushId)->IsVisible());

    // With no work done the switch happens at once.
    colony_.MutableData().currentBuild = 3;
    colony_.MutableData().constructionProgress = 1.0f;
    biodome->RefreshFromColony(true, false);
    Pick(*biodome, BiodomeWnd::kConstructionListId, entertainmentRow());
    EXPECT_FALSE(biodome->IsConfirmUp());
    EXPECT_EQ(colony_.Data().currentBuild, BiodomeWnd::kEntertainment);
}

TEST_F(BiodomeWndTest, TheDiscoveriesScrollOnlyPastFiveLines)
{
    for (int count : {5, 6}) {
        ColonyData& data = colony_.MutableData();
        data.discoveries = {};
        for (int i = 0; i < count; ++i)
            data.discoveries[static_cast<size_t>(i)] = 1;
        BiodomeWnd* biodome = Open();
        EXPECT_EQ(biodome->GetDiscoveriesText()->GetLineCount() >= count, true);
        EXPECT_EQ(biodome->GetDiscoveriesScroll()->IsVisible(), count > 5) << count;
        EXPECT_EQ(biodome->GetDiscoveriesHeader()->GetText(),
            "~{cyan}~Discoveries (~{white}~" + std::to_string(count) + "~{cyan}~/~{white}~10~{cyan}~)");
        biodome->Close();
    }
}

TEST_F(BiodomeWndTest, BadServerValuesAreLeftOutAndAGoneColonyShowsZerosAndSendsNothing)
{
    // Build options past the table are dropped; the rest keep their order.
    colony_.MutableData().buildQueue = {0x80, 9, 200, 0x7F, 6};
    BiodomeWnd* biodome = Open();
    EXPECT_EQ(biodome->GetConstructionRows(), (std::vector<int32_t> {9, 6, BiodomeWnd::kBuildOrderRow}));

    biodome->OnClientEvent(1);
    EXPECT_EQ(biodome->GetColony(), nullptr);
    biodome->RefreshFromColony(true, false);
    EXPECT_EQ(biodome->GetPopulationText()->GetText(), "0");
    EXPECT_EQ(biodome->GetTreasuryText()->GetText(), "0");
    Pick(*biodome, BiodomeWnd::kGovernmentListId, 2);
    ClickOn(biodome->GetButton(BiodomeWnd::kRushId));
    ClickOn(biodome->GetButton(BiodomeWnd::kYesId));
    biodome->Tick(0.01);
    biodome->Close();
    EXPECT_TRUE(SentColonyRequests().empty());
}

// The build-project list opens over everything below it: its background and rows are
// drawn after every other part of the screen that it covers ("Resources Required"
// among them), so no text of the screen shows through it.
TEST_F(BiodomeWndTest, TheBuildProjectListOpensOverThePartsBelowIt)
{
    BiodomeWnd* biodome = Open();
    ListWnd* list = biodome->GetConstructionList();
    ASSERT_TRUE(list->IsHidden());
    biodome->OnCommand(BiodomeWnd::kConstructionButtonId);
    ASSERT_FALSE(list->IsHidden());
    ASSERT_NE(list->GetFrame(), nullptr);
    const auto isListPart = [list](const Wnd* part) {
        for (; part; part = part->GetParentWnd())
            if (part == list)
                return true;
        return false;
    };
    const auto overlaps = [](const Brisk::Rect& a, const Brisk::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const Brisk::Rect area = list->GetFrame()->GetBoundingRect();
    int covered = 0;
    for (Brisk::DrawListElement* element : manager_.List().Elements()) {
        const auto* part = dynamic_cast<const Wnd*>(element);
        if (!part || part == biodome || part->IsHidden() || isListPart(part) || !overlaps(part->GetBoundingRect(), area))
            continue;
        ++covered;
        EXPECT_LT(part->GetZ(), list->GetFrame()->GetZ()) << "a part at " << part->GetX() << "," << part->GetY();
    }
    EXPECT_GT(covered, 0) << "the list covers parts of the screen";
    biodome->Close();
    UpdateUntilDeleted();
}

}  // namespace FileBiodomeWndTest
