/*
 * Holds the sprite list, fills it from the definition text or from a pack, and finds sprites by
 * index or name. Both loaders rebuild the list through Resize and then index the names. After a
 * pack is read, portraits are only marked as pending unless eager decoding is on, and At decodes
 * one when it is first asked for, so code that must not cause a decode uses sprites_ directly. The
 * registry also lists bitmaps as the BitmapRegistrar, so that their surfaces can be released and
 * recreated together.
 */
#include "engine/draw/SpriteRegistry.h"

#include "engine/core/ByteCursor.h"
#include "engine/core/FileUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteDefs.h"
#include "engine/draw/SpriteLoadClient.h"
#include "engine/draw/SpritePack.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/GraphicsHost.h"

#include "platform/files/RegularFileReader.h"
#include "platform/files/Path.h"

#include <algorithm>
#include <cstdio>

namespace Brisk {
namespace {

constexpr int kPortraitCount = 27;
bool g_eagerPortraits = false;
// A grid cuts at most this many frames from one image (a frame needs a pixel, and
// an image side is at most 65535): a damaged count line must not make millions.
constexpr int64_t kMostGridFrames = 65536;

// The number is padded with zeros to four digits: 7 gives Portrait0007.
std::string PortraitName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "Portrait%.4d", number);
    return name;
}

std::string PortraitPath(int number)
{
    return "Data/Portraits/" + PortraitName(number) + ".jpg";
}

void ReportProgress(float progress, bool pump)
{
    if (SpriteLoadClient* client = ServiceSlot<SpriteLoadClient>::Get()) {
        client->SetLoadingProgress(progress);
        if (pump)
            client->PumpMessage();
    }
}

}  // namespace

SpriteRegistry::SpriteRegistry()
{
    // Takes the slot only when it is free, so a second registry leaves the first one as registrar.
    if (!ServiceSlot<BitmapRegistrar>::Get())
        ServiceSlot<BitmapRegistrar>::Install(this);
}

SpriteRegistry::~SpriteRegistry()
{
    // The frames unregister their surfaces as they go, so the list must still be here.
    sprites_.clear();
    names_.clear();
    // What is still listed after the sprites are gone belongs to others and lives on, so its mark
    // is taken back.
    for (Bitmap* bitmap : surfaces_)
        bitmap->SetListed(false);
    ServiceSlot<BitmapRegistrar>::Remove(this);
}

std::string SpriteRegistry::DataPath(const std::string& name)
{
    std::string path = "data\\";
    path.append(name);
    return path;
}

// An index outside the list gives null, which carries the -1 of IndexOf through Find. Though
// const, the call can load an image file.
Sprite* SpriteRegistry::At(int32_t index) const
{
    if (index < 0 || size_t(index) >= sprites_.size())
        return nullptr;
    if (size_t(index) < portraits_.size() && portraits_[size_t(index)].state != PendingPortrait::kNone)
        DecodePortrait(index);
    return sprites_[size_t(index)].get();
}

// Replaces every sprite, even when the count stays the same, so sprite pointers taken before are
// dead afterwards.
void SpriteRegistry::Resize(int32_t count)
{
    names_.clear();
    sprites_.clear();
    portraits_.clear();
    count_ = std::max(count, 0);
    sprites_.reserve(size_t(count_));
    for (int32_t i = 0; i < count_; ++i)
        sprites_.push_back(std::make_unique<Sprite>(false));
}

int32_t SpriteRegistry::IndexOf(const std::string& name) const
{
    auto found = names_.find(name);
    if (found != names_.end())
        return found->second;
    // Finds a sprite whose name is not in the index. It reads sprites_ directly, so no portrait is
    // decoded for the comparison.
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i]->GetName() == name)
            return int32_t(i);
    if (missed_.size() < kMostMissedNames)
        missed_.insert(name);
    return -1;
}

std::vector<std::string> SpriteRegistry::MissedNames() const
{
    return {missed_.begin(), missed_.end()};
}

