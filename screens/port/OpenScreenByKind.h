#pragma once

#include <cstdint>

namespace PortScreenCommands {

// Opens the full-size screen of a window-command kind through the client's dispatcher,
// with a history step; answers false (and logs it) while no dispatcher is installed.
bool OpenScreenByKind(int32_t kind);

}  // namespace PortScreenCommands
