#pragma once

namespace SessionHud {

// Draws the in-space session's heads-up display again, when there is a session (a
// dialog that covered it has gone); without one there is nothing to draw.
void Redraw();

}  // namespace SessionHud
