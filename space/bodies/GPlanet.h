#pragma once

#include "space/GCachedObj.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

class ClientPlanet;
class SpaceSpriteSet;

// A planet or moon of the shown star system as a space object: it builds one lit
// picture of itself from its texture (lit from the star's direction) at the size its
// mass gives, and keeps it, so that drawing it is one blit and the session can cache
// it with the system. It takes its name from the galaxy model. A missing texture or
// record leaves it without a picture; it still takes part in hit tests with its
// radius (24 without a record or a picture).
class GPlanet : public GCachedObj {
public:
    static constexpr float kRadiusWithoutRecord = 24.0f;

    GPlanet(int32_t planetType, int32_t planetIndex, int32_t moonIndex);
    ~GPlanet() override = default;
    // Drawn as the plain object draws.
    bool AddDrawnKey(Brisk::PictureKey& key) const override { return typeid(*this) == typeid(GPlanet) && AddPlainDrawnKey(key); }
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const override
    {
        if (typeid(*this) != typeid(GPlanet))
            return false;
        AddPlainDrawnAreas(areas);
        return true;
    }

    // Links the record (null unlinks) and names the body after it.
    void SetPlanet(const ClientPlanet* planet);
    const ClientPlanet* GetPlanet() const { return planet_; }
    // The texture kind (0-13 of the space sprite set), from the record's look.
    void SetPlanetType(int32_t planetType) { planetType_ = planetType; }
    int32_t GetPlanetType() const { return planetType_; }
    int32_t GetPlanetIndex() const { return planetIndex_; }
    int32_t GetMoonIndex() const { return moonIndex_; }

    // The picture's size from the record's mass; false (sizes untouched) without a record.
    bool GetDisplaySize(int32_t& width, int32_t& height) const;
    // Rebuilds the lit picture from the set's texture; with no texture (or no set, or
    // no record) the body is left without frames.
    void BuildBitmap(SpaceSpriteSet* sprites);
    const Brisk::Bitmap* GetBuiltBitmap() const { return built_; }

    float GetRadius() const override;

private:
    int32_t planetType_;
    const ClientPlanet* planet_ = nullptr;
    Brisk::Bitmap* built_ = nullptr;
    int32_t planetIndex_;
    int32_t moonIndex_;
};
