// The new-player page in the sample galaxy: a client whose installation first ran an
// hour ago counts its player as new; the page opened by its window command ends that
// when it goes.
#include "engine/core/Clock.h"
#include "shell/startup/ClientStartup.h"
#include "engine/draw/DrawList.h"
#include "screens/guide/NewUser.h"
#include "tests/shell/fixtures/SampleGalaxyFixture.h"
#include "tests/support/TempDir.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace FileSampleNewPlayerPageTest {
namespace {

// The client of the sample galaxy started with the first-run stamp an hour old.
class SampleNewPlayerPageTest : public ShellTest::SampleGalaxyFixture {
protected:
    void SetUp() override
    {
        const uint32_t stamp = uint32_t(Brisk::GetUnixTime() - 3600);
        KvTest::WriteFile(ClientStartup::kFirstRunName, std::string {char(stamp), char(stamp >> 8), char(stamp >> 16), char(stamp >> 24)});
        SampleGalaxyFixture::SetUp();
    }

    // The new-player page in the root draw list, or null.
    NewUser* Page() const
    {
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (auto* page = dynamic_cast<NewUser*>(element); page && !page->IsClosed())
                return page;
        return nullptr;
    }
};

}  // namespace

TEST_F(SampleNewPlayerPageTest, ThePageEndsTheNewPlayersTimeWhenItGoes)
{
    ASSERT_TRUE(client_->Startup().IsNewPlayer()) << "first run an hour ago";
    ASSERT_TRUE(EnterSampleGalaxy());
    ASSERT_TRUE(client_->Startup().IsNewPlayer()) << "entering the galaxy keeps it";
    ScreenHistoryEntry page;
    page.kind = NewUser::kHistoryKind;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(page, true));
    ASSERT_TRUE(RunUntil([&] { return Page() != nullptr; })) << "the page opens";
    EXPECT_TRUE(client_->Startup().IsNewPlayer()) << "while it is read";
    Page()->Close();
    ASSERT_TRUE(RunUntil([&] { return !client_->Startup().IsNewPlayer(); })) << "the page gone";
}

}  // namespace FileSampleNewPlayerPageTest
