#pragma once

#include <cstdint>

// The colours of the teams of a team battle (teams 1-15; any other number is a light
// grey), as COLORREF values (red in the low byte). Flag bit 1 darkens a colour to two
// thirds, else flag bit 0 to three quarters; with greyFlag the black team (5) shows a
// lighter grey so that it stays visible.
uint32_t TeamColor(int team, uint32_t flags, bool greyFlag);
