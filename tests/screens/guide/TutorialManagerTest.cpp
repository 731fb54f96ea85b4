/*
 * Drives the tutorial manager through script texts, frame by frame, and checks what it tells its
 * host. The fixture owns the clock: Frame moves it and then calls Update, while the manager reads
 * the same clock through a callback. The recording host plays both sides, keeping the calls it
 * receives and answering the conditions from plain flags that a test can set. Commands advance
 * across frames, so the number of Frame calls in a test is part of what it checks.
 */
#include "screens/guide/TutorialManager.h"

#include "screens/guide/TutorialHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>

namespace FileTutorialManagerTest {
namespace {

// The tutorial's surroundings, recorded: what it showed and made blink, and the
// situation its conditions read.
class RecordingHost : public TutorialHost {
public:
    void ShowTutorialMessage(const std::string& text) override { shown.push_back(text); }
    // Keeps the flag of each close, so a test sees both how often the window was closed and
    // whether the tutorial counted as finished.
    void CloseTutorialWnd(bool finished) override { closed.push_back(finished); }
    void FlashNextButton() override { ++nextFlashes; }
    void FlashMoveButton() override { ++moveFlashes; }
    bool IsInSpace() const override { return inSpace; }
    bool IsOnPlanet() const override { return onPlanet; }
    bool IsGalaxyMapOpen() const override { return mapOpen; }
    bool IsPortScreenOpen() const override { return portOpen; }

    std::vector<std::string> shown;
    std::vector<bool> closed;
    int nextFlashes = 0;
    int moveFlashes = 0;
    bool inSpace = true;
    bool onPlanet = false;
    bool mapOpen = false;
    bool portOpen = false;
};

// A manager over a script text, on a clock the test moves.
class TutorialManagerTest : public testing::Test {
protected:
    void Load(const std::string& script)
    {
        // The callback reads now_ each time it is called, so later clock changes reach the
        // manager. The empty path goes with LoadScriptText below, which supplies the script
        // directly.
        manager_ = std::make_unique<TutorialManager>("", [this] { return now_; });
        manager_->SetHost(&host_);
        manager_->LoadScriptText(script);
    }
    // One frame `ms` later.
    void Frame(int64_t ms = 16)
    {
        // The clock moves before Update, so the manager sees the new time in the same frame.
        // Update gets the step in seconds: 16 ms becomes 0.016.
        now_ += ms;
        manager_->Update(static_cast<float>(ms) / 1000.0f);
    }
    // -99 means no sequence is running; it cannot be mistaken for a command index, which starts at
    // 0.
    int32_t Index() const { return manager_->GetCurrentSequence() ? manager_->GetCurrentSequence()->GetIndex() : -99; }

    int64_t now_ = 1000;
    RecordingHost host_;
    // Declared after host_ and now_, so the manager is destroyed while the host pointer and the
    // clock it was given are still valid.
    std::unique_ptr<TutorialManager> manager_;
};

}  // namespace

TEST_F(TutorialManagerTest, ARepeatedSequenceCollectsBothBlocksInFileOrder)
{
    Load("<sequence 3><Message one><endsequence>\n<sequence 4><Message other><endsequence>\n"
         "<sequence 3><Message two\nlines><endsequence>");
    const TutorialSequence* three = manager_->GetSequence(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetCommandCount(), 2u);
    EXPECT_TRUE(manager_->GetErrors().empty());

    manager_->StartSequence(3);
    Frame();
    Frame();
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"one", "two\nlines"}));
    // Two frames showed the two messages; the third finds no command left, ends the sequence and
    // closes the window as finished.
    Frame();
    EXPECT_EQ(manager_->GetCurrentSequence(), nullptr);
    EXPECT_EQ(host_.closed, (std::vector<bool> {true}));
}

TEST_F(TutorialManagerTest, ScriptFaultsAreReportedAndNeverFollowed)
{
    Load("<Message stray before any sequence><sequence 1><endsequence><sequence x><Message zero>"
         "<Nonsense 5><endsequence><Delay 10>");
    EXPECT_EQ(manager_->GetErrors().size(), 3u);  // two stray commands, one empty sequence
    // The sequence named "x" is stored under number 0. Its unknown command "Nonsense" is left out
    // of the count and adds no error to the three above.
    ASSERT_NE(manager_->GetSequence(0), nullptr);
    EXPECT_EQ(manager_->GetSequence(0)->GetCommandCount(), 1u);

    manager_->StartSequence(1);
    Frame();
    EXPECT_EQ(manager_->GetCurrentSequence(), nullptr);
    EXPECT_TRUE(host_.shown.empty());

    manager_->StartSequence(99);
    EXPECT_EQ(manager_->GetCurrentSequence(), nullptr);
    Frame();
}