Sprite* SpriteRegistry::Find(const std::string& name) const
{
    return At(IndexOf(name));
}

// The target borrows the entry's frames and owns none of them, so they must outlive its use of
// them. An unknown name leaves the target as it was.
void SpriteRegistry::SetSprite(Sprite& target, const std::string& name) const
{
    const Sprite* entry = Find(name);
    if (!entry)
        return;
    target.ClearFrames();
    for (size_t i = 0; i < entry->FrameCount(); ++i)
        target.AddFrame(entry->GetFrame(int32_t(i)), false);
    if (target.GetName() != name)
        target.SetName(name);
    // Set last, so that ClearFrames above still runs with the flag that fits the old frames.
    target.SetFramesShared(true);
}

void SpriteRegistry::RestoreLostAll()
{
    for (const auto& sprite : sprites_)
        sprite->RestoreLostFrames();
}

void SpriteRegistry::RegisterBitmap(Bitmap* bitmap)
{
    if (!bitmap || surfacePlaces_.count(bitmap))
        return;
    // The map remembers the place in surfaces_, so that taking a bitmap off needs no search. Those
    // places must stay valid while other bitmaps come and go, as a linked list grants and a vector
    // does not.
    surfacePlaces_.emplace(bitmap, surfaces_.insert(surfaces_.end(), bitmap));
    bitmap->SetListed(true);
    ++surfaceCount_;
}

void SpriteRegistry::UnregisterBitmap(Bitmap* bitmap)
{
    auto place = surfacePlaces_.find(bitmap);
    if (place == surfacePlaces_.end())
        return;
    surfaces_.erase(place->second);
    surfacePlaces_.erase(place);
    bitmap->SetListed(false);
    --surfaceCount_;
}

void SpriteRegistry::ReleaseAllSurfaces()
{
    for (Bitmap* bitmap : surfaces_)
        bitmap->ReleaseSurface(false);
}

void SpriteRegistry::RecreateAllSurfaces()
{
    for (Bitmap* bitmap : surfaces_)
        bitmap->Recreate();
}

void SpriteRegistry::LoadDefs(const std::string& fileName, bool buildPack)
{
    std::string text;
    if (!ReadWholeFile(DataPath(fileName), text)) {
        ShowErrorMessage("Error", "Could not open sprites.def");
        return;
    }
    const double length = double(std::max<size_t>(text.size(), 1));
    Resize(count_ + SpriteDefFile::CountEntries(text));
    const std::vector<SpriteDef> defs = SpriteDefFile::Parse(text);
    for (size_t i = 0; i < defs.size() && i < sprites_.size(); ++i) {
        const SpriteDef& def = defs[i];
        Sprite& sprite = *sprites_[i];
        sprite.SetName(def.name);
        IndexName(def.name, int32_t(i));
        const int64_t total = std::min(def.FrameTotal(), kMostGridFrames);
        for (int64_t f = 0; f < total; ++f) {
            const SpriteDef::Frame& spec = def.frames[def.grid ? 0 : size_t(f)];
            // All cells of a grid share one path line, so progress is reported once for them. A
            // path line ending at byte 500 of 2000 gives 0.25 * 0.7 = 0.175.
            if (f == 0 || !def.grid)
                ReportProgress(float(double(spec.position) / length * 0.7), !buildPack);
            auto bitmap = std::make_unique<Bitmap>();
            bitmap->Load(DataPath(spec.path),
                LoadOptions { .systemMemory = def.memoryFlag == 0,
                    .keepPixelCopy = true,
                    .frameColumns = def.grid ? def.columns : 0,
                    .frameRows = def.grid ? def.rows : 0,
                    .frameIndex = int(f),
                    .compressCopy = true });
            bitmap->SetHotSpot(spec.hotX, spec.hotY);
            sprite.AddFrame(bitmap.release(), false);
        }
    }
    // Must come before WritePack, because the pack stores this flag.
    loaded_ = 1;
    if (buildPack)
        WritePack(nullptr);
}

