#include "screens/guide/TutorialWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/tables/MessageCatalog.h"
#include "game/text/ChatMessage.h"
#include "hud/chat/ChatLine.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileTutorialWndTest {
namespace {

// The chat line as the tutorial window sees it: the catalogue numbers it was given.
class RecordingChat : public ChatLine {
public:
    void AddLine(const std::string&) override {}
    void AddCatalogLine(int32_t index, const std::vector<std::string>& = {}) override { numbers.push_back(index); }
    void SendCommand(const std::string&) override {}
    void AddMessageText(const std::string&) override {}

    std::vector<int> numbers;
};

// The tutorial with its stage over a real window's draw list under SDL's dummy
// driver, on a clock the test moves; no session, so the player is nowhere.
class TutorialWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    TutorialWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        tutorial_.LoadScriptText("<sequence 1><Message First words.><Delay 1000><Message Second words.><WaitForGoto>"
                                 "<Message Last.><endsequence>");
    }
    void Frame(int64_t ms = 16)
    {
        now_ += ms;
        tutorial_.Update(static_cast<float>(ms) / 1000.0f);
    }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8}}};
    MessageCatalog catalog_ = ProtocolTest::MakeCatalog();
    Brisk::ScopedService<const MessageCatalog> catalogInstalled_ {catalog_};
    RecordingChat chat_;
    int64_t now_ = 1000;
    TutorialManager tutorial_ {"", [this] { return now_; }};
    TutorialStage stage_ {tutorial_, &manager_.List(), nullptr, chat_};
};

}  // namespace

TEST_F(TutorialWndTest, AMessageOpensTheWindowAndTheNextOneReplacesItQuietly)
{
    tutorial_.StartSequence(1);
    Frame();
    TutorialWnd* first = stage_.GetWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText()->GetText(), "~{yellow}~First words.");
    EXPECT_EQ(first->GetZ(), TutorialStage::kWindowLayer);

    Frame();  // the delay starts
    Frame(1100);
    ASSERT_NE(stage_.GetWindow(), nullptr);
    EXPECT_TRUE(stage_.GetWindow()->GetNextButton()->IsBlinking());
    stage_.GetWindow()->OnCommand(TutorialWnd::kNextId);
    Frame();
    ASSERT_NE(stage_.GetWindow(), nullptr);
    EXPECT_NE(stage_.GetWindow(), first);
    EXPECT_EQ(stage_.GetWindow()->GetText()->GetText(), "~{yellow}~Second words.");
    EXPECT_TRUE(chat_.numbers.empty());

    // ">> Next" during a waiting command leaves the sequence where it is; the
    // window counts as finished, so closing it afterwards says nothing.
    Frame();
    TutorialWnd* second = stage_.GetWindow();
    second->OnCommand(TutorialWnd::kNextId);
    Frame();
    EXPECT_EQ(stage_.GetWindow(), second);
    EXPECT_TRUE(second->IsFinished());
    second->OnCommand(TutorialWnd::kCloseId);
    EXPECT_EQ(stage_.GetWindow(), nullptr);
    EXPECT_TRUE(chat_.numbers.empty());

    // The sequence goes on: its end closes the last window without a chat line.
    EXPECT_TRUE(tutorial_.OnGoto());
    Frame();
    ASSERT_NE(stage_.GetWindow(), nullptr);
    Frame();
    EXPECT_EQ(stage_.GetWindow(), nullptr);
    EXPECT_EQ(tutorial_.GetCurrentSequence(), nullptr);
    EXPECT_TRUE(chat_.numbers.empty());
}

TEST_F(TutorialWndTest, ClosingTheWindowUnfinishedSaysHowToHaveTheTutorialAgain)
{
    tutorial_.StartSequence(1);
    Frame();
    TutorialWnd* window = stage_.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->OnLButtonDown(150, 150));
    window->OnCommand(TutorialWnd::kCloseId);
    EXPECT_EQ(stage_.GetWindow(), nullptr);
    EXPECT_EQ(chat_.numbers, (std::vector<int> {24}));
}

}  // namespace FileTutorialWndTest
