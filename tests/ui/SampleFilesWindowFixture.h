#pragma once

#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace UiTest {

// The shared real-window fixture for a screen that needs files of the sample
// installation (its border map): a test copies what it needs from the installation
// written once for the test program (KvTest::SampleInstallFolder) into its own fresh
// working folder; the installation itself is only read.
class SampleFilesWindowFixture : public WindowFixture {
protected:
    using WindowFixture::WindowFixture;

    static void SetUpTestSuite()
    {
        sample_ = KvTest::SampleInstallFolder();
        ASSERT_FALSE(sample_.empty()) << "the sample installation could not be written";
    }
    // Copies a file of the sample installation (a path relative to its folder) to the
    // same path under the working folder.
    static void CopySampleFile(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(sample_ / path, path);
    }

    static inline std::filesystem::path sample_;
};

}  // namespace UiTest
