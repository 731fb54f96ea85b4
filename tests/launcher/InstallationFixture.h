#pragma once

#include <cstdint>
#include <string>

#include "tests/support/TempDir.h"

namespace KvTest {

// A launcher's folder: "client.cfg" pointing at a local login server, "version.dat",
// and a stand-in client that notes each start ("started.txt": the argument count
// and the arguments) and, given "-cook", writes the sprite pack.
class Installation {
public:
    Installation(uint16_t port, const std::string& version);

    const std::string& Folder() const { return dir_.Path(); }
    std::string operator/(const std::string& name) const { return dir_ / name; }
    // What the stand-in client noted, empty when it never ran.
    std::string ClientStarts() const;

private:
    TempDir dir_;
};

}  // namespace KvTest
