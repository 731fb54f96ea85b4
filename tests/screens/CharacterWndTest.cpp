#include "screens/player/CharacterWnd.h"

#include "engine/core/Geometry.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/ItemNames.h"
#include "net/PacketReader.h"
#include "screens/community/PortraitPictureWnd.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/Tooltip.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/IconStack3Sprite.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace FileCharacterWndTest {
namespace {

using namespace PortTest;

constexpr int32_t kOwnId = 7;
constexpr int32_t kOtherId = 90;

// The profile screen in a real window under SDL's dummy driver, in a fresh working
// folder with the sample installation's border map. The player's own record is
// "Vexa" (id 7); requests are recorded as the connection frames them.
class CharacterWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    CharacterWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/Character.def");
        player_.SetId(kOwnId);
        player_.SetName("Vexa");
        player_.SetReputation(50.0f);
    }

    CharacterWnd* Open(int32_t id, bool blitzkrieg = false, bool teacherAccount = false)
    {
        CharacterWndSetup setup{.requests = channel_, .chat = chatLine_, .characterId = id, .name = "Asked", .otherPlayer = id != kOwnId, .blitzkrieg = blitzkrieg,
                                .galaxyName = "Kestrel", .player = &player_};
        setup.teacherAccount = teacherAccount;
        setup.followedId = [this] { return followed_; };
        setup.mayInspect = [this](int32_t id) { return inspector_ && inspector_->CanInspectOtherPlayer(id); };
        setup.addChatLine = [this](const std::string& text) {
            chat_.push_back(text);
            return true;
        };
        auto* wnd = new CharacterWnd(std::move(setup));
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    // The server's character record, as the handler hands it to the open screen.
    static void Fill(CharacterWnd& wnd, int32_t id, const GameTest::CharacterFields& fields)
    {
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { GameTest::WriteCharacterRecord(packet, fields); });
        PacketReader reader(body.data(), body.size());
        wnd.Record().SetId(id);
        wnd.Record().ReadFromPacket(reader);
        wnd.Refresh();
    }
    static std::string Text(const RichTextSprite* part) { return part ? part->GetText() : "(none)"; }
    static bool Shown(const Wnd* part) { return part && !part->IsHidden(); }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }

    KvTest::TempDir dir_{true};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BluePlasmaInset", 1, 16, 16},
                                 {"BlueButtonLarge", 4, 8, 8},
                                 {"BlueButtonSmall", 4, 8, 8},
                                 {"CheckBox", 4, 24, 24},
                                 {"Badges", 5, 50, 50},
                                 {"TrophyCups", 3, 20, 24},
                                 {"Trophy1", 1, 16, 16},
                                 {"Trophy2", 1, 16, 16},
                                 {"Trophy3", 1, 16, 16},
                                 {"Portrait0004", 1, 250, 300}}};
    ProtocolTest::RecordingChannel channel_;
    ClientCharacter player_;
    std::vector<std::string> chat_;
    ScreenTest::RecordingChatLine chatLine_;
    int32_t followed_ = -1;
    // What the client answers about inspecting a player; none: no one may be.
    const RequestClient* inspector_ = nullptr;
};

}  // namespace

