#pragma once

namespace Platform {

// The mouse pointer, over SDL: its capture while a button is held over a window, and
// moving it (its shape belongs to the window, `Window::SetPointerShape`). Each answers false where the system
// refuses or cannot (no video system, SDL's dummy driver, a platform without warping);
// a refusal is not an error, the game carries on with the pointer as it is.

// While captured, pointer events keep coming when the pointer leaves the window,
// with coordinates outside it (negative or past its size).
bool CapturePointer(bool capture);
// The pointer's position in the window that has it; false when no window has it.
bool GetPointerPosition(int& x, int& y);
// Moves the pointer by a distance inside the window that has it.
bool MovePointerBy(int dx, int dy);

}  // namespace Platform
