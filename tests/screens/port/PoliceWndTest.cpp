/*
 * Plays both the server and the player against the police headquarters screen. Bounty lists,
 * credit updates and sighting reports are built as raw bytes and go in through the station message
 * handler, which reaches the open screen through a service installed for the length of one answer.
 * The outcome is judged by the screen's rows, texts and hidden controls, and by the exact request
 * frames left in the recording channel. Opening the screen already sends one request, so the tests
 * clear the channel before they count later ones.
 */
#include "screens/port/PoliceWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/LocationNames.h"
#include "screens/port/PoliceBuySell.h"
#include "tests/support/NoShipHeld.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/RichTextFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ListWndItem.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace FilePoliceWndTest {
namespace {

using namespace PortTest;

// One bounty as the server lists it, with the fields in the order SendList writes them. "Rex"
// takes 16 bytes: 4 for the id, 1 for the length and 3 for the letters, 4 for the amount and 4 for
// the claimant.
struct Wanted {
    uint32_t id;
    std::string name;
    float amount;
    // 0 means nobody has claimed the bounty. The list keeps those and the player's own claims (id
    // 7), and leaves out one claimed by somebody else, such as 99.
    uint32_t claimant;
};

// The galaxy's system names as the sighting report asks for them: ids 0 to 2.
class SystemNames : public LocationNames {
public:
    // An id outside the table, such as 9, gives an empty string, and the sighting text then leaves
    // that system out.
    std::string SystemName(int32_t systemId) const override
    {
        static const char* const kNames[] = {"Vega", "Sol", "Rigel"};
        return systemId >= 0 && systemId < 3 ? kNames[systemId] : "";
    }
    std::string PlanetName(int32_t, int32_t, int32_t) const override { return ""; }
    bool CurrentPlanet(std::string&, std::string&) const override { return false; }
    bool CurrentStationName(std::string&) const override { return false; }

private:
    Brisk::ScopedService<LocationNames> installed_ {*this};
};

// The police headquarters in a real window under SDL's dummy driver; the player is
// character 7 with 500,000 credits. Answers go through the station message handler.
class PoliceWndTest : public DefinedScreenFixture {
protected:
    PoliceWndTest()
        : DefinedScreenFixture("data/interface/Defs/police.def", 500000,
                               DockedScreenSkins({{"SliderThumb", 2, 20, 32},
                                                  {"SliderTrack", 2, 64, 8},
                                                  {"BlueButtonLarge", 4, 8, 8},
                                                  {"BlueButtonSmall", 4, 8, 8}}))
    {
        character_.SetExperience(50000.0f);
    }

    // names_ is read at this moment, so a test that wants place names must set it before opening
    // the screen.
    PoliceWnd* Open() { return Attach(new PoliceWnd(PortScreenSetup {channel_, chat_, world_, ships_, &skins_.Registry(), names_})); }
    void Answer(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        // The service is built from the window list as it stands and withdrawn on return, so the
        // screen must be open before an answer is sent.
        PortTest::OpenPortScreens answers(this->manager_.List());
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandlePoliceResult(reader);
    }
    void SendList(const std::vector<Wanted>& bounties)
    {
        // The body starts with answer code 2 and a 16-bit row count, low byte first: five bounties
        // begin with the bytes 2, 5, 0.
        Bytes body = Join({B({2}), U16(static_cast<uint32_t>(bounties.size()))});
        for (const Wanted& w : bounties) {
            const Bytes row = Join({U32(w.id), Str(w.name), F32(w.amount), U32(w.claimant)});
            body.insert(body.end(), row.begin(), row.end());
        }
        Answer(body);
    }
    // Returns the rows from top to bottom with their colour markup still in the text. The cast is
    // unchecked, so it holds only while the list is filled with ListWndItem rows.
    std::vector<std::string> Rows(const PoliceWnd& wnd) const
    {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < wnd.GetList()->GetRowCount(); ++i)
            rows.push_back(static_cast<const ListWndItem*>(wnd.GetList()->GetItem(i))->GetText());
        return rows;
    }
    void ClearFrames() { channel_.frames.clear(); }