// Opening asks for the character by id and the name the opener gave, and so does
// every 5 seconds after; the record the server sends fills the screen.
TEST_F(CharacterWndTest, TheProfileAsksForItsRecordAndShowsIt)
{
    CharacterWnd* wnd = Open(kOtherId);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Character Profile");
    const Bytes request = Frame(113, {U32(kOtherId), Str("Asked")});
    ASSERT_EQ(channel_.frames, (std::vector<Bytes>{request}));
    wnd->Tick(4.9);
    EXPECT_EQ(channel_.frames.size(), 1u);
    wnd->Tick(0.2);
    EXPECT_EQ(channel_.frames, (std::vector<Bytes>{request, request}));
    // Before the record comes the screen keeps the id it asked for.
    EXPECT_EQ(wnd->GetShownId(), kOtherId);
    EXPECT_FALSE(Shown(wnd->GetPortrait()));

    GameTest::CharacterFields fields;
    fields.name = "Orrin";
    fields.rankTitle = "Captain";
    fields.quote = "Fly ~{link}1:safe~ or ~{red}~die";
    fields.stats[0] = 5;
    fields.counters[2] = 3;
    fields.counters[3] = 2000;
    fields.counters[4] = 1;
    fields.counters[5] = 0;
    fields.rankingPosition = 1234;
    fields.contracts = {{40, "Allies"}};
    Fill(*wnd, kOtherId, fields);
    EXPECT_EQ(wnd->GetShownId(), kOtherId);
    EXPECT_EQ(Text(wnd->GetNameText()), "Captain Orrin");
    // Another player's quote keeps its colours but loses its links; it cannot be edited.
    EXPECT_EQ(wnd->GetQuote()->GetEditText(), "Fly safe or ~{red}~die");
    EXPECT_FALSE(wnd->GetQuote()->editable);
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kRankRow)), "#1,234");
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kExperienceRow)), "12,000");
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kReputationRow)), "-250");
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kFollowersRow)), "3");
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kAchievementRow)), "77");
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kCorporationRow)), "Stellar Haulers");
    EXPECT_EQ(wnd->GetRowValue(CharacterWnd::kCorporationRow)->GetTooltip()->GetText(), "Contracting for:\n\tAllies");
    EXPECT_EQ(wnd->GetRowValue(CharacterWnd::kFollowersRow)->GetTooltip()->GetText(),
              " Personally controlled: \n\t2,000 on 1 colony.");
    EXPECT_TRUE(Shown(wnd->GetPortrait()));
    EXPECT_TRUE(Shown(wnd->GetButton(CharacterWnd::kCorporationId)));
}

// The record's hostile figures through its reader into the profile's rows: experience
// and reputation travel as ints and are kept as floats, where INT32_MAX rounds up past
// what an int holds; they show as the largest amounts the number formats show.
TEST_F(CharacterWndTest, HostileRecordFiguresShowAsClampedNumbers)
{
    struct Case {
        uint32_t experience;
        uint32_t reputation;
        const char* shownExperience;
        const char* shownReputation;
    };
    const Case cases[] = {
        {0x7FFFFFFFu, 0x7FFFFFFFu, "2,000,000,000", "2,000,000,000"},
        {0x80000000u, 0x80000000u, "-2,000,000,000", "-2,000,000,000"},
        {0xFFFFFFFFu, 0x7FFFFF80u, "-1", "2,000,000,000"},
    };
    CharacterWnd* wnd = Open(kOtherId);
    for (const Case& c : cases) {
        GameTest::CharacterFields fields;
        fields.experience = static_cast<int32_t>(c.experience);
        fields.reputation = static_cast<int32_t>(c.reputation);
        Fill(*wnd, kOtherId, fields);
        EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kExperienceRow)), c.shownExperience) << std::hex << c.experience;
        EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kReputationRow)), c.shownReputation) << std::hex << c.reputation;
    }
}

