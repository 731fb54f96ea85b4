/*
 * Scales the image of a star's class once into a bitmap of its own and hands that over as the
 * object's frame. The class and system record decide the size when BuildBitmap runs, so changing
 * either needs another build to show.
 */
#include "space/bodies/GStar.h"

#include "engine/gfx/Bitmap.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/SpaceSpriteSet.h"

#include <algorithm>
#include <memory>

GStar::GStar(int32_t starClass)
    : starClass_(starClass)
{
    SetObjectKind(ObjectKind::Star);
    MutableState().typeName = "";
}

void GStar::SetStarSystem(const ClientStarSystem* system)
{
    system_ = system;
    MutableState().typeName = system ? system->GetName() : std::string();
}

void GStar::GetDisplaySize(int32_t& width, int32_t& height) const
{
    // Without a record the size counts as 1. The order of the arguments to max matters: a
    // comparison with NaN is false, so max returns its first argument, 128, and the cast never
    // sees NaN. A radius of 150.3 gives 300, the fraction cut off.
    const float radius = StarRadius(system_ ? system_->GetStarSize() : 1.0f, starClass_);
    // A radius that is not a number gives the smallest star.
    width = height = static_cast<int32_t>(2.0f * std::max(kSmallestRadius, radius));
}

void GStar::BuildBitmap(SpaceSpriteSet* sprites)
{
    ClearFrames();
    built_ = nullptr;
    Brisk::Bitmap* texture = sprites ? sprites->GetStarBitmap(starClass_) : nullptr;
    if (!texture || !texture->GetSurface())
        return;
    int32_t width = 0, height = 0;
    GetDisplaySize(width, height);
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    if (!bitmap->CreateSurface(width, height, Brisk::SurfaceOptions{.registerIt = true, .fillAndKey = true}))
        return;
    bitmap->Fill(0xFFFF00FFu);
    Brisk::Rect whole{0, 0, width, height};
    // The built picture keeps the star at its size: the texture keeps no scaled copy.
    texture->BlitStretchedOnce(whole, bitmap->GetSurface(), nullptr, true, 0xFF00FFu);
    bitmap->SavePixelBackup(true);
    built_ = bitmap.get();
    AddFrame(bitmap.release(), false);
}
