/*
 * Looks an image up by file name and, on a miss, loads it into system memory, sizes it with
 * ColonyPicture's scaling rule and stores the result, so later calls return the same bitmap.
 */
#include "screens/colony/ColonyImageCache.h"

#include "engine/gfx/Bitmap.h"
#include "screens/colony/ColonyPicture.h"

ColonyImageCache::ColonyImageCache(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth)
    , screenHeight_(screenHeight)
{
}

ColonyImageCache::~ColonyImageCache() = default;

Brisk::Bitmap* ColonyImageCache::Get(const std::string& name)
{
    if (auto found = images_.find(name); found != images_.end())
        return found->second.get();
    auto loaded = std::make_unique<Brisk::Bitmap>();
    if (loaded->Load(name, Brisk::LoadOptions {.systemMemory = true}) != Brisk::Bitmap::kLoaded || !loaded->GetSurface())
        return nullptr;
    int width = loaded->Width(), height = loaded->Height();
    ColonyPicture::ScaledImageSize(width, height, screenWidth_, screenHeight_, width, height);
    if (width != loaded->Width() || height != loaded->Height()) {
        std::unique_ptr<Brisk::Bitmap> resized = loaded->CreateResizedCopy(width, height, true);
        if (!resized || !resized->GetSurface())
            return nullptr;
        loaded = std::move(resized);
    }
    // Taken before the move empties loaded; the bitmap itself stays at the same address.
    Brisk::Bitmap* image = loaded.get();
    images_[name] = std::move(loaded);
    return image;
}

void ColonyImageCache::Clear()
{
    // Destroys the bitmaps, so pointers handed out by Get dangle after this.
    images_.clear();
}