TEST_F(TutorialManagerTest, ADelayBlinksNextAfterItsTimeAndWaitsForThePress)
{
    Load("<sequence 1><Delay 5000><Message after><Delay><Message last><endsequence>");
    manager_->StartSequence(1);
    Frame();
    // The first frame started the delay, so 4900 ms have passed here and 5100 ms after the next
    // frame, which crosses the 5000 ms limit.
    Frame(4900);
    EXPECT_EQ(host_.nextFlashes, 0);
    Frame(200);
    EXPECT_EQ(host_.nextFlashes, 1);
    EXPECT_EQ(Index(), 0);
    // Once the button has blinked, time alone moves nothing: the delay stays current until
    // CompleteCurrent is called.
    Frame(1000);
    EXPECT_EQ(Index(), 0);

    manager_->CompleteCurrent(true);
    Frame();
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"after"}));
    Frame();
    EXPECT_EQ(Index(), 2);

    // An empty delay waits 30 s; pressing ">> Next" earlier moves on at once.
    Frame(29000);
    // Still the single blink of the first delay, as 29000 ms is short of 30 s.
    EXPECT_EQ(host_.nextFlashes, 1);
    manager_->CompleteCurrent(true);
    Frame();
    EXPECT_EQ(host_.shown.back(), "last");
}

TEST_F(TutorialManagerTest, AWaitingCommandEndsOnlyThroughItsHook)
{
    Load("<sequence 2><WaitForGoto 100><WaitForGalaxyMap><Message done><endsequence>");
    manager_->StartSequence(2);
    Frame();
    Frame(5000);
    // The press that ends a delay has no effect on a waiting command, and neither does the report
    // of a different event, which returns false.
    manager_->CompleteCurrent(true);
    Frame();
    EXPECT_EQ(Index(), 0);
    EXPECT_FALSE(manager_->OnShipMoved());
    Frame();
    EXPECT_EQ(Index(), 0);

    EXPECT_TRUE(manager_->OnGoto());
    host_.mapOpen = true;  // the map is open already: the next wait ends by itself
    Frame();
    EXPECT_EQ(Index(), 1);
    Frame();
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"done"}));
}

TEST_F(TutorialManagerTest, AFalseIfSkipsUpToTheFirstEndIfOnePerFrame)
{
    // Skipping does not count nested Ifs. When the outer If fails, the inner EndIf already ends
    // the skip, so "c" is shown although it stands inside the outer block.
    Load("<sequence 5><If NotInStarSystem><Message a><If OnPlanet><Message b><EndIf><Message c><EndIf>"
         "<Message d><endsequence>");
    host_.inSpace = true;
    manager_->StartSequence(5);
    Frame();  // the If runs and fails
    Frame();  // "a" passes unshown
    Frame();  // the inner If passes unshown
    Frame();  // "b" passes
    EXPECT_TRUE(host_.shown.empty());
    Frame();  // the first EndIf resumes
    Frame();
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"c"}));
    Frame();
    Frame();
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"c", "d"}));

    host_.shown.clear();
    // Now the outer condition holds and "a" is shown; onPlanet is still false, so just "b" is
    // skipped. Ten frames are enough for the eight commands and the end.
    host_.inSpace = false;
    manager_->StartSequence(5);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"a", "c", "d"}));
}

TEST_F(TutorialManagerTest, PlaceholdersAreFilledFromTheNamesAtEachRun)
{
    Load("<sequence 1><Message Fly to $$home$$, then $$far$$.><Message Odd $$open><endsequence>");
    manager_->SetName("home", "Kestrel $$far$$");
    manager_->StartSequence(1);
    Frame();
    Frame();
    Frame();
    // Filling is a single pass: the $$far$$ inside the value of "home" stays as it is, while the
    // unset "far" in the script becomes "somewhere". The message with an unclosed $$ is not shown.
    EXPECT_EQ(host_.shown, (std::vector<std::string> {"Fly to Kestrel $$far$$, then somewhere."}));

    // The stored script keeps its placeholders, so a restart picks up the new name without another
    // load.
    manager_->SetName("home", "Marrow");
    manager_->StartSequence(1);
    Frame();
    EXPECT_EQ(host_.shown.back(), "Fly to Marrow, then somewhere.");
}

TEST_F(TutorialManagerTest, AMissingScriptLeavesTheTutorialEmpty)
{
    KvTest::TempDir dir(true);
    TutorialManager manager("no/such/tutorial.txt");
    manager.StartSequence(1);
    EXPECT_EQ(manager.GetCurrentSequence(), nullptr);

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next manager reads it.
    std::ofstream("tutorial.txt") << "<sequence 1>\r\n\t<Message hello>\r\n<endsequence>\r\n";
    TutorialManager loaded("tutorial.txt");
    ASSERT_NE(loaded.GetSequence(1), nullptr);
    EXPECT_EQ(loaded.GetSequence(1)->GetCommandCount(), 1u);
}

}  // namespace FileTutorialManagerTest
