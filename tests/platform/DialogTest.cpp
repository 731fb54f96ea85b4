/*
 * Builds a dialog of five controls and checks its layout, painting, keyboard, mouse, closing and
 * waiting. SDL events pushed by the feed stay queued until Pump takes them as messages and hands
 * them to the dialog, which reports back through the recording handler. A test of input therefore
 * pushes, pumps, then looks at the recorded commands, the focus or the canvas. Unit conversion and
 * text wrapping are checked by direct calls instead.
 */
#include "platform/dialogs/Dialog.h"

#include <chrono>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dialogs/DialogPainter.h"
#include "tests/support/SdlEventFeed.h"

namespace {

using namespace Platform;

constexpr int kPicture = 10;
constexpr int kBar = 11;
constexpr int kText = 12;
constexpr int kFirstButton = 13;
constexpr int kSecondButton = 14;
constexpr uint32_t kPictureColour = 0xFF203040;

class RecordingHandler : public DialogHandler {
public:
    void OnInitDialog(Dialog&) override { ++inits; }
    void OnCommand(Dialog&, int id) override { commands.push_back(id); }
    void OnDestroy(Dialog&) override { ++destroys; }

    int inits = 0;
    int destroys = 0;
    std::vector<int> commands;
};

// A real dialog window under SDL's dummy video driver, fed with real SDL events.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate dialogTemplate;
        dialogTemplate.width = 320;
        dialogTemplate.height = 185;
        // Positions and sizes are in dialog units. The picture is 186 units high in a dialog of
        // 185, so it reaches past the lower edge.
        dialogTemplate.controls = {
            {kPicture, DialogControlKind::Picture, 0, 0, 320, 186, ""},
            {kBar, DialogControlKind::ProgressBar, 20, 143, 277, 14, ""},
            {kText, DialogControlKind::StaticText, 21, 121, 275, 18, "Static"},
            {kFirstButton, DialogControlKind::PushButton, 80, 165, 50, 14, "First"},
            {kSecondButton, DialogControlKind::PushButton, 190, 165, 50, 14, "Second"},
        };
        std::string error;
        dialog_ = Dialog::Create(dialogTemplate, handler_, error);
        ASSERT_TRUE(dialog_) << error;
        feed_ = std::make_unique<KvTest::SdlEventFeed>(dialog_->GetWindow()->Native());
        // Events from creating the window are handled here and any commands they caused are
        // dropped, so a test sees only its own.
        Pump();
        handler_.commands.clear();
    }

    // Hands every waiting message to the dialog, one at a time.
    void Pump()
    {
        Message message;
        while (dialog_->TakeMessage(message))
            dialog_->HandleMessage(message);
    }

    int CentreX(int id) const { return dialog_->ControlRect(id).x + dialog_->ControlRect(id).width / 2; }
    int CentreY(int id) const { return dialog_->ControlRect(id).y + dialog_->ControlRect(id).height / 2; }

    RecordingHandler handler_;
    std::unique_ptr<Dialog> dialog_;
    std::unique_ptr<KvTest::SdlEventFeed> feed_;
};

TEST(DialogUnitsTest, UnitsMapToPixelsAsAnEightPointFontDoes)
{
    // The expected pixels are units times 3/2 across and 13/8 down, rounded to the nearest with
    // halves going up: 143 gives 214.5, so 215, across and 232.375, so 232, down.
    struct Case {
        int units;
        int across;
        int down;
    } cases[] = {{0, 0, 0}, {1, 2, 2}, {14, 21, 23}, {143, 215, 232}, {185, 278, 301}, {277, 416, 450}, {320, 480, 520}};
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.across) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.down) << c.units;
    }
}

TEST_F(DialogTest, LaysOutItsControlsInDialogUnitsAndCentresOnTheDesktop)
{
    EXPECT_EQ(handler_.inits, 1);
    EXPECT_EQ(dialog_->Canvas().Width(), 480);
    EXPECT_EQ(dialog_->Canvas().Height(), 301);
    PixelRect bar = dialog_->ControlRect(kBar);
    EXPECT_EQ(bar.x, 30);
    EXPECT_EQ(bar.y, 232);
    EXPECT_EQ(bar.width, 416);
    EXPECT_EQ(bar.height, 23);
    // No control has id 99; the answer is a rectangle without width, not a failure.
    EXPECT_EQ(dialog_->ControlRect(99).width, 0);

    PixelRect desktop;
    ASSERT_TRUE(DesktopBounds(desktop));
    PixelRect window = dialog_->WindowRect();
    EXPECT_EQ(window.x, desktop.x + (desktop.width - 480) / 2);
    EXPECT_EQ(window.y, desktop.y + (desktop.height - 301) / 2);
    dialog_->Move(5, 7);
    EXPECT_EQ(dialog_->WindowRect().x, 5);
    EXPECT_EQ(dialog_->WindowRect().y, 7);
    // The first button has the focus from the start, though three other controls come before it in
    // the template.
    EXPECT_EQ(dialog_->FocusedControl(), kFirstButton);
}

