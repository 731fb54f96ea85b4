/*
 * Plays the character creation screen through clicks, drags and typed text, and checks what it
 * shows, what it remembers and what it sends. A test usually prepares client_ first, calls Open(),
 * feeds input and then reads the window's getters. Effects outside the window are seen in two
 * places: client_.log holds the calls made on the client, and channel_.frames holds the request
 * bytes. Both grow through a whole test, so the checks compare running totals and not just the
 * latest step.
 */
#include "screens/player/CharCreateWnd.h"

#include "hud/Portrait.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/screens/RecordingCharCreateClient.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderThumb.h"
#include "ui/widgets/SliderWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Log = std::vector<std::string>;

// The request frames as the layouts spell them: length, type, then the fields.
void AddU32(Bytes& bytes, uint32_t v)
{
    // Puts the lowest byte first: 0xA1B2C3D4 is appended as D4 C3 B2 A1.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(v >> shift));
}

// Builds the expected bytes independently of the screen: the words in before, one length byte, the
// text without a terminator, then the words in after. The single length byte limits the text to
// 255 characters.
Bytes Frame(uint16_t type, const std::string& text, std::initializer_list<uint32_t> before, std::initializer_list<uint32_t> after)
{
    Bytes body;
    for (uint32_t v : before)
        AddU32(body, v);
    body.push_back(uint8_t(text.size()));
    body.insert(body.end(), text.begin(), text.end());
    for (uint32_t v : after)
        AddU32(body, v);
    // The length counts the four header bytes too. For type 79 with "ria" and one word in front,
    // the body is 4 + 1 + 3 = 8 bytes, so the frame says 12.
    const size_t length = body.size() + 4;
    Bytes frame{uint8_t(length), uint8_t(length >> 8), uint8_t(type), uint8_t(type >> 8)};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// The creation screen at (0, 0) in a real 1024 x 768 window under SDL's dummy driver:
// clicks, drags and typing go in as SDL events. The client object is a recording one;
// the requests land in a recording game connection; "options.dat" lives in a fresh
// working folder.
class CharCreateWndTest : public UiTest::WindowFixture {
protected:
    CharCreateWndTest() : WindowFixture(1024, 768) {}

    // The screen receives pointers to fixture members, so these have to outlive its use of them.
    // Saved choices and the staff flag must be set in client_ before this call, as the tests do,
    // because they decide what the screen opens with.
    CharCreateWnd* Open(int32_t tourneyPoints = 0)
    {
        auto* wnd = new CharCreateWnd(&client_, &skins_.Registry(), tourneyPoints);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    void ClickOn(const Wnd* child) { Click(child->GetX() + child->GetWidth() / 2, child->GetY() + child->GetHeight() / 2); }
    // Drags a slider's thumb by its centre to x and lets go.
    void Drag(SliderWnd* slider, int x)
    {
        const Wnd* thumb = slider->GetThumb();
        // The grab point is taken before the press, since the thumb moves during the drag. Its y
        // is reused for the move and the release, which keeps the drag horizontal.
        const int grabX = thumb->GetX() + thumb->GetWidth() / 2, grabY = thumb->GetY() + thumb->GetHeight() / 2;
        feed_->Button(true, grabX, grabY);
        // The press is processed on its own before the pointer moves, so the drag starts on the
        // thumb.
        Pump();
        MoveTo(x, grabY);
        feed_->Button(false, x, grabY);
        Pump();
    }
    static std::string Label(const CharCreateWnd* wnd, int attribute) { return wnd->GetValueLabel(attribute)->GetText(); }

    KvTest::TempDir dir_{true};
    UiTest::SkinRegistry skins_{ScreensTest::CharCreateSkins()};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::HeldUiKeys keys_;
    ScreensTest::RecordingCharCreateClient client_;
    ProtocolTest::RecordingChannel channel_;
};

TEST_F(CharCreateWndTest, OpensWithTheIntroTheDefaultChoicesAndTheAccountNameCapitalised)
{
    CharCreateWnd* wnd = Open();
    EXPECT_EQ(wnd->GetInfoText(), CharCreateWnd::kIntroText);
    EXPECT_EQ(wnd->GetValues(), (std::array<int32_t, 3>{5, 5, 5}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Label(wnd, i), "5");
        EXPECT_FLOAT_EQ(wnd->GetSlider(i)->GetValue(), 0.5f);
    }
    EXPECT_EQ(wnd->GetPortraitIndex(), 18);
    EXPECT_EQ(wnd->GetPortrait()->GetPortraitIndex(), 18);
    // One frame for the portrait and five for its layers. Only portraits 18 and 25 have a skin in
    // this registry.
    EXPECT_EQ(wnd->GetPortrait()->FrameCount(), 6u);
    EXPECT_EQ(wnd->GetLayerMask(), 0);
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "Star_Pilot");
    EXPECT_EQ(manager_.GetFocus(), wnd->GetNameEdit());
    EXPECT_EQ(wnd->GetTourneyText(), nullptr);
    EXPECT_TRUE(channel_.frames.empty());

    // The field takes 15 characters and no more.
    wnd->GetNameEdit()->Clear();
    // Seventeen letters are typed into the emptied field; the last two, p and q, must be dropped.
    feed_->Text("Abcdefghijklmnopq");
    Pump();
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "Abcdefghijklmno");
}

