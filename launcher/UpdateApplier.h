#pragma once

#include <string>

#include "launcher/UpdateCommit.h"

class LauncherContext;

// Applies one received update file to the installation as one step: after it the
// installation is wholly the old one or wholly the new one, at the next version, even
// when the process is killed, the machine loses power or the disk fills on the way.
//
// Nothing is applied unless the whole file passes its check (UpdateFileIndex). Every
// record is then staged (UpdateStager): patches run the patch program, whole files
// are written, deletions noted, all beside their targets, with "version.dat" at the
// next version. A record that fails there (the patch program does not end with 0 or
// leaves no output, a file cannot be written) shows its message, forbids the client's
// start and posts quit; the staged files go and the answer is false. Once everything
// is staged and on the disk, the journal is saved and carried out (UpdateCommit), and
// the context's installed version is the new one.
//
// `name` is the update file's name as the server sent it; `path` where it lies.
bool ApplyUpdateFile(LauncherContext& context, const std::string& name, const std::string& path,
                     const UpdateStepHook& afterStep = {});
