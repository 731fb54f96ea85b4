#pragma once

#include "platform/files/RegularFile.h"
#include "tools/servers/ServerScript.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace KvTest {

// One of the run command's server scripts (tools/sample-galaxy/<name>), read and parsed
// as the local servers read it, after each placeholder of `replace` (first) is put in
// its value (second). A file that cannot be read or parsed fails the calling test and
// gives what was parsed.
inline TestServers::ServerScript ReadSampleScript(const std::string& name, const std::vector<std::pair<std::string, std::string>>& replace = {})
{
    std::string text;
    EXPECT_EQ(Platform::ReadRegularFile(KV_SOURCE_DIR "/tools/sample-galaxy/" + name, 1 << 20, text), Platform::FileRead::kRead) << name;
    for (const auto& [placeholder, value] : replace)
        for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
            text.replace(at, placeholder.size(), value);
    TestServers::ServerScript script;
    std::string error;
    EXPECT_TRUE(TestServers::ServerScript::Parse(text, script, error)) << name << ": " << error;
    return script;
}

}  // namespace KvTest
