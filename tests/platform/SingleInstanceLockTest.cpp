#include <gtest/gtest.h>

#include <memory>

#include "platform/SingleInstanceLock.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SingleInstanceLockTest, OnlyTheFirstHolderIsTheFirstInstanceUntilItGoes)
{
    KvTest::TempDir runtime;
    KvTest::ScopedEnv folder("XDG_RUNTIME_DIR", runtime.Path());
    auto first = std::make_unique<Platform::SingleInstanceLock>("{test-instance}");
    EXPECT_TRUE(first->IsFirstInstance());
    EXPECT_EQ(first->LockPath(), runtime / "{test-instance}.lock");
    {
        Platform::SingleInstanceLock second("{test-instance}");
        EXPECT_FALSE(second.IsFirstInstance());
        Platform::SingleInstanceLock other("{another-program}");
        EXPECT_TRUE(other.IsFirstInstance());
    }
    first.reset();
    Platform::SingleInstanceLock after("{test-instance}");
    EXPECT_TRUE(after.IsFirstInstance()) << "the lock goes with its holder";
}

TEST(SingleInstanceLockTest, WithoutARuntimeFolderTheTemporaryFolderServesPerUser)
{
    KvTest::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    KvTest::TempDir temporary;
    KvTest::ScopedEnv folder("TMPDIR", temporary.Path());
    const std::string path = Platform::SingleInstanceLock::PathFor("{id}");
    EXPECT_EQ(path.rfind(temporary / "{id}-", 0), 0u) << path;
    Platform::SingleInstanceLock lock("{id}");
    EXPECT_TRUE(lock.IsFirstInstance());
    EXPECT_TRUE(KvTest::PathExists(path));
}

}  // namespace
