#pragma once

#include <string>

class LauncherContext;

// Applies one received update file to the installation, record by record in file
// order: a patch record runs the patch program on its target, a whole-file record
// writes the file (creating its folders), a delete record removes it; records of
// other operations are skipped.
//
// Nothing is applied unless the whole file passes its check (UpdateFileIndex). A
// patch counts only when the patch program ends with 0 and leaves a non-empty output;
// patched and whole files are written beside the target and renamed over it, so a
// target is either the old file or the whole new one. The first record that fails
// ends the update: its message is shown, the client's start forbidden and the quit
// message posted, and the answer is false. Deleting a file that is not there is no
// failure.
//
// `name` is the update file's name as the server sent it; `path` where it lies.
bool ApplyUpdateFile(LauncherContext& context, const std::string& name, const std::string& path);