// Which rows and buttons a profile has depends on whose it is and on the galaxy.
TEST_F(CharacterWndTest, RowsAndButtonsFollowTheOwnerAndTheGalaxy)
{
    using Row = CharacterWnd::Row;
    const struct {
        const char* name;
        int32_t id;
        bool blitzkrieg;
        bool credits, bank, fuel, wins, votes, follow;
        const char* experienceLabel;
    } cases[] = {
        {"own", kOwnId, false, true, true, true, false, false, false, "Experience:"},
        {"other", kOtherId, false, false, false, false, false, false, false, "Experience:"},
        {"own blitzkrieg", kOwnId, true, true, false, false, true, false, true, "Rating:"},
        {"other blitzkrieg", kOtherId, true, false, false, false, true, true, false, "Rating:"},
    };
    for (const auto& c : cases) {
        CharacterWnd* wnd = Open(c.id, c.blitzkrieg);
        Fill(*wnd, c.id, GameTest::CharacterFields{});
        EXPECT_EQ(Shown(wnd->GetRowValue(Row::kCreditsRow)), c.credits) << c.name;
        EXPECT_EQ(Shown(wnd->GetRowValue(Row::kBankRow)), c.bank) << c.name;
        EXPECT_EQ(Shown(wnd->GetRowValue(Row::kFuelRow)), c.fuel) << c.name;
        EXPECT_EQ(Shown(wnd->GetRowLabel(Row::kWinsRow)), c.wins) << c.name;
        EXPECT_EQ(Shown(wnd->GetButton(CharacterWnd::kVoteUpId)), c.votes) << c.name;
        EXPECT_EQ(Shown(wnd->GetButton(CharacterWnd::kVoteDownId)), c.votes) << c.name;
        EXPECT_EQ(Shown(wnd->GetButton(CharacterWnd::kFollowId)), c.follow) << c.name;
        EXPECT_EQ(Shown(wnd->GetHideAchievements()), c.id == kOwnId) << c.name;
        EXPECT_EQ(Text(wnd->GetRowLabel(Row::kExperienceRow)), c.experienceLabel) << c.name;
        if (c.follow && c.id == kOwnId) {
            EXPECT_EQ(wnd->GetButton(CharacterWnd::kFollowId)->GetText(), "Spectate") << c.name;
        }
        // In a Blitzkrieg galaxy whose game runs the name stands alone.
        EXPECT_EQ(Text(wnd->GetNameText()), c.blitzkrieg ? "Jo ~Red~" : "Ensign Jo ~Red~") << c.name;
        wnd->Close();
        UpdateUntilDeleted();
    }
}

// Whoever's profile it is and whatever the galaxy, the follow (or Spectate) button,
// when the profile shows it, stands over no statistic row the profile shows: outside
// Blitzkrieg its place is the own profile's bank and warp-fuel rows.
TEST_F(CharacterWndTest, TheFollowButtonCoversNoShownRow)
{
    using Row = CharacterWnd::Row;
    for (const auto& [id, blitzkrieg] : {std::pair{kOwnId, false}, std::pair{kOtherId, false}, std::pair{kOwnId, true},
                                          std::pair{kOtherId, true}}) {
        SCOPED_TRACE(std::to_string(id) + (blitzkrieg ? " blitzkrieg" : ""));
        CharacterWnd* wnd = Open(id, blitzkrieg);
        Fill(*wnd, id, GameTest::CharacterFields{});
        const ButtonWnd* follow = wnd->GetButton(CharacterWnd::kFollowId);
        if (Shown(follow)) {
            for (int32_t row = 0; row < Row::kRowCount; ++row)
                for (const RichTextSprite* part : {wnd->GetRowLabel(Row(row)), wnd->GetRowValue(Row(row))})
                    if (Shown(part)) {
                        EXPECT_FALSE(Brisk::RectsOverlap(follow->GetBoundingRect(), part->GetBoundingRect()))
                            << "over row " << row << " (" << part->GetText() << ")";
                    }
        }
        wnd->Close();
        UpdateUntilDeleted();
    }
}

// The own quote is edited in place and goes to the server when the field lets go of
// the keyboard, with the hide-achievements flag; it never grows past what the request
// carries, and nothing is sent before the server's record filled it.
TEST_F(CharacterWndTest, TheOwnQuoteIsEditedAndSentWithinItsLimit)
{
    CharacterWnd* wnd = Open(kOwnId);
    channel_.frames.clear();
    RichTextEdit* quote = wnd->GetQuote();
    EXPECT_TRUE(quote->editable);
    EXPECT_EQ(quote->GetCharacterLimit(), CharacterWnd::kQuoteLimit);
    EXPECT_EQ(quote->GetTooltip()->GetText(), CharacterWnd::kQuoteTip);
    // Focus lost before the record came: the empty field must not overwrite the quote.
    ClickOn(quote);
    Click(200, 200);
    EXPECT_TRUE(channel_.frames.empty());

    GameTest::CharacterFields fields;
    fields.quote = std::string(300, 'q');
    Fill(*wnd, kOwnId, fields);
    EXPECT_EQ(quote->GetEditText(), std::string(255, 'q'));
    ClickOn(quote);
    EXPECT_TRUE(quote->HasFocus());
    Click(200, 200);
    EXPECT_FALSE(quote->HasFocus());
    ASSERT_EQ(channel_.frames, (std::vector<Bytes>{Frame(17, {Str(std::string(255, 'q')), B({0})})}));

    // The hide switch hides the points and the trophies and sends the quote with it.
    channel_.frames.clear();
    ClickOn(wnd->GetHideAchievements()->GetBox());
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kAchievementRow)), CharacterWnd::kHiddenPoints);
    EXPECT_FALSE(Shown(wnd->GetTrophyStack()));
    EXPECT_EQ(channel_.frames, (std::vector<Bytes>{Frame(17, {Str(std::string(255, 'q')), B({1})})}));
}