TEST_F(CharCreateWndTest, TheTourneyTextCountsThePointsTheCreationUses)
{
    struct Case {
        int32_t points;
        const char* text;  // null: no tourney text
    };
    // Zero and negative counts show no text at all, and one point takes the singular form.
    const Case cases[] = {{0, nullptr},
                          {-3, nullptr},
                          {1, "~{cyan}~Creation will use 1 Tourney Point."},
                          {4, "~{cyan}~Creation will use 4 Tourney Points."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        CharCreateWnd* wnd = Open(c.points);
        if (!c.text)
            EXPECT_EQ(wnd->GetTourneyText(), nullptr);
        else
            EXPECT_EQ(wnd->GetTourneyText()->GetText(), c.text);
        // Each round opens a window of its own, so the previous one is closed first.
        wnd->Close();
    }
}

TEST_F(CharCreateWndTest, RememberedChoicesAreOfferedAgainOnlyWhenACreationCouldHaveMadeThem)
{
    struct Case {
        const char* what;
        // Three attribute points, then the portrait index, then the layer mask, in the order of
        // options.characterChoices.
        std::array<int32_t, 5> saved;
        bool staff;
        std::array<int32_t, 3> values;
        int32_t portrait;
        int32_t mask;
    };
    // Points, portrait and mask are judged separately: 10 + 10 + 10 is refused and becomes 5, 5,
    // 5, yet portrait 4 and mask 1 stay. The rows with -1 and 11 add up to 15, so only the range
    // of a single value can refuse them. Mask 32 is bit 5, one past the five layers 0 to 4, and
    // falls back to 0.
    const Case cases[] = {
        {"valid", {3, 2, 10, 25, 0b10101}, false, {3, 2, 10}, 25, 0b10101},
        {"points over 15", {10, 10, 10, 4, 1}, false, {5, 5, 5}, 4, 1},
        {"a negative point", {-1, 6, 10, 4, 1}, false, {5, 5, 5}, 4, 1},
        {"points over 10", {11, 2, 2, 4, 1}, false, {5, 5, 5}, 4, 1},
        {"a staff portrait for a player", {5, 5, 5, 26, 0}, false, {5, 5, 5}, 18, 0},
        {"a staff portrait for staff", {5, 5, 5, 26, 0}, true, {5, 5, 5}, 26, 0},
        {"an unknown layer", {5, 5, 5, 2, 32}, false, {5, 5, 5}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::copy(c.saved.begin(), c.saved.end(), client_.options.characterChoices);
        client_.staff = c.staff;
        CharCreateWnd* wnd = Open();
        EXPECT_EQ(wnd->GetValues(), c.values);
        EXPECT_EQ(Label(wnd, 2), std::to_string(c.values[2]));
        EXPECT_EQ(wnd->GetPortraitIndex(), c.portrait);
        EXPECT_EQ(wnd->GetLayerMask(), c.mask);
        // Bit n of the mask belongs to box n: 0b10101 selects boxes 0, 2 and 4.
        for (int layer = 0; layer < 5; ++layer)
            EXPECT_EQ(wnd->GetOverlayBox(layer)->IsSelected(), (c.mask >> layer & 1) != 0) << layer;
        wnd->Close();
    }
}

TEST_F(CharCreateWndTest, DraggingASliderMovesTheFreeOnesAndKeepsFifteenPoints)
{
    CharCreateWnd* wnd = Open();
    SliderWnd* charisma = wnd->GetSlider(0);
    // The target lies far to the right, so charisma stops at its upper end. That leaves about 0.5
    // of the total 1.5 for the other two, or 0.25 each.
    Drag(charisma, 1000);
    EXPECT_EQ(wnd->GetValues(), (std::array<int32_t, 3>{10, 3, 2}));
    EXPECT_EQ(Label(wnd, 0), "10");
    EXPECT_EQ(Label(wnd, 1), "3");
    EXPECT_EQ(Label(wnd, 2), "2");
    EXPECT_NEAR(wnd->GetSlider(1)->GetValue(), 0.25f, 0.01f);
    EXPECT_NEAR(wnd->GetSlider(2)->GetValue(), 0.25f, 0.01f);

    // Dexterity let go just now stays where it is while charisma moves: only wisdom gives.
    Drag(wnd->GetSlider(1), wnd->GetSlider(1)->GetX() + 107);
    // The position is read back and not predicted, because the check is only that the next
    // charisma drag leaves it alone.
    const float dexterity = wnd->GetSlider(1)->GetValue();
    Drag(charisma, charisma->GetX() + 40);
    EXPECT_FLOAT_EQ(wnd->GetSlider(1)->GetValue(), dexterity);
    const std::array<int32_t, 3> values = wnd->GetValues();
    EXPECT_EQ(values[0] + values[1] + values[2], 15);
    // The fractions are checked as well as the points, since rounding to whole points could hide a
    // small drift.
    EXPECT_NEAR(wnd->GetSlider(0)->GetValue() + wnd->GetSlider(1)->GetValue() + wnd->GetSlider(2)->GetValue(), 1.5f, 0.001f);

    // Two minutes later dexterity is free again and shares the next move with wisdom.
    clock_.Advance(SliderWnd::kActiveMs + 1000);
    Drag(charisma, charisma->GetX() + 100);
    EXPECT_NE(wnd->GetSlider(1)->GetValue(), dexterity);
    EXPECT_EQ(wnd->GetValues()[0] + wnd->GetValues()[1] + wnd->GetValues()[2], 15);
}

TEST_F(CharCreateWndTest, TheArrowsStepThroughThePortraitsAndTheBoxesSwitchTheLayers)
{
    struct Case {
        bool staff;
        int32_t before;  // from portrait 0
    };
    // Stepping back from portrait 0 wraps to the last one allowed, 25 for a player and 26 for
    // staff. The next step forward must wrap to 0 again.
    for (const Case& c : {Case{false, 25}, Case{true, 26}}) {
        SCOPED_TRACE(c.staff);
        client_.staff = c.staff;
        client_.options.characterChoices[3] = 0;
        CharCreateWnd* wnd = Open();
        ClickOn(wnd->GetPreviousButton());
        EXPECT_EQ(wnd->GetPortraitIndex(), c.before);
        // The window's own index and the portrait widget's index are separate values, and both
        // have to follow the button.
        EXPECT_EQ(wnd->GetPortrait()->GetPortraitIndex(), c.before);
        ClickOn(wnd->GetNextButton());
        EXPECT_EQ(wnd->GetPortraitIndex(), 0);
        ClickOn(wnd->GetNextButton());
        EXPECT_EQ(wnd->GetPortraitIndex(), 1);
        wnd->Close();
    }

    client_.options.characterChoices[3] = 25;
    CharCreateWnd* wnd = Open();
    EXPECT_EQ(wnd->GetPortrait()->FrameCount(), 6u) << "the registry's portrait 25 with its layers";
    ClickOn(wnd->GetOverlayBox(0));
    ClickOn(wnd->GetOverlayBox(3));
    // Box 0 adds 1 and box 3 adds 8, giving 9. The second click on box 0 takes its bit away and
    // leaves 8.
    EXPECT_EQ(wnd->GetLayerMask(), 0b01001);
    EXPECT_TRUE(wnd->GetOverlayBox(3)->IsSelected());
    ClickOn(wnd->GetOverlayBox(0));
    EXPECT_EQ(wnd->GetLayerMask(), 0b01000);
    EXPECT_FALSE(wnd->GetOverlayBox(0)->IsSelected());
    EXPECT_EQ(std::count(client_.log.begin(), client_.log.end(), "reset"), 0) << "connected: no reset";
}

TEST_F(CharCreateWndTest, DoneSendsTheCreateRequestOnlyForANameThatPassesTheRules)
{
    // Portrait 7 and layers 1 and 2 differ from the defaults, so the request below shows that the
    // remembered choices really reach it.
    client_.options.characterChoices[3] = 7;
    client_.options.characterChoices[4] = 0b00110;
    CharCreateWnd* wnd = Open();
    // The account's default name has an underscore: refused, and Done is released.
    ClickOn(wnd->GetDoneButton());
    EXPECT_EQ(wnd->GetInfoText(), "~{yellow}~Can't create character: ~{white}~Name has a letter or symbol that is not allowed.");
    EXPECT_FALSE(wnd->GetDoneButton()->IsSelected());
    EXPECT_TRUE(channel_.frames.empty());

    wnd->GetNameEdit()->Clear();
    // Typed text goes to the focused window, and Done has been clicked since the screen opened, so
    // the focus is set explicitly.
    wnd->GetNameEdit()->SetFocus();
    feed_->Text("O'Hara-7");
    Pump();
    Drag(wnd->GetSlider(0), 1000);
    ClickOn(wnd->GetDoneButton());
    EXPECT_EQ(wnd->GetInfoText(), CharCreateWnd::kCreatingText);
    EXPECT_TRUE(wnd->GetDoneButton()->IsSelected()) << "pending until the answer";
    ASSERT_EQ(channel_.frames.size(), 1u);
    // After the name come the three points, the portrait, the mask and one more word. The body is
    // 1 + 8 + 24 = 33 bytes, so the frame length is 37.
    EXPECT_EQ(channel_.frames[0], Frame(3, "O'Hara-7", {}, {10, 3, 2, 7, 0b00110, 0xA1B2C3D4u}));
    EXPECT_EQ(client_.log, Log({"requested"}));
    const int32_t* kept = client_.options.characterChoices;
    // Sending the request also writes the choices into the options, in the same order in which
    // they are read on opening.
    EXPECT_EQ(std::vector<int32_t>(kept, kept + 5), (std::vector<int32_t>{10, 3, 2, 7, 0b00110}));

    // A refusal releases Done and leaves the choices as they were.
    wnd->ShowMessage("That character name is already taken.");
    EXPECT_EQ(wnd->GetInfoText(), "That character name is already taken.");
    EXPECT_FALSE(wnd->GetDoneButton()->IsSelected());
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "O'Hara-7");
    EXPECT_EQ(wnd->GetValues(), (std::array<int32_t, 3>{10, 3, 2}));
    EXPECT_EQ(wnd->GetPortraitIndex(), 7);
}

TEST_F(CharCreateWndTest, WithoutAConnectionAButtonResetsThePlayerAndNothingIsSent)
{
    client_.connected = false;
    client_.account = "vega";
    CharCreateWnd* wnd = Open();
    ClickOn(wnd->GetNextButton());
    // An arrow button is enough to trigger the reset; Done then adds a second one.
    EXPECT_EQ(client_.log, Log({"reset"}));
    ClickOn(wnd->GetDoneButton());
    EXPECT_EQ(client_.log, Log({"reset", "reset"}));
    // Done still shows its pending state and text here, although no request goes out.
    EXPECT_EQ(wnd->GetInfoText(), CharCreateWnd::kCreatingText);
    EXPECT_TRUE(wnd->GetDoneButton()->IsSelected());
    // Six seconds is past the keep-alive interval, so this also shows that the timer sends nothing
    // while there is no connection.
    wnd->Tick(6.0);
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(client_.options.characterChoices[0], 5) << "nothing remembered without a request";
}

TEST_F(CharCreateWndTest, APressOnAnAttributeNameShowsItsHelpForTheKindOfGalaxy)
{
    const std::string charisma =
        "~{lightgray}~Charisma helps when haggling trades, recruiting colonists, and keeping colonists happy. Charisma is a good general "
        "stat to make your life easier in some key aspects of the game.";
    const std::string blitzCharisma =
        "~{lightgray}~In ~{lightblue}~Blitzkrieg~{lightgray}~, charisma increases the credits per second your ship earns.";
    const std::string dexterity =
        "~{lightgray}~Dexterity increases the combat prowess of the ship you fly by increasing turning speed, energy generation rate, and "
        "thrusting power. This is a good stat for players interested in combat action.";
    const std::string wisdom =
        "~{lightgray}~Wisdom reduces the amount of warp fuel needed when warping between systems, which helps conserve the precious warp "
        "fuel resource. This is a good stat for players who have a lot of time to play.";
    const std::string soccerWisdom =
        "~{lightgray}~In ~{lightblue}~Futbol~{lightgray}~, wisdom increases your ship's ball-handling and possession skills.";
    const std::string blitzWisdom =
        "~{lightgray}~In ~{lightblue}~Blitzkrieg~{lightgray}~, wisdom increases the experience you earn per second from holding colonies.";
    struct Case {
        int x, y;
        bool blitz, soccer;
        std::string text;
    };
    // The areas include their top left edge and exclude the right and bottom ones: y 191 still
    // shows the charisma text, 192 does not. With both galaxy flags set, wisdom shows the soccer
    // text, so soccer goes before blitz. Dexterity has one text for all kinds. A press outside the
    // three areas brings back the intro.
    const Case cases[] = {
        {731, 162, false, false, charisma},
        {860, 191, false, false, charisma},
        {881, 164, false, false, CharCreateWnd::kIntroText},  // right edge outside
        {731, 192, false, false, CharCreateWnd::kIntroText},  // bottom edge outside
        {740, 170, true, false, blitzCharisma},
        {724, 266, false, false, dexterity},
        {724, 266, true, true, dexterity},
        {744, 383, false, false, wisdom},
        {800, 410, true, true, soccerWisdom},
        {800, 410, true, false, blitzWisdom},
        {500, 100, false, false, CharCreateWnd::kIntroText},
    };
    CharCreateWnd* wnd = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // The flags change while the window stays open, so the screen has to look them up at the
        // press and not keep them from its opening.
        client_.blitz = c.blitz;
        client_.soccer = c.soccer;
        // No row expects this text, so a press that changes nothing fails the check instead of
        // passing on the previous row's result.
        wnd->SetInfoText("before");
        Click(c.x, c.y);
        EXPECT_EQ(wnd->GetInfoText(), c.text);
    }
    EXPECT_TRUE(channel_.frames.empty());
}

