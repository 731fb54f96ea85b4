#pragma once

#include <string>

namespace KvTest {

// Reads the X clipboard with the real `xclip` program (UTF-8, as the X server hands
// it out) while this process's SDL answers the server's selection requests, as the
// owner of a selection must. False when xclip fails or takes more than 20 seconds.
bool ReadXClipboard(std::string& text);

}  // namespace KvTest
