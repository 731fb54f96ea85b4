#pragma once

#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace UiTest {

// The shared real-window fixture for a screen that needs files of the sample
// installation (its border map): the installation is written once for the test
// suite, since writing it costs seconds, and a test copies what it needs into its own
// fresh working folder.
class SampleFilesWindowFixture : public WindowFixture {
protected:
    using WindowFixture::WindowFixture;

    static void SetUpTestSuite()
    {
        sample_ = new KvTest::TempDir(true);
        ASSERT_TRUE(KvTest::WriteSampleInstall());
    }
    static void TearDownTestSuite()
    {
        delete sample_;
        sample_ = nullptr;
    }
    // Copies a file of the sample installation (a path relative to its folder) to the
    // same path under the working folder.
    static void CopySampleFile(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(*sample_ / path, path);
    }

    static inline KvTest::TempDir* sample_ = nullptr;
};

}  // namespace UiTest