TEST_F(DialogTest, PaintsPictureBarTextAndButtons)
{
    // 186 units come to 302 pixels, one row more than the canvas has, so the picture's last row is
    // cut off.
    Surface picture(480, 302);
    picture.FillAll(kPictureColour);
    dialog_->SetPicture(kPicture, picture);
    dialog_->SetProgress(kBar, 50);
    dialog_->SetItemText(kText, "Looking for game updates...");
    EXPECT_EQ(dialog_->ItemText(kText), "Looking for game updates...");
    EXPECT_EQ(dialog_->Progress(kBar), 50);
    const Surface& canvas = dialog_->Canvas();

    // The picture shows where no control lies, down to the last row.
    EXPECT_EQ(canvas.Pixel(2, 2), kPictureColour);
    EXPECT_EQ(canvas.Pixel(479, 300), kPictureColour);

    // Half the bar's inside is filled.
    PixelRect bar = dialog_->ControlRect(kBar);
    int row = bar.y + bar.height / 2;
    int filled = 0;
    // The pixel at the bar's right inner edge stands for the empty part, and those that differ
    // from it count as filled. The inside is 416 - 2 = 414 pixels wide, so about 207 are expected.
    for (int x = bar.x + 1; x < bar.x + bar.width - 1; ++x)
        filled += canvas.Pixel(x, row) != canvas.Pixel(bar.x + bar.width - 2, row);
    EXPECT_NEAR(filled, (bar.width - 2) / 2, 1);

    // The text is dark ink on the face colour, centred in its control.
    PixelRect text = dialog_->ControlRect(kText);
    // Both start beyond the opposite side, so if no dark pixel is found, right stays below left
    // and the assertion after the loop fails before any margins are compared.
    int left = text.x + text.width;
    int right = -1;
    for (int y = text.y; y < text.y + text.height; ++y) {
        for (int x = text.x; x < text.x + text.width; ++x) {
            if ((canvas.Pixel(x, y) & 0xFFFFFF) < 0x808080) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GT(right, left);
    EXPECT_NEAR(left - text.x, text.x + text.width - 1 - right, 3);
    EXPECT_EQ(canvas.Pixel(text.x, text.y) & 0xFFFFFF, DialogPainter::kFaceColour);

    // Each button is drawn over the picture.
    EXPECT_NE(canvas.Pixel(CentreX(kSecondButton), dialog_->ControlRect(kSecondButton).y + 2), kPictureColour);
    // Values out of range are held to the bar's range.
    dialog_->SetProgress(kBar, 250);
    EXPECT_EQ(dialog_->Progress(kBar), 100);
    dialog_->SetProgress(kBar, -3);
    EXPECT_EQ(dialog_->Progress(kBar), 0);
}

TEST_F(DialogTest, KeyboardWorksAsInASystemDialog)
{
    // Both keys act on the press alone: no release is pushed. Return clicks the button that has
    // the focus, Escape gives kIdCancel.
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    Pump();
    EXPECT_EQ(handler_.commands, (std::vector<int>{kFirstButton, Dialog::kIdCancel}));
    handler_.commands.clear();

    // Tab moves on to the next button and round again.
    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_TAB, SDLK_TAB));
    Pump();
    EXPECT_EQ(dialog_->FocusedControl(), kSecondButton);
    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_TAB, SDLK_TAB));
    Pump();
    EXPECT_EQ(dialog_->FocusedControl(), kFirstButton);
    dialog_->SetFocus(kSecondButton);

    // Space clicks when it is let go, once, however long it is held.
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_SPACE, SDLK_SPACE, true));
    Pump();
    EXPECT_TRUE(handler_.commands.empty());
    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_SPACE, SDLK_SPACE));
    Pump();
    EXPECT_EQ(handler_.commands, (std::vector<int>{kSecondButton}));

    // A key the dialog has no use for is left to the owner.
    Message message;
    // Built by hand and given straight to the dialog, since Pump drops HandleMessage's result,
    // which is false for a message the dialog did not use.
    message.kind = MessageKind::KeyDown;
    message.key = VirtualKey::F1;
    EXPECT_FALSE(dialog_->HandleMessage(message));
}

