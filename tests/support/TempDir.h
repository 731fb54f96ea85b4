#pragma once

#include <string>

namespace KvTest {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. With `enter` the process works inside it until then, for
// code that reads and writes files by relative name ("client.cfg", "data/...").
class TempDir {
public:
    explicit TempDir(bool enter = false);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previous_;
};

// Whole-file helpers for fixtures.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool PathExists(const std::string& path);

}  // namespace KvTest