// Another player's hidden achievements read "<Hidden>" while the trophy stack stays.
TEST_F(CharacterWndTest, AnotherPlayersHiddenAchievementsKeepTheStack)
{
    CharacterWnd* wnd = Open(kOtherId);
    GameTest::CharacterFields fields;
    fields.hidden = true;
    Fill(*wnd, kOtherId, fields);
    EXPECT_EQ(Text(wnd->GetRowValue(CharacterWnd::kAchievementRow)), CharacterWnd::kHiddenPoints);
    EXPECT_TRUE(Shown(wnd->GetTrophyStack()));
}

// The badges: which show for which bits and awards, where the legalize badge goes
// beside the teacher's, and the tool tips with the character's name.
TEST_F(CharacterWndTest, BadgesFollowTheBitsAndAwards)
{
    const struct {
        int32_t badges;
        std::vector<int32_t> awards;
        bool bolt, moderator, legalize, teacher;
        int32_t legalizeX;
    } cases[] = {
        {0, {}, false, false, false, false, 565},
        {2, {}, true, false, false, false, 565},
        {4 | 8, {}, true, true, false, false, 565},
        {1, {}, false, false, true, false, 565},
        {0, {43}, false, false, true, false, 565},
        {0, {43, 44}, false, false, true, true, 265},
    };
    for (const auto& c : cases) {
        CharacterWnd* wnd = Open(kOtherId);
        GameTest::CharacterFields fields;
        fields.name = "Orrin";
        fields.badges = c.badges;
        fields.awards = c.awards;
        Fill(*wnd, kOtherId, fields);
        EXPECT_EQ(Shown(wnd->GetBadge(CharacterWnd::kBoltBadge)), c.bolt) << c.badges;
        EXPECT_EQ(Shown(wnd->GetBadge(CharacterWnd::kModeratorBadge)), c.moderator) << c.badges;
        EXPECT_EQ(Shown(wnd->GetBadge(CharacterWnd::kLegalizeBadge)), c.legalize) << c.badges;
        EXPECT_EQ(Shown(wnd->GetBadge(CharacterWnd::kTeacherBadge)), c.teacher) << c.badges;
        EXPECT_EQ(wnd->GetBadge(CharacterWnd::kLegalizeBadge)->GetX(), c.legalizeX) << c.badges;
        // Another player's moderator badge has no right-click hint.
        EXPECT_EQ(wnd->GetBadge(CharacterWnd::kModeratorBadge)->GetTooltip()->GetText(),
                  "Orrin is an official moderator for Kestrel.");
        wnd->Close();
        UpdateUntilDeleted();
    }
}

// The cups are laid out once the record is filled and drawn each frame over the stack;
// a click into the trophy area puts the awards into the chat.
TEST_F(CharacterWndTest, TheCupsAreLaidOutFromTheAwards)
{
    CharacterWnd* wnd = Open(kOtherId);
    manager_.List().Update(0.0);
    manager_.List().DrawAll();
    EXPECT_TRUE(wnd->GetCups().empty());
    GameTest::CharacterFields fields;
    fields.awards = {1, 4, 3, 2, 300};
    Fill(*wnd, kOtherId, fields);
    wnd->Invalidate();
    manager_.List().Update(0.0);
    manager_.List().DrawAll();
    EXPECT_EQ(wnd->GetCups(), TrophyLayout::Place(fields.awards));
    ASSERT_EQ(wnd->GetCups().size(), 4u);
    const Brisk::Rect zone = wnd->GetTrophyZone();
    EXPECT_EQ(zone.left, 643);
    EXPECT_EQ(zone.top, 278);
    EXPECT_EQ(zone.right, 838);
    EXPECT_EQ(zone.bottom, 574);
}