TEST_F(DialogTest, AClickCountsOnlyWhenPressedAndReleasedInsideTheButton)
{
    int x = CentreX(kSecondButton);
    int y = CentreY(kSecondButton);
    struct Case {
        int downX, downY, upX, upY;
        bool clicks;
    } cases[] = {
        {x, y, x, y, true},     // press and release inside
        {x, y, 2, 2, false},    // dragged off before the release
        {2, 2, x, y, false},    // pressed elsewhere
    };
    for (const Case& c : cases) {
        handler_.commands.clear();
        ASSERT_TRUE(feed_->Button(true, c.downX, c.downY));
        ASSERT_TRUE(feed_->Motion(c.upX, c.upY));
        ASSERT_TRUE(feed_->Button(false, c.upX, c.upY));
        Pump();
        EXPECT_EQ(handler_.commands, c.clicks ? std::vector<int>{kSecondButton} : std::vector<int>{}) << c.downX << "," << c.upX;
    }
    // The pressed look follows the pointer in and out while the button is held.
    ASSERT_TRUE(feed_->Button(true, x, y));
    Pump();
    // The button is 75 pixels wide, so 20 left of its centre is still inside it. The colour found
    // here while pressed is the reference for the next two looks.
    uint32_t pushed = dialog_->Canvas().Pixel(x - 20, y);
    ASSERT_TRUE(feed_->Motion(2, 2));
    Pump();
    EXPECT_NE(dialog_->Canvas().Pixel(x - 20, y), pushed);
    ASSERT_TRUE(feed_->Motion(x, y));
    Pump();
    EXPECT_EQ(dialog_->Canvas().Pixel(x - 20, y), pushed);
    ASSERT_TRUE(feed_->Button(false, x, y));
    Pump();
    EXPECT_EQ(dialog_->FocusedControl(), kSecondButton);
}

TEST_F(DialogTest, CloseCancelsAndQuitDestroys)
{
    // Closing the window only sends the cancel command; the dialog itself stays until it is
    // destroyed, as the quit event does below.
    ASSERT_TRUE(feed_->WindowEvent(SDL_WINDOWEVENT_CLOSE));
    Pump();
    EXPECT_EQ(handler_.commands, (std::vector<int>{Dialog::kIdCancel}));
    EXPECT_FALSE(dialog_->IsDestroyed());

    ASSERT_TRUE(KvTest::SdlEventFeed::Quit());
    Pump();
    EXPECT_TRUE(dialog_->IsDestroyed());
    EXPECT_EQ(handler_.destroys, 1);
    // Calls on a destroyed dialog must still return, and a second Destroy must not reach the
    // handler again.
    dialog_->Destroy();
    dialog_->SetItemText(kText, "gone");
    EXPECT_EQ(handler_.destroys, 1);
}

TEST_F(DialogTest, WaitingEndsWhenTheDescriptorOrTheWindowHasInput)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], "x", 1), 1);
    auto start = std::chrono::steady_clock::now();
    // A byte already waits in the pipe, so this should return at once. The bound of 10 seconds is
    // half the wait's limit: a wait that ignored the pipe would run the full 20 and fail.
    dialog_->WaitForInput(pipeEnds[0], 20000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    char byte;
    // Empties the pipe, so its byte cannot be what ends the second wait.
    ASSERT_EQ(::read(pipeEnds[0], &byte, 1), 1);
    ASSERT_TRUE(feed_->Motion(3, 3));
    start = std::chrono::steady_clock::now();
    dialog_->WaitForInput(pipeEnds[0], 20000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(DialogTest, TextWrapsAtBlanksWithinTheControl)
{
    FontRequest request{"sans-serif", -11};
    std::string error;
    auto font = Font::Create(request, error);
    ASSERT_TRUE(font) << error;
    const std::string text = "Receiving update a-rather-long-update-name.upd from Fennimark.";
    // Wide enough for the update name, the longest word, so no word has to be split. At a narrower
    // width the name would break in the middle and the joined text would gain a blank.
    const int width = font->MeasureText("a-rather-long-update-name.upd").width + 10;
    auto lines = DialogPainter::WrapText(*font, text, width);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(font->MeasureText(line).width, width) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    // Lines break at the blanks, which are all that is taken out.
    EXPECT_EQ(joined, text);

    // CR LF counts as one line break, so no empty line appears between the two.
    EXPECT_EQ(DialogPainter::WrapText(*font, "one\r\ntwo", 400), (std::vector<std::string>{"one", "two"}));
    // With no blank to break at, a word wider than the control is split between letters, and each
    // piece must hold at least one.
    auto broken = DialogPainter::WrapText(*font, std::string(40, 'W'), 50);
    EXPECT_GT(broken.size(), 4u);
    for (const std::string& line : broken)
        EXPECT_FALSE(line.empty());
}

}  // namespace
