#pragma once

#include "space/GCachedObj.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

class ClientStarSystem;
class SpaceSpriteSet;

// The star of the shown system as a space object, at the system's origin: one
// picture of its class's image at the size its mass gives, built once and kept (a
// star is not lit). It is named after its system. A missing image leaves it without
// a picture; the session forgets it as its shown star when it is destroyed.
class GStar : public GCachedObj {
public:
    // The smallest picture radius of any star.
    static constexpr float kSmallestRadius = 128.0f;

    explicit GStar(int32_t starClass);
    ~GStar() override = default;
    // Drawn as the plain object draws.
    bool AddDrawnKey(Brisk::PictureKey& key) const override { return typeid(*this) == typeid(GStar) && AddPlainDrawnKey(key); }
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const override
    {
        if (typeid(*this) != typeid(GStar))
            return false;
        AddPlainDrawnAreas(areas);
        return true;
    }

    // Links the system record (null unlinks) and names the star after it.
    void SetStarSystem(const ClientStarSystem* system);
    const ClientStarSystem* GetStarSystem() const { return system_; }
    int32_t GetStarClass() const { return starClass_; }
    void SetStarClass(int32_t starClass) { starClass_ = starClass; }

    // Both sides: twice the star's radius for its size and class, at least 256.
    void GetDisplaySize(int32_t& width, int32_t& height) const;
    void BuildBitmap(SpaceSpriteSet* sprites);
    const Brisk::Bitmap* GetBuiltBitmap() const { return built_; }


private:
    int32_t starClass_;
    const ClientStarSystem* system_ = nullptr;
    Brisk::Bitmap* built_ = nullptr;
};
