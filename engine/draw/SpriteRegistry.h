#pragma once

#include "engine/gfx/BitmapRegistrar.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brisk {

class Bitmap;
class Sprite;

// The process-wide table of named sprites: every skin, icon, ship, effect and
// portrait the client shows by name is one registry sprite owning its frame bitmaps
// (with their hot spots). It is filled once at start-up, normally from the pack
// "sprites.bmm", or from the text file "sprites.def" while the client builds that
// pack. Other code never copies registry bitmaps: SetSprite gives a sprite the frames
// of an entry, shared and not owned, so such sprites must go before the registry.
//
// It also keeps the list of live display surfaces that asked to be registered, so the
// client can release and re-create every surface around a display change; a registry
// installs itself as the bitmaps' registrar when none is installed.
//
// The portraits' pictures (a JPEG each beside the pack) are decoded when their entry
// is first asked for, not with the pack: most are never shown in a session. Whether
// each file is there is checked with the pack, so a missing one is reported at the
// start as its load would report it; an entry asked for gets its picture (or the empty
// frame of a file that could not be read) after the frames the pack gave it, as if
// loaded at once.
//
// A missing "sprites.def" shows an error box and leaves the registry empty; an image
// that fails to load leaves an empty frame. A missing or damaged pack is refused with
// an error box and a false answer, leaving the registry empty.
class SpriteRegistry : public BitmapRegistrar {
public:
    static constexpr const char* kPackName = "sprites.bmm";

    SpriteRegistry();
    ~SpriteRegistry() override;
    SpriteRegistry(const SpriteRegistry&) = delete;
    SpriteRegistry& operator=(const SpriteRegistry&) = delete;

    // Reads the definitions file from the data folder; with `buildPack` no message
    // pumping happens and the pack is written at the end.
    void LoadDefs(const std::string& fileName, bool buildPack);
    // Reads the pack (null: "sprites.bmm") from the data folder, then notes the portraits.
    bool LoadPack(const char* fileName);
    // Writes the pack (null: "sprites.bmm") into the data folder; false, with an
    // error box, when a frame cannot be written or the file cannot be made.
    bool WritePack(const char* fileName) const;
    // Notes the portrait entries' pictures, to be decoded at their entry's first use.
    void LoadPortraits();
    // Tests: the portraits are decoded at once by LoadPortraits, as the plain load does.
    static void ForceEagerPortraits(bool on);

    // The index of the entry with that name, or -1 (the name is then noted as missed).
    int32_t IndexOf(const std::string& name) const;
    // The names asked for that had no entry, in name order (at most kMostMissedNames):
    // what a data set lacks that the windows shown so far wanted.
    static constexpr size_t kMostMissedNames = 256;
    std::vector<std::string> MissedNames() const;
    Sprite* Find(const std::string& name) const;
    Sprite* GetSprite(const char* name) const { return name ? Find(name) : nullptr; }
    // Gives the target the frames of the named entry, shared; an unknown name leaves
    // the target unchanged.
    void SetSprite(Sprite& target, const std::string& name) const;
    void ApplySprite(Sprite& target, const char* name) const
    {
        if (name)
            SetSprite(target, name);
    }
    // Empties the name index and makes `count` new entries.
    void Resize(int32_t count);
    void RestoreLostAll();

    void RegisterBitmap(Bitmap* bitmap) override;
    void UnregisterBitmap(Bitmap* bitmap) override;
    void ReleaseAllSurfaces();
    void RecreateAllSurfaces();
    uint64_t SurfaceCount() const { return surfaceCount_; }

    int32_t Count() const { return count_; }
    uint8_t Loaded() const { return loaded_; }
    void SetLoaded(uint8_t loaded) { loaded_ = loaded; }
    Sprite* At(int32_t index) const;
    // Maps a name to an entry; a later entry with the same name takes it over.
    void IndexName(const std::string& name, int32_t index) { names_[name] = index; }

    // The data folder prefix of every file the registry reads and writes.
    static std::string DataPath(const std::string& name);

private:
    // An entry's portrait picture not decoded yet.
    struct PendingPortrait {
        enum State : uint8_t { kNone, kToDecode, kMissing } state = kNone;
        int8_t number = 0;
    };
    // Adds the entry's portrait picture after the frames the pack gave it.
    void DecodePortrait(int32_t index) const;

    std::map<std::string, int32_t> names_;
    mutable std::vector<PendingPortrait> portraits_;  // by entry
    mutable std::set<std::string> missed_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    uint8_t loaded_ = 0;
    int32_t count_ = 0;
    std::list<Bitmap*> surfaces_;
    std::unordered_map<Bitmap*, std::list<Bitmap*>::iterator> surfacePlaces_;
    uint64_t surfaceCount_ = 0;
};

}  // namespace Brisk