// The inventory's lines name each augment, and their tooltips tell what it does.
TEST_F(CharacterWndTest, TheInventoryTipsTellWhatEachAugmentDoes)
{
    CharacterWnd* wnd = Open(kOtherId);
    GameTest::CharacterFields fields;
    fields.augments[0] = 1;
    fields.augments[1] = 0;
    fields.augments[2] = 8;
    Fill(*wnd, kOtherId, fields);
    EXPECT_EQ(Text(wnd->GetInventoryLine(0)), "1. " + AugmentName(1, 0, 0));
    ASSERT_NE(wnd->GetInventoryLine(0)->GetTooltip(), nullptr);
    EXPECT_EQ(wnd->GetInventoryLine(0)->GetTooltip()->GetText(), "A computing device of alien origin, provides +2 wisdom.");
    EXPECT_EQ(Text(wnd->GetInventoryLine(1)), "2.");
    EXPECT_EQ(wnd->GetInventoryLine(2)->GetTooltip()->GetText(), "This generator increases the speed of energy generation.");
}

// The teacher's badge shows with the teacher's award, also on the own profile of an
// account the login server does not mark as a teacher; hiding the achievements there
// hides it, and showing them again shows it only to a teacher's account.
TEST_F(CharacterWndTest, TheTeacherBadgeFollowsTheAward)
{
    for (const bool teacherAccount : {false, true}) {
        CharacterWnd* wnd = Open(kOwnId, false, teacherAccount);
        GameTest::CharacterFields fields;
        fields.awards = {44};
        Fill(*wnd, kOwnId, fields);
        EXPECT_TRUE(Shown(wnd->GetBadge(CharacterWnd::kTeacherBadge))) << teacherAccount;
        ClickOn(wnd->GetHideAchievements()->GetBox());
        EXPECT_FALSE(Shown(wnd->GetBadge(CharacterWnd::kTeacherBadge))) << teacherAccount;
        ClickOn(wnd->GetHideAchievements()->GetBox());
        EXPECT_EQ(Shown(wnd->GetBadge(CharacterWnd::kTeacherBadge)), teacherAccount);
        // Without the award the record's refresh hides it again.
        fields.awards = {};
        Fill(*wnd, kOwnId, fields);
        EXPECT_FALSE(Shown(wnd->GetBadge(CharacterWnd::kTeacherBadge))) << teacherAccount;
        wnd->Close();
        UpdateUntilDeleted();
    }
}

// Follow asks the galaxy only about a player the client may inspect: letting go of a
// followed player the client may not inspect sends nothing either.
TEST_F(CharacterWndTest, FollowIsAskedOnlyForAPlayerTheClientMayInspect)
{
    ProtocolTest::RecordingRequestClient requests;
    inspector_ = &requests;
    CharacterWnd* wnd = Open(kOtherId);
    channel_.frames.clear();
    requests.hiddenId = kOtherId;
    followed_ = kOtherId;
    wnd->OnCommand(CharacterWnd::kFollowId);
    EXPECT_TRUE(channel_.frames.empty());
    requests.hiddenId = 99;
    wnd->OnCommand(CharacterWnd::kFollowId);
    EXPECT_EQ(channel_.frames, (std::vector<Bytes>{Frame(119, {U32(0xFFFFFFFFu), B({1})})}));
    followed_ = -1;
    wnd->OnCommand(CharacterWnd::kFollowId);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Frame(119, {U32(kOtherId), B({1})}));
}

}  // namespace FileCharacterWndTest
