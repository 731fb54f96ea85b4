#pragma once

#include <array>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}

// The large lit pictures of the space view: ship hulls, planet and moon textures,
// stars, the two kinds of trading station, missiles, mines and the parts of turrets and
// aliens. They do not come from the sprite definitions but from image files in the data
// folder, each with a colour layer and, except stars, companion normal, specular and
// luminance layers that make its light map. The client keeps one set and the space
// objects take their bitmaps from it. Each picture is decoded when it is first asked
// for (the log-in window shows none of them); behind the loading screen the set only
// checks that every picture's files are there.
//
// A missing colour file leaves its bitmap without pixels (it draws nothing); a missing
// companion layer is reported by the bitmap layer ("Norm file [...] is missing, code
// N" and the like) and the picture is drawn unlit. A file found missing by the check
// is reported then, exactly as its load reports it, and left out of every later load
// of the picture; a file there but damaged is reported when the picture is decoded.
// Values outside a group give the group's default picture name where a name is asked
// for; getters answer null for planet types, star classes and turret parts that have
// no slot.
class SpaceSpriteSet {
public:
    static constexpr int kSlots = 59;
    static constexpr int kHullTypes = 16;
    static constexpr int kPlanetTypes = 14;
    static constexpr int kStarClasses = 9;
    // The steps of a full load: 16 ships, 14 planets, 9 stars, 2 stations, 5 for
    // missiles and mines, 10 turret parts.
    static constexpr int kLoadSteps = 56;

    SpaceSpriteSet();
    ~SpaceSpriteSet();
    SpaceSpriteSet(const SpaceSpriteSet&) = delete;
    SpaceSpriteSet& operator=(const SpaceSpriteSet&) = delete;

    // Checks the files of ships, planets, stars, stations, missiles and mines, then
    // turret parts, raising the loading progress from 0.8 to 1.0 and pumping one
    // message after each step, then tells the client that loading has finished.
    void LoadAll();

    // A hull picture loaded afresh for the caller, who owns it (a ship may repaint its
    // copy): the four layers and the hull's first paint mask.
    std::unique_ptr<Brisk::Bitmap> GetShipBitmap(int hullType) const;
    // The set's own bitmaps, decoded at the first call: the callers must not delete
    // them. Null for a value with no slot.
    Brisk::Bitmap* GetPlanetBitmap(int planetType) const;
    Brisk::Bitmap* GetStarBitmap(int starClass) const;
    Brisk::Bitmap* GetPortBitmap(bool large) const;
    // 1 the nuke, 2 the surface missile, any other kind the missile.
    Brisk::Bitmap* GetMissileBitmap(int kind) const;
    // Below 1 the plain mine, 1 to 4 the super mines, null above.
    Brisk::Bitmap* GetMineBitmap(int level) const;
    // Part codes 0-2 and 4-10; 3 and any other code give null.
    Brisk::Bitmap* GetTurretBitmap(int partCode) const;

    static const char* GetShipImageName(int hullType);
    static const char* GetPlanetTextureName(int planetType);
    static const char* GetStarImageName(int starClass);
    // The planet types with light maps of their own (0, 1 and 5) answer false; the
    // others are lit by the client's light map with their light factor.
    static bool PlanetUsesGlobalLight(int planetType);
    static float PlanetLightFactor(int planetType);

private:
    struct ImageFiles;

    // The files of a slot's picture as the game names them.
    static ImageFiles SlotFiles(int slot);
    // Notes the slot's files, those found missing reported and left out.
    void CheckFiles(int slot) const;
    ImageFiles FilesOf(int slot) const;
    Brisk::Bitmap* Picture(int slot) const;
    void LoadSlot(int slot) const;
    static void LoadLayers(Brisk::Bitmap& bitmap, const ImageFiles& files);
    void AdvanceLoadProgress();

    // Decoded on first use, from const getters: the set stands for every picture.
    mutable std::array<std::unique_ptr<Brisk::Bitmap>, kSlots> slots_;
    mutable std::array<std::unique_ptr<ImageFiles>, kSlots> checkedFiles_;
    int loadSteps_ = 0;
};
