/*
 * Opens the galaxy information screen in a window list and checks its rows, the sending of an
 * edited setting and the way to the about screen. The fixture prepares the settings first, because
 * the tests read the rows as soon as Open returns. Chat lines and window commands go to recorders,
 * so the tests read what was sent or requested.
 */
#include "screens/galaxy/GalaxyInfoSettingWnd.h"
#include "screens/galaxy/GalaxyInfoWnd.h"

#include "game/settings/GalaxySettings.h"
#include "tests/protocol/SessionRoles.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/TempDir.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>

namespace FileGalaxyInfoWndTest {
namespace {

// The screen in a real window under SDL's dummy driver with the sample border map.
class GalaxyInfoWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    GalaxyInfoWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        // The definition file and the settings have to be in place before a test calls Open.
        CopySampleFile("data/interface/Defs/default.def");
        for (int id = 0; id <= 62; ++id)
            settings_.GetSetting(id)->settingClass = 9;
        settings_.GetSetting(0)->kind = GameSetting::Text;
        settings_.GetSetting(0)->textValue = "Sample Reach";
        // Settings 2, 3 and 5 get access classes 0, 1 and 3. A player sees the first and the last,
        // and a staff account sees all three.
        for (auto [id, accessClass] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{5, 3}}) {
            settings_.GetSetting(id)->settingClass = accessClass;
            settings_.GetSetting(id)->kind = GameSetting::Whole;
        }
    }

    // The window goes into the manager's list before OnAttached is called by hand. Its setup
    // points at the fixture's settings and recorders, which therefore have to outlive it.
    GalaxyInfoWnd* Open()
    {
        auto* wnd = new GalaxyInfoWnd(GalaxyInfoWndSetup {.settings = &settings_, .chat = chat_, .commands = commands_});
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    std::vector<GalaxyInfoSettingWnd*> Rows(GalaxyInfoWnd& wnd)
    {
        std::vector<GalaxyInfoSettingWnd*> rows;
        // A list item of another type gives a null entry, so the count stays equal to the list's
        // row count.
        for (int32_t i = 0; i < wnd.List()->GetRowCount(); ++i)
            rows.push_back(dynamic_cast<GalaxyInfoSettingWnd*>(wnd.List()->GetItem(i)));
        return rows;
    }

    KvTest::TempDir dir_{true};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    // Each entry gives a skin's name, its number of frames, its width and its height.
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BluePlasma384", 1, 64, 64},
                                 {"BluePlasmaListItem2", 1, 64, 32},
                                 {"BluePlasmaInset", 1, 64, 32},
                                 {"BlueScrollBarInteriorVert", 1, 32, 64},
                                 {"BlueScrollBarThumbVert", 4, 32, 32},
                                 {"BlueUpArrowButton32", 4, 32, 32},
                                 {"BlueDownArrowButton32", 4, 32, 32},
                                 {"BlueButtonLarge", 4, 160, 36}}};
    GalaxySettings settings_;
    // Declared after settings_, so the service is removed before the settings it refers to are
    // destroyed.
    Brisk::ScopedService<GalaxySettings> settingsInstalled_{settings_};
    ProtocolTest::Log log_;
    // Keeps the chat commands the rows send; the connection's own sending is tested
    // with the galaxy map's requests.
    ScreenTest::RecordingChatLine chat_;
    UiTest::RecordingWindowCommands commands_;
};

TEST_F(GalaxyInfoWndTest, APlayerSeesTheOpenRowsWithoutEditBoxes)
{
    GalaxyInfoWnd* wnd = Open();
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Galaxy Info");
    EXPECT_EQ(wnd->TitleLine()->GetText(), "Sample Reach");
    const std::vector<GalaxyInfoSettingWnd*> rows = Rows(*wnd);
    // Setting 3 has class 1 and is missing for a player, which leaves settings 2 and 5.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Setting(), 2);
    EXPECT_EQ(rows[1]->Setting(), 5);
    for (const GalaxyInfoSettingWnd* row : rows) {
        // A read-only row has a value text and no edit box.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Edit(), nullptr);
        EXPECT_NE(row->Value(), nullptr);
    }
    EXPECT_NE(wnd->GetListScrollBar(), nullptr);
}

// A staff account edits every row; Enter sends the typed number without the commas
// of its groups, its sign kept.
TEST_F(GalaxyInfoWndTest, EnterInAnEditableRowSendsTheCleanedSetting)
{
    ProtocolTest::RecordingSessionClient client(log_);
    // The staff flag is set before Open, so it already holds when the rows are built.
    client.staff = true;
    GalaxyInfoWnd* wnd = Open();
    const std::vector<GalaxyInfoSettingWnd*> rows = Rows(*wnd);
    ASSERT_EQ(rows.size(), 3u);
    // The rows are settings 2, 3 and 5 in that order, so index 1 is setting 3, the number expected
    // in the command.
    GalaxyInfoSettingWnd* row = rows[1];
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Edit(), nullptr);
    row->Edit()->SetEditText("-1,500~\n", false, false, false);
    // The row is given the id of its own edit box, as when Enter is pressed in it. "-1,500~" and
    // its line break arrive as -1500.
    EXPECT_TRUE(row->OnEnterKey(row->Edit()->GetID()));
    EXPECT_EQ(chat_.commands, (std::vector<std::string>{".setting 3 -1500"}));
}

// "Credits" leaves the information screen for the about screen, by its window command.
TEST_F(GalaxyInfoWndTest, CreditsClosesTheScreenAndOpensTheAboutScreen)
{
    UiTest::RecordingWindowCommands& commands = commands_;
    GalaxyInfoWnd* wnd = Open();
    ButtonWnd* credits = wnd->CreditsButton();
    ASSERT_NE(credits, nullptr);
    // The click lands 20 pixels right of and 10 below the button's top left corner, inside the
    // button.
    Click(credits->GetX() + 20, credits->GetY() + 10);
    EXPECT_TRUE(wnd->IsClosed());
    // The about screen is not built here: the recorder keeps the requested window kind and the
    // push flag that came with it.
    ASSERT_EQ(commands.opened.size(), 1u);
    EXPECT_EQ(commands.opened[0].kind, GalaxyInfoWnd::kAboutKind);
    EXPECT_EQ(commands.pushes, (std::vector<bool>{true}));
    manager_.List().Update(0.0);
}

}  // namespace
}  // namespace FileGalaxyInfoWndTest