    KvTest::NoShipHeld ships_;
    // The place names the screen is handed; none by default.
    const LocationNames* names_ = nullptr;
};

}  // namespace

TEST_F(PoliceWndTest, TheListShowsUnclaimedBountiesOverAThousandHighestFirst)
{
    PoliceWnd* police = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(27, {B({1}), U32(0)}));  // the list is asked for on opening
    // The welcome in the title grey (red 176, green 180, blue 192) as the screen shows it.
    EXPECT_GT(UiTest::InkCount(*police->GetInfoText(), 0xB0B4C0), 0);

    // Each bounty tests one rule: 1,000.5 is just over the limit, 1,000 is not, 99 is another
    // player's claim, and 7 is the player's own, which stays listed.
    SendList({{11, "Rex", 1000.5f, 0},
              {12, "Low", 1000.0f, 0},
              {13, "Taken", 5000.0f, 99},
              {15, "Big~{red}~", 90000.0f, 0},
              {16, "Ours", 3000.0f, 7}});
    // The tildes in the name come out doubled, so "~{red}~" is shown as text and does not switch
    // the colour. Amounts lose their fraction: 1,000.5 reads 1,000.
    EXPECT_EQ(Rows(*police), (std::vector<std::string> {"~{yellow}~ Big~~{red}~~~{white}~: $~{cyan}~90,000",
                                                        "~{yellow}~ Ours~{white}~: $~{cyan}~3,000",
                                                        "~{yellow}~ Rex~{white}~: $~{cyan}~1,000"}));
    EXPECT_EQ(police->GetRowIds(), (std::vector<int32_t> {15, 16, 11}));
    // Being wanted depends on a bounty's id, not its claimant: "Ours" is claimed by player 7, but
    // no bounty here has id 7.
    EXPECT_FALSE(police->IsWanted());
    // The first row is selected: the panel adds to its bounty, the intel button names it.
    EXPECT_EQ(police->GetPanel()->GetItemCode(), 15);
    // The most that can be added is what the player owns, the 500,000 credits set by the fixture.
    EXPECT_EQ(police->GetPanel()->GetMaximum(), 500000);
    EXPECT_EQ(police->GetIntelButton()->GetText(), "Purchase Intel Report on Big~~{red}~~: $200,000");

    ClearFrames();
    // Row 2 is Rex, so the next three requests must carry id 11 and not the 15 of the row selected
    // at first.
    police->GetList()->SelectItem(2, false, false);
    EXPECT_EQ(police->GetIntelButton()->GetText(), "Purchase Intel Report on Rex: $200,000");
    police->OnCommand(PoliceWnd::kCollectId);
    police->GetPanel()->FocusAmount(true);
    // The amount field needs the focus before the text is fed, and the text has to be pumped
    // through before the action is pressed. The request carries 12,500, so the amount sent is more
    // than the digits typed here.
    feed_->Text("2500");
    Pump();
    police->GetPanel()->OnCommand(BuySellWnd::kActionId);
    police->OnCommand(PoliceWnd::kIntelId);
    police->OnCommand(PoliceWnd::kApplyId);
    ASSERT_EQ(channel_.frames.size(), 4u);
    // Spelt out, this frame is 9, 0, 27, 0, 3, 11, 0, 0, 0: the length counts its own four header
    // bytes as well as the five of the body.
    EXPECT_EQ(channel_.frames[0], Frame(27, {B({3}), U32(11)}));
    EXPECT_EQ(channel_.frames[1], Frame(27, {B({2}), U32(11), U32(12500)}));
    EXPECT_EQ(channel_.frames[2], Frame(27, {B({4}), U32(11)}));
    EXPECT_EQ(channel_.frames[3], Frame(27, {B({0}), U32(0)}));
}

