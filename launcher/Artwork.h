#pragma once

namespace Platform {
class Surface;
}

// The picture across the update dialog: a planet and its moon over a field of
// stars, with the game's name. It is drawn by the program itself, the same on every
// run, so the launcher needs no picture file beside it. Without a usable title font
// the picture is drawn without its title.
void PaintArtwork(Platform::Surface& picture);
