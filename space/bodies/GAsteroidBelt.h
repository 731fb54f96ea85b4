#pragma once

#include "space/GObj.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PacketReader;
struct AsteroidBeltRecord;

// An asteroid belt of a star system: a ring of up to 1024 equal cells around a
// centre, each occupied by asteroids or empty. It draws a scatter of asteroid sprites
// over the occupied cells, the same every frame because it is regenerated from a
// seed, and answers hit tests cell by cell, so ships pass through the gaps. The
// session chains the belts of a system through the next-belt link.
//
// A belt description whose cell count lies outside 1..1024, or whose radius, width
// or centre is not a finite number, is refused whole and leaves the belt as it was.
// A belt with no cells hits nothing, finds its gap at the origin and draws nothing.
class GAsteroidBelt final : public GObj {
public:
    static constexpr int kMaxCells = 1024;
    static constexpr int kMaxAsteroids = 1024;
    static constexpr int32_t kObjectType = 16;
    static constexpr int32_t kDrawDepth = 1013;
    // Asteroids per square world unit of ring area.
    static constexpr float kAsteroidDensity = 0.002f;
    // Rings wider than this (radius) are drawn with the large asteroids.
    static constexpr float kLargeBeltRadius = 700.0f;
    static constexpr const char* kLargeSprite = "LargeAsteroids";
    static constexpr const char* kSmallSprite = "SmallAsteroids";
    // The bytes of the smallest belt message: a count, one cell and five values.
    static constexpr size_t kMinimumMessageSize = 25;

    GAsteroidBelt();
    ~GAsteroidBelt() override = default;

    void Init() override;
    // Reads a belt message body (count, cells, radius, width, x, y, id) and configures
    // the ring; false, with the belt unchanged, for a short message or a refused one.
    bool ReadFromPacket(PacketReader& packet);
    // The same from a star system's belt description.
    bool ConfigureFromRecord(const AsteroidBeltRecord& record);
    // Takes the cell values (non-zero is occupied); false for a count outside 1..1024.
    bool SetCells(const uint8_t* cells, size_t count);
    // Radius, width and centre, the asteroid count and the sprite kind.
    void Configure(float radius, float width, const Brisk::Vector2& centre);

    // --- drawing
    void DrawToScreen() override;
    void DrawTo(Platform::Surface* target) override;
    // The same pixels and areas as DrawTo, every place of the scatter moved to and
    // drawn in turn: the reference the drawing that leaves out what the clip does not
    // reach is compared with.
    void DrawToPlain(Platform::Surface* target);
    // Each asteroid the last drawing placed, inside its clip: the ring reaches far past
    // the belt's own rectangle, and a box around its asteroids would hold mostly gaps.
    // Known once drawn only: false when asked ahead.
    bool AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const override;
    // The ring's scatter, its pictures and the sprite's place, tint and light.
    bool AddDrawnKey(Brisk::PictureKey& key) const override;
    bool UsesRadiusHitBox() const override { return true; }

    // --- geometry and hit tests
    // The outer radius.
    float GetRadius() const override { return beltRadius_ + halfWidth_; }
    float GetInnerRadius() const { return beltRadius_ - halfWidth_; }
    float GetBeltRadius() const { return beltRadius_; }
    float GetRingWidth() const { return width_; }
    bool CircleOverlaps(const float& x, const float& y, const float& r, float* depth) const override;
    // The element's screen hit test stays reachable beside the ring's.
    using GObj::HitTest;
    // Whether the circle touches an occupied cell. The hit nearest to `reference`
    // (the circle's centre when null) decides the contact point: the belt's centre
    // for a cell inside a run of asteroids, the cell's centre for one at a run's end.
    bool HitTest(float x, float y, float r, float* outX, float* outY, const Brisk::Vector2* reference) const;
    // A point in a gap of more than five empty cells, preferring gaps near (x, y) and
    // wide ones with some chance; a random cell's centre when there is no such gap.
    Brisk::Vector2 FindGap(float x, float y) const;
    bool IsWithinRadius(float x, float y) const;
    // The cell value; 0 outside the ring. With hideEdges a cell next to an empty one reads 0.
    int GetCell(int index, bool hideEdges) const;
    bool IsEdgeCell(int index) const;
    Brisk::Vector2 CellCentre(int index) const;

    // --- fields
    int32_t GetCellCount() const { return cellCount_; }
    int32_t GetAsteroidCount() const { return asteroidCount_; }
    float GetCellAngle() const { return cellAngle_; }
    int32_t GetSizeClass() const { return sizeClass_; }
    void SetSizeClass(int32_t sizeClass) { sizeClass_ = sizeClass; }
    int32_t GetBeltId() const { return beltId_; }
    int32_t GetSeedOffset() const { return seedOffset_; }
    void SetSeedOffset(int32_t offset) { seedOffset_ = offset; }
    GAsteroidBelt* GetNextBelt() const { return nextBelt_; }
    void SetNextBelt(GAsteroidBelt* next) { nextBelt_ = next; }
    // Sets the belt radius of this belt and of every belt chained after it.
    void SetRadiusAlongChain(float radius);

private:
    int WrapIndex(int64_t index) const;
    // The seed of the scatter: the seed offset plus the shown system's id, 1 without one.
    uint32_t ScatterSeed() const;
    // The seeded scatter is the same every frame: its random draws and their sines
    // are worked out once per layout and kept, in the order they are drawn.
    struct ScatterPlace {
        uint32_t number = 0;   // picks the frame
        float across = 0.0f;   // 1 - b^2: where across the ring, as a share of the room
        float alongX = 0.0f;   // the cell's point on the ring's middle line
        float alongY = 0.0f;
        float cosPhi = 0.0f;   // the direction away from that line
        float sinPhi = 0.0f;
    };
    struct ScatterKey {
        uint32_t seed = 0;
        int32_t asteroids = 0;
        int32_t cells = 0;
        float radius = 0.0f;
        uint64_t cellsVersion = 0;
        bool operator==(const ScatterKey&) const = default;
    };
    void BuildScatter(const ScatterKey& key);
    // DrawTo and DrawToPlain: the ring's checks, then the scatter's places.
    void DrawScatter(Platform::Surface* target, bool plain);
    void DrawEveryPlace(Platform::Surface* target, float zoom, int32_t halfSizeX, int32_t halfSizeY);

    std::array<uint8_t, kMaxCells> cells_{};
    float beltRadius_ = 0.0f;
    int32_t cellCount_ = 0;
    float width_ = 0.0f;
    int32_t asteroidCount_ = 0;
    float cellAngle_ = 0.0f;
    float halfWidth_ = 0.0f;
    int32_t seedOffset_ = -1;
    int32_t beltId_ = -1;
    int32_t sizeClass_ = -1;
    GAsteroidBelt* nextBelt_ = nullptr;
    uint64_t cellsVersion_ = 0;
    std::vector<ScatterPlace> scatter_;
    ScatterKey scatterKey_;
    bool hasScatter_ = false;
    std::vector<Brisk::Rect> drawnAreas_;
    // The frames' sizes at the last drawing's zoom (DrawTo), kept to reuse the memory.
    struct FrameSize {
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        int32_t drawnWidth = 0;
        int32_t drawnHeight = 0;
    };
    std::vector<FrameSize> frameSizes_;
};