TEST_F(PoliceWndTest, AnEmptyListSendsNothingAndACreditsAnswerWithoutARowChangesOnlyTheCredits)
{
    PoliceWnd* police = Open();
    SendList({});
    ClearFrames();
    EXPECT_EQ(police->GetList()->GetRowCount(), 0);
    // Item code 0 stands for no chosen bounty, and the maximum is then 0 although the player has
    // credits.
    EXPECT_EQ(police->GetPanel()->GetItemCode(), 0);
    EXPECT_EQ(police->GetPanel()->GetMaximum(), 0);
    police->OnCommand(PoliceWnd::kCollectId);
    police->OnCommand(PoliceWnd::kIntelId);
    police->GetPanel()->OnCommand(BuySellWnd::kActionId);
    EXPECT_TRUE(channel_.frames.empty());

    // Answer code 3 carries only the new credits. With no row chosen they must not turn into a
    // maximum for the panel.
    Answer(Join({B({3}), U32(777)}));
    EXPECT_EQ(character_.GetCredits(), 777);
    EXPECT_EQ(police->GetPanel()->GetItemCode(), 0);
    EXPECT_EQ(police->GetPanel()->GetMaximum(), 0);
}

TEST_F(PoliceWndTest, IntelNeedsMoreThanTwoHundredThousandCredits)
{
    PoliceWnd* police = Open();
    SendList({{11, "Rex", 5000.0f, 0}});
    ClearFrames();
    // The credits change after the list has arrived and without a broadcast, so the limit has to
    // be checked when the command comes. Exactly 200,000 is refused; one more is enough.
    character_.SetCredits(200000);
    police->OnCommand(PoliceWnd::kIntelId);
    EXPECT_TRUE(channel_.frames.empty());
    character_.SetCredits(200001);
    police->OnCommand(PoliceWnd::kIntelId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(27, {B({4}), U32(11)}));
}

TEST_F(PoliceWndTest, AWantedPlayerLosesAShareOfTheBountyCappedByExperience)
{
    struct Case {
        float bounty;
        float experience;
        float loss;
        std::string shown;
    };
    // The figures fit 5% of the bounty, held to 33% of the experience. For 100,000 the share is
    // 5,000; an experience of 50,000 allows 16,500, so it stands, while 10,000 allows only 3,300.
    const Case cases[] = {
        {100000.0f, 50000.0f, 5000.0f, "5,000"},
        {100000.0f, 10000.0f, 3300.0f, "3,300"},
    };
    for (const Case& c : cases) {
        character_.SetExperience(c.experience);
        PoliceWnd* police = Open();
        SendList({{7, "Me", c.bounty, 0}, {11, "Rex", 5000.0f, 0}});
        EXPECT_TRUE(police->IsWanted());
        EXPECT_NEAR(police->GetTurnInLoss(), c.loss, 0.01f);
        // A wanted player gets the turn-in button in place of the controls for hunting others,
        // even though Rex is in the same list.
        EXPECT_FALSE(police->GetTurnInButton()->IsHidden());
        EXPECT_TRUE(police->GetApplyButton()->IsHidden());
        EXPECT_TRUE(police->GetCollectButton()->IsHidden());
        EXPECT_TRUE(police->GetPanel()->IsHidden());
        EXPECT_NE(police->GetInfoText()->GetText().find("You'll lose " + c.shown + " experience"), std::string::npos);
        ClearFrames();
        police->OnCommand(PoliceWnd::kTurnInId);
        ASSERT_EQ(channel_.frames.size(), 1u);
        EXPECT_EQ(channel_.frames[0], Frame(27, {B({5}), U32(0)}));
        police->Close();
        UpdateUntilDeleted();
    }
}

