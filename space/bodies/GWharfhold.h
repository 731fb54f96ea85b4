#pragma once

#include "space/GCachedObj.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

class ClientWharfhold;
class SpaceSpriteSet;

// The trading station (or star base) of the shown system as a space object: one
// lit picture of the station's image, built once and kept, tinted red while the
// station's dock flag is set. Star bases are the large kind. It is named after its
// record. A missing image leaves it without a picture; without a record it is an
// ordinary station of radius 64.
class GWharfhold : public GCachedObj {
public:
    static constexpr float kLargeRadius = 128.0f;
    static constexpr float kRadius = 64.0f;
    // Opaque red 0.83, 0, 0: the light of a station whose dock is flagged.
    static uint32_t AlertColor();

    GWharfhold();
    ~GWharfhold() override = default;
    // Drawn as the plain object draws.
    bool AddDrawnKey(Brisk::PictureKey& key) const override { return typeid(*this) == typeid(GWharfhold) && AddPlainDrawnKey(key); }
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const override
    {
        if (typeid(*this) != typeid(GWharfhold))
            return false;
        AddPlainDrawnAreas(areas);
        return true;
    }

    // Links the record (null unlinks) and names the station after it.
    void SetPort(const ClientWharfhold* port);
    const ClientWharfhold* GetPort() const { return port_; }
    // A star base (the port type's top bit clear): the big dock image and radius.
    bool IsLarge() const;
    void BuildBitmap(SpaceSpriteSet* sprites);
    const Brisk::Bitmap* GetBuiltBitmap() const { return built_; }

    float GetRadius() const override { return IsLarge() ? kLargeRadius : kRadius; }

private:
    const ClientWharfhold* port_ = nullptr;
    Brisk::Bitmap* built_ = nullptr;
};