bool SpriteRegistry::LoadPack(const char* fileName)
{
    ReportProgress(0.0f, true);
    const std::string name = fileName ? fileName : kPackName;
    // The pack is read through a small buffer, each picture's rows straight into its
    // surface: its 12 MB and more are not copied into memory whole first.
    Platform::RegularFileReader file;
    if (!OpenWholeFile(DataPath(name), file)) {
        Resize(0);
        loaded_ = 0;
        std::string text = "Could not open ";
        text.append(name);
        ShowErrorMessage("Error", text);
        return false;
    }
    std::string error;
    ByteCursor cursor(file);
    const bool read = SpritePack::Decode(cursor, *this, [&](int32_t index) {
        if (At(index)->GetName() == "BiodomeGroundDestruction")
            if (SpriteLoadClient* client = ServiceSlot<SpriteLoadClient>::Get())
                client->NoteBiodomeSpriteLoaded();
        // The entries fill the bar up to 0.6 and the portraits go on from there: index 50 of 200
        // reports 0.15.
        ReportProgress(float(index) / float(std::max(count_, 1)) * 0.6f, true);
    }, error);
    if (!read) {
        std::string text = name;
        text.append(" is damaged (").append(error).append("). Delete it and run the launcher to build it again.");
        ShowErrorMessage("Error", text);
        return false;
    }
    LoadPortraits();
    return true;
}

bool SpriteRegistry::WritePack(const char* fileName) const
{
    const std::string name = fileName ? fileName : kPackName;
    std::string image, error;
    // The image is complete in memory before the file is opened, so a failed encode leaves an
    // existing pack untouched.
    if (!SpritePack::Encode(*this, image, error)) {
        std::string text = "Could not write ";
        text.append(name).append(": ").append(error);
        ShowErrorMessage("Error", text);
        return false;
    }
    bool written = false;
    if (FILE* file = std::fopen(Platform::NativePath(DataPath(name)).c_str(), "wb")) {
        written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
        // fclose stands first so that the file is closed even after a short write; its result
        // counts because buffered bytes may fail only then.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        std::string text = "Could not write ";
        text.append(name);
        ShowErrorMessage("Error", text);
        return false;
    }
    return true;
}

void SpriteRegistry::LoadPortraits()
{
    for (int i = 0; i < kPortraitCount; ++i) {
        const int32_t index = IndexOf(PortraitName(i));
        if (index < 0)
            continue;
        // Runs parallel to sprites_ and stays empty until a portrait is found, which is why At
        // checks its size.
        if (portraits_.size() < sprites_.size())
            portraits_.resize(sprites_.size());
        const bool there = ImageFileIsThere(PortraitPath(i));
        portraits_[size_t(index)] = PendingPortrait{there ? PendingPortrait::kToDecode : PendingPortrait::kMissing, int8_t(i)};
        if (g_eagerPortraits)
            DecodePortrait(index);
        ReportProgress(float(i) / float(kPortraitCount) * 0.1f + 0.6f, true);
    }
}

// Read only by LoadPortraits, so it has to be set before the pack is loaded.
void SpriteRegistry::ForceEagerPortraits(bool on)
{
    g_eagerPortraits = on;
}

void SpriteRegistry::DecodePortrait(int32_t index) const
{
    const PendingPortrait portrait = portraits_[size_t(index)];
    // Cleared before the load, so that the portrait is decoded once even if At is asked for it
    // meanwhile.
    portraits_[size_t(index)] = PendingPortrait{};
    // A file found missing was reported then; its frame stays empty, as its load left it.
    auto bitmap = std::make_unique<Bitmap>();
    if (portrait.state == PendingPortrait::kToDecode)
        bitmap->Load(PortraitPath(portrait.number), LoadOptions { .systemMemory = true });
    sprites_[size_t(index)]->AddFrame(bitmap.release(), true);
}

}  // namespace Brisk