TEST_F(CharCreateWndTest, EveryFiveSecondsTheScreenKeepsTheConnectionAlive)
{
    CharCreateWnd* wnd = Open();
    // Exactly 5.0 seconds sends nothing; the extra 0.1 takes the total past the limit and sends
    // two frames together.
    wnd->Tick(5.0);
    EXPECT_TRUE(channel_.frames.empty()) << "only past five seconds";
    wnd->Tick(0.1);
    ASSERT_EQ(channel_.frames.size(), 2u);
    const Bytes& state = channel_.frames[0];
    ASSERT_EQ(state.size(), 28u);
    // Byte 2 is the low byte of the type, behind the two length bytes.
    EXPECT_EQ(state[2], 81);
    EXPECT_EQ(Bytes(state.end() - 4, state.end()), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(channel_.frames[1], Frame(79, "ria", {3}, {}));

    // With the client inactive the state frame stays the same, and only the text in the second
    // frame changes.
    client_.active = false;
    // Four seconds send nothing, which shows that the count started again after the last pair.
    // Another 1.5 make 5.5 and send the next pair.
    wnd->Tick(4.0);
    EXPECT_EQ(channel_.frames.size(), 2u);
    wnd->Tick(1.5);
    ASSERT_EQ(channel_.frames.size(), 4u);
    EXPECT_EQ(channel_.frames[2], channel_.frames[0]);
    EXPECT_EQ(channel_.frames[3], Frame(79, "nothing", {3}, {}));

    client_.connected = false;
    wnd->Tick(5.5);
    EXPECT_EQ(channel_.frames.size(), 4u);
}

TEST_F(CharCreateWndTest, CancelClosesTheScreenAndGoesBackToTheGalaxyList)
{
    CharCreateWnd* wnd = Open();
    ClickOn(wnd->GetCancelButton());
    EXPECT_TRUE(wnd->IsClosed());
    // The whole log is compared, so the order of the four calls is fixed and an additional call
    // would fail the test.
    EXPECT_EQ(client_.log, Log({"connecting 0", "closed", "reset", "notice New character cancelled."}));
    EXPECT_TRUE(channel_.frames.empty());
}

}  // namespace
