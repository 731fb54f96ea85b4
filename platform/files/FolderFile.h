#pragma once

#include <string>

namespace Platform {

// Whole files written into one fixed folder of the program's own (the holdings
// export, the purchase form's remembered address). The folder is made when missing
// (one level, owner-only) and must not be a link; the name must be one plain name (no
// "/", not empty, "." or ".."). The bytes first go to a fresh temporary file beside
// the target (owner read-write, created exclusively, no link followed), which is then
// put in place in one step: with `replace` it is renamed over whatever stood there,
// without it it takes the name only when the name is free (the answer is then false
// with EEXIST and nothing is changed). The target is at every moment either the old
// file or the whole new one; a failure leaves no temporary file behind. `error` holds
// the system's error number of a failure.
bool WriteFolderFile(const std::string& folder, const std::string& name, const std::string& bytes, bool replace, int& error);

}  // namespace Platform