// Hostile bounty amounts through the police answer's handler into the list's rows and
// the turn-in text: an amount past what an int holds shows as the largest amount the
// number formats show, one that is no number is not listed.
TEST_F(PoliceWndTest, HostileBountyAmountsShowAsClampedNumbers)
{
    struct Case {
        float bounty;
        std::string row;   // empty: not listed
        std::string loss;  // the turn-in text's experience, when the bounty is the player's
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // As a float, 2147483647 rounds up to 2147483648, one more than an int holds, so this row
    // already needs the clamp. Not-a-number fails every comparison, including the one with the
    // 1,000 limit.
    const Case cases[] = {
        {infinity, "~{yellow}~ Rex~{white}~: $~{cyan}~2,000,000,000", "2,000,000,000"},
        {3.0e38f, "~{yellow}~ Rex~{white}~: $~{cyan}~2,000,000,000", "2,000,000,000"},
        {2147483647.0f, "~{yellow}~ Rex~{white}~: $~{cyan}~2,000,000,000", ""},
        {-infinity, "", ""},
        {std::numeric_limits<float>::quiet_NaN(), "", ""},
    };
    for (const Case& c : cases) {
        PoliceWnd* police = Open();
        SendList({{11, "Rex", c.bounty, 0}});
        EXPECT_EQ(Rows(*police), c.row.empty() ? std::vector<std::string> {} : std::vector<std::string> {c.row}) << c.bounty;
        police->Close();
        UpdateUntilDeleted();
        // The row check has run for this case by now; only amounts with an expected loss go on to
        // the player's own bounty.
        if (c.loss.empty())
            continue;
        // The player's own bounty: the loss is a share of it, held by an experience
        // the server made as hostile.
        character_.SetExperience(infinity);
        police = Open();
        SendList({{7, "Me", c.bounty, 0}});
        EXPECT_NE(police->GetInfoText()->GetText().find("You'll lose " + c.loss + " experience"), std::string::npos) << c.bounty;
        police->Close();
        UpdateUntilDeleted();
        // Puts back the fixture's experience, so the next case does not start with an infinite
        // one.
        character_.SetExperience(50000.0f);
    }
}

TEST_F(PoliceWndTest, ASightingReportNamesTheSystemsItKnows)
{
    SystemNames names;
    // Has to come before Open, which hands the pointer to the screen.
    names_ = &names;
    struct Case {
        int32_t a, b, c;
        std::string text;
    };
    // The systems count in order and the first unknown one ends the report. In the first case 1
    // and 2 are known but the leading -1 means no sighting at all; in the second, 9 has no name,
    // so Rigel is dropped too.
    const Case cases[] = {
        {-1, 1, 2, "~{white}~Rex has not been sighted anywhere in the galaxy! Like a roach, this criminal appears to have a knack for hiding in the darkness."},
        {0, 9, 2, "~{white}~Rex was last spotted at Port Vega and has not been seen since."},
        {0, 1, -4, "~{white}~Rex was last seen at Port Vega. Intelligence also indicates this crook recently visited the Sol system."},
        {0, 1, 2, "~{white}~Rex has been joyriding across the galaxy thieving and spreading misery. This gangster's pulled jobs in Sol and Rigel, and was last seen at Port Vega. Bring this criminal in dead or alive."},
    };
    PoliceWnd* police = Open();
    for (const Case& c : cases) {
        // Answer code 5 carries the credits left, the name and three system ids. Negative ids
        // travel as unsigned values, -1 as 0xFFFFFFFF, and must be read back as signed.
        Answer(Join({B({5}), U32(123456), Str("Rex"), U32(static_cast<uint32_t>(c.a)), U32(static_cast<uint32_t>(c.b)), U32(static_cast<uint32_t>(c.c))}));
        EXPECT_EQ(police->GetInfoText()->GetText(), c.text);
        EXPECT_EQ(character_.GetCredits(), 123456);
    }
}

}  // namespace FilePoliceWndTest
