/*
 * Keeps a small bitmap of one colony's surface and shows it as a window. A colony is drawn only
 * when its id, type, buildings or lost state differ from those last drawn, and each change of the
 * bitmap is followed by a rebuild of the sprite.
 */
#include "screens/holdings/HoldingsPictureWnd.h"

#include "engine/core/Geometry.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/colony/ClientColony.h"
#include "screens/colony/ColonyWnd.h"

// BitmapHolder is the first base, so heldBitmap is constructed before StretchWnd is given its
// address.
HoldingsPictureWnd::HoldingsPictureWnd(int32_t x, int32_t y, Images images, Sunlight sunlight)
    : BitmapHolder(kWidth, kHeight), StretchWnd(x, y, kWidth, kHeight, "", &heldBitmap), images_(std::move(images)),
      sunlight_(std::move(sunlight))
{
    heldBitmap.Fill(kEmptyFill);
    RebuildSprite();
}

HoldingsPictureWnd::~HoldingsPictureWnd() = default;

void HoldingsPictureWnd::ShowColony(ClientColony& colony)
{
    const int32_t id = colony.GetLocationKey();
    const int32_t type = colony.GetPlanetType();
    const uint32_t buildings = colony.Data().buildings;
    const bool lost = colony.Data().abandoned;
    if (id == shown_ && type == shownType_ && buildings == shownBuildings_ && lost == shownLost_)
        return;
    // The surface screen lays its layers out for the whole screen; drawn into the
    // small bitmap they keep their places, scaled.
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    ColonyWnd::Hooks hooks;
    hooks.sunlight = sunlight_;
    hooks.images = images_ ? images_() : nullptr;
    const ColonyWnd surface(&colony, 0, 0, layout.width, layout.height, std::move(hooks));
    surface.RenderInto(heldBitmap);
    shown_ = id;
    shownType_ = type;
    shownBuildings_ = buildings;
    shownLost_ = lost;
    Rebuild();
}

void HoldingsPictureWnd::ShowNothing()
{
    heldBitmap.Fill(kEmptyFill);
    // Resetting the remembered state makes the next ShowColony draw again, even for the colony
    // shown just before.
    shown_ = -1;
    shownType_ = -1;
    shownBuildings_ = 0;
    shownLost_ = false;
    Rebuild();
}

void HoldingsPictureWnd::Rebuild()
{
    SetSpriteRect(Brisk::Rect {0, 0, GetWidth(), GetHeight()});
    RebuildSprite();
    Redraw();
}
