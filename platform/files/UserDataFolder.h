#pragma once

#include <string>

namespace Platform {

// The program's folder for what it keeps of the user's own (the purchase form's
// remembered name and address): "kvclient" under $XDG_DATA_HOME, else under
// ~/.local/share. The folders on the way are made when missing, the program's own
// with mode 0700; it must be a real folder (not a link) of this user that no one else
// may write. An empty answer with `error` set when there is no such folder.
std::string UserDataFolder(std::string& error);

}  // namespace Platform
