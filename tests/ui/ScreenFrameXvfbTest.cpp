#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/AreYouSureWnd.h"
#include "ui/ButtonWnd.h"
#include "ui/InterfaceScreen.h"
#include "ui/ListWnd.h"
#include "ui/RichTextSprite.h"
#include "ui/ScreenHistory.h"
#include "ui/TextEditWnd.h"
#include "ui/TiledBackdrop.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 960, kHeight = 660;
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kDialog = 0xFF283818u, kAnswer = 0xFF1A1A5Au;
constexpr uint32_t kRow = 0xFF203070u, kFrame = 0xFF202840u;
// Inside the screen (at 50, 46): the list of ships and the name field.
constexpr int kListX = 100, kListY = 150, kListWidth = 300, kListHeight = 200, kRowHeight = 22;
constexpr int kEditX = 500, kEditY = 160, kEditWidth = 300, kEditHeight = 30;

uint32_t Rgb(uint32_t argb)
{
    return argb & 0xFFFFFF;
}

// A full-size screen with its border map, title, buttons, a list and an edit field,
// then a confirmation dialog over it, in a real window under a private X server and
// driven by xdotool: what is checked is the state the input left and the pixels the
// server shows (screenshots in test-output/).
class ScreenFrameUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(server_.Start(1024, 768)) << "Xvfb did not start";
        std::filesystem::create_directories("data/Interface/defs");
        std::string map;
        for (int row = 0; row < TiledBackdrop::kRows; ++row)
            map += row == 0 || row == TiledBackdrop::kRows - 1 ? "BCCCCCCCCCCCCCCCD\n" : "E...............E\n";
        KvTest::WriteFile("data/Interface/defs/bank.def", map);
        ClearScreenHistory();

        Platform::WindowOptions options;
        options.x = 0;
        options.y = 0;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(device_.Init(*window_, kWidth, kHeight, false), 0);
        manager_ = std::make_unique<UiTest::TestWndManager>(kWidth, kHeight);
        BuildScreen();
        xWindow_ = std::to_string(KvTest::X11WindowOf(window_->Native()));
        device_.LockBackBuffer();
        device_.FillRect(device_.BackSurface(), Brisk::Rect{0, 0, kWidth, kHeight}, 0xFF000000u);
        device_.UnlockBackBuffer();
        manager_->List().InvalidateAll();
        Shown();
    }
    void TearDown() override
    {
        manager_.reset();
        ClearScreenHistory();
    }

    void BuildScreen()
    {
        screen_ = new InterfaceScreen("Galactic Bank", "data\\INTERFACE\\Defs\\Bank.def", true, false);
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        ListWnd::Look look;
        look.scrollBarWidth = 20;
        list_ = new ListWnd(kListX, kListY, kListWidth, kListHeight, look);
        list_->SetID(1);
        screen_->AttachChild(list_, Wnd::kNextChildSlot, nullptr, false);
        ListWnd::RowText text;
        text.fontName = "Courier New";
        text.fontSize = 16;
        text.rowHeight = kRowHeight;
        for (const char* ship : {"Corsair", "Hauler", "Lancer", "Nomad", "Wraith"})
            list_->AddTextRow(ship, text, 0);
        list_->Refresh();
        edit_ = new TextEditWnd(kEditX, kEditY, kEditWidth, kEditHeight, "Courier New", false, true, 18, 5, 20, false, 5);
        edit_->SetID(2);
        screen_->AttachChild(edit_, Wnd::kNextChildSlot, nullptr, false);
    }

    void Xdo(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        std::string output;
        ASSERT_TRUE(KvTest::RunProgram(arguments, output)) << output;
    }
    void MoveTo(int x, int y) { Xdo({"mousemove", "--window", xWindow_, std::to_string(x), std::to_string(y)}); }
    void ClickAt(int x, int y)
    {
        MoveTo(x, y);
        Xdo({"click", "1"});
    }
    bool TakeKeyboard()
    {
        for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
            std::string ignored;
            KvTest::RunProgram({"xdotool", "windowfocus", "--sync", xWindow_}, ignored);
            if (PumpUntilFor(std::chrono::milliseconds(500), [&] { return window_->IsForeground(); }))
                return true;
        }
        return false;
    }
    void Pump()
    {
        Platform::Message message;
        while (window_->TakeMessage(message))
            manager_->Deliver(message, UiTickMs());
    }
    template <typename Condition> bool PumpUntil(Condition condition) { return PumpUntilFor(std::chrono::seconds(10), condition); }
    template <typename Condition> bool PumpUntilFor(Clock::duration limit, Condition condition)
    {
        for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
            Pump();
            manager_->List().Update(0.016);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    UiTest::ScreenPixels Shown()
    {
        manager_->List().Draw();
        bool matched = false;
        UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
            *device_.BackSurface(), server_.DisplayName(), std::stoul(xWindow_), kWidth, kHeight, [&] { return device_.Present(); },
            [&] { Pump(); }, matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        return shown;
    }
    // Pixels of light ink (text) inside a box.
    static int InkIn(const UiTest::ScreenPixels& shown, int left, int top, int width, int height)
    {
        int ink = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
        return ink;
    }

    KvTest::TempDir folder_{true};
    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, kPlasma},
                                 {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, kBorder},
                                 {"BlueXButton36", 4, 36, 36, 0, 0, kButton},
                                 {"BlueLeftArrowButton36", 4, 36, 36, 0, 0, kButton},
                                 {"BlueRightArrowButton36", 4, 36, 36, 0, 0, kButton},
                                 {"BluePlasma384", 1, 8, 8, 0, 0, kDialog},
                                 {"BlueButtonLarge", 4, 8, 8, 0, 0, kAnswer},
                                 {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kRow},
                                 {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                 {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                 {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                 {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                 {"BluePlasmaInset", 2, 8, 8, 0, 0, kFrame}}};
    std::unique_ptr<UiTest::TestWndManager> manager_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    InterfaceScreen* screen_ = nullptr;
    ListWnd* list_ = nullptr;
    TextEditWnd* edit_ = nullptr;
    std::string xWindow_;
};

TEST_F(ScreenFrameUnderXvfb, AScreenWithADialogTakesThePlayersInput)
{
    UiTest::ScreenPixels first = Shown();
    UiTest::WriteScreenshot(first, "ui-screen-frame.ppm");
    // The border map over the plasma: the top row lifted 16 pixels, the right column cut at 840.
    EXPECT_EQ(first.At(50 + 25, 46 + 5), Rgb(UiTest::FrameColor(0, kBorder)));
    EXPECT_EQ(first.At(50 + 400, 46 + 30), Rgb(UiTest::FrameColor(1, kBorder)));
    EXPECT_EQ(first.At(50 + 835, 46 + 200), Rgb(UiTest::FrameColor(3, kBorder)));
    EXPECT_EQ(first.At(50 + 400, 46 + 540), Rgb(UiTest::FrameColor(1, kBorder)));
    EXPECT_EQ(first.At(50 + 450, 46 + 450), Rgb(kPlasma));
    EXPECT_EQ(first.At(10, 10), 0u);  // outside the screen
    // The title is drawn in its band, and the three buttons at their places (the
    // frame's parts are placed on the layout, not inside the frame).
    EXPECT_GT(InkIn(first, 346, 78, 240, 50), 30);
    const uint32_t buttonFace = Rgb(UiTest::FrameColor(2, kButton));
    for (int x : {717, 757, 797})
        EXPECT_EQ(first.At(x + 18, 84 + 18), buttonFace) << x;

    // A row of the list is picked with the mouse.
    ClickAt(kListX + 60, kListY + 10 + 2 * kRowHeight + 8);
    ASSERT_TRUE(PumpUntil([&] { return list_->GetSelectedIndex() == 2; }));

    // The name field takes what the player types.
    ClickAt(kEditX + 20, kEditY + kEditHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetFocus() == edit_; }));
    ASSERT_TRUE(TakeKeyboard()) << "the window never got the X focus";
    Xdo({"type", "--delay", "20", "Lancer 42"});
    ASSERT_TRUE(PumpUntil([&] { return edit_->GetText() == "Lancer 42"; })) << edit_->GetText();

    // A dialog over the screen takes the keys; N answers it.
    std::vector<std::string> answers;
    auto* dialog = new AreYouSureWnd(300, 250, -1, -1, "Sell this ship?", "Sell the Lancer for 42 credits?", "Yes", "No",
                                     AreYouSureWnd::kDefaultLifetime, false);
    dialog->SetYesCallback([&] { answers.push_back("yes"); });
    dialog->SetNoCallback([&] { answers.push_back("no"); });
    manager_->List().Add(dialog, false);
    dialog->OnAttached();
    EXPECT_EQ(manager_->GetFocus(), dialog);
    MoveTo(20, 20);
    UiTest::ScreenPixels asked = Shown();
    UiTest::WriteScreenshot(asked, "ui-screen-frame-dialog.ppm");
    EXPECT_EQ(asked.At(300 + 5, 250 + 190), Rgb(kDialog));
    EXPECT_EQ(asked.At(300 + 20 + 2, 250 + 140 + 2), Rgb(UiTest::FrameColor(2, kAnswer)));
    EXPECT_GT(InkIn(asked, 320, 256, 360, 40), 30);   // the title
    EXPECT_GT(InkIn(asked, 320, 296, 360, 40), 30);   // the message
    Xdo({"type", "--delay", "20", "n"});
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
    EXPECT_EQ(edit_->GetText(), "Lancer 42");

    // The dialog gone, the screen shows again where it was, with the typed name.
    UiTest::ScreenPixels after = Shown();
    UiTest::WriteScreenshot(after, "ui-screen-frame-answered.ppm");
    EXPECT_EQ(after.At(300 + 5, 250 + 190), Rgb(kPlasma));
    EXPECT_GT(InkIn(after, kEditX, kEditY, kEditWidth, kEditHeight), 20);
    EXPECT_EQ(list_->GetSelectedIndex(), 2);
}

}  // namespace
