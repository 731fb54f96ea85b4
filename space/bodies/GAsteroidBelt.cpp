/*
 * Keeps a ring of equal angular cells, each filled or empty, and uses it to test circles against
 * the belt, to find a gap to steer through and to draw asteroids over the filled part. Cells come
 * from a packet or a record, and Configure then derives the cell angle, asteroid count and sprite
 * from them. Drawing goes through DrawScatter, which rebuilds the kept scatter only when its key
 * differs and records the areas it wrote. Those areas and the drawn key are what a caller needs to
 * redraw only what changed.
 */
#include "space/bodies/GAsteroidBelt.h"

#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/draw/PictureKey.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "game/galaxy/AsteroidBeltRecord.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/ObjectSurroundings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>
#include <vector>

namespace {

constexpr float kBeltPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The nearest-hit search starts this far away.
constexpr float kNoHitDistance = 10000.0f;
// A gap must be longer than this many empty cells to be worth steering for.
constexpr int kShortestGap = 5;
// Gaps longer than this many cells score no higher for their length.
constexpr int kLongestGapBonus = 25;

bool AllFinite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

int32_t RoundToInt(float value)
{
    return static_cast<int32_t>(Brisk::RoundHalfAway(value));
}

}  // namespace

GAsteroidBelt::GAsteroidBelt()
    : GObj(true)
{
    SetObjectKind(ObjectKind::AsteroidBelt);
    GAsteroidBelt::Init();
}

// The cell version goes up instead of back to a start value, so a scatter built from the earlier
// cells cannot match the new key. A size class of -1 leaves the choice to the next Configure.
void GAsteroidBelt::Init()
{
    GObj::Init();
    cells_.fill(0);
    ++cellsVersion_;
    MutableState().objectType = kObjectType;
    sizeClass_ = -1;
    beltId_ = -1;
    beltRadius_ = 0.0f;
    cellCount_ = 0;
    width_ = 0.0f;
    asteroidCount_ = 0;
    cellAngle_ = 0.0f;
    halfWidth_ = 0.0f;
    seedOffset_ = -1;
    SetZ(kDrawDepth, false);
    nextBelt_ = nullptr;
}

// Cells are stored as 0 or 1, which lets IsEdgeCell compare neighbours directly. The cell angle is
// not updated here, so Configure has to follow whenever the count changes.
bool GAsteroidBelt::SetCells(const uint8_t* cells, size_t count)
{
    // An empty ring would divide by its count; a longer one does not fit.
    if (cells == nullptr || count < 1 || count > static_cast<size_t>(kMaxCells))
        return false;
    cells_.fill(0);
    for (size_t i = 0; i < count; ++i)
        cells_[i] = cells[i] != 0 ? 1 : 0;
    cellCount_ = static_cast<int32_t>(count);
    ++cellsVersion_;
    return true;
}

// Reads the cell count, the cells, radius, width, centre and id, in that order. The belt is
// changed only after every value has been read and checked, so a refused packet leaves it as it
// was.
bool GAsteroidBelt::ReadFromPacket(PacketReader& packet)
{
    uint32_t count = 0;
    if (!packet.ReadU32(count))
        return false;
    // The count is held against the bytes left before any cell is read, so a false count cannot
    // ask for more than the packet holds.
    if (count < 1 || count > static_cast<uint32_t>(kMaxCells) || count > packet.Remaining()) {
        packet.MarkFailed();
        return false;
    }
    std::vector<uint8_t> cells;
    packet.ReadByteVector(cells, count);
    float radius = 0.0f, width = 0.0f, x = 0.0f, y = 0.0f;
    uint32_t id = 0;
    packet.ReadFloat(radius);
    packet.ReadFloat(width);
    packet.ReadFloat(x);
    packet.ReadFloat(y);
    packet.ReadU32(id);
    // The results of the reads above are not looked at one by one; this single check covers them
    // all.
    if (packet.Failed())
        return false;
    if (!AllFinite(radius, width, x, y)) {
        packet.MarkFailed();
        return false;
    }
    // Cells go in before Configure, which divides the full turn by their count. The count was
    // checked above, so the result needs no test.
    SetCells(cells.data(), cells.size());
    beltId_ = static_cast<int32_t>(id);
    Configure(radius, width, Brisk::Vector2(x, y));
    return true;
}

bool GAsteroidBelt::ConfigureFromRecord(const AsteroidBeltRecord& record)
{
    if (record.cells.empty() || record.cells.size() > static_cast<size_t>(kMaxCells)
        || !AllFinite(record.radius, record.width, record.x, record.y))
        return false;
    SetCells(record.cells.data(), record.cells.size());
    beltId_ = static_cast<int32_t>(record.id);
    Configure(record.radius, record.width, Brisk::Vector2(record.x, record.y));
    return true;
}

// Derives everything that depends on the ring's size; cellCount_ must already be set.
void GAsteroidBelt::Configure(float radius, float width, const Brisk::Vector2& centre)
{
    beltRadius_ = radius;
    width_ = width;
    halfWidth_ = width * 0.5f;
    SetPositionVector(centre);
    cellAngle_ = cellCount_ > 0 ? kTwoPi / static_cast<float>(cellCount_) : 0.0f;

    const float outer = halfWidth_ + radius;
    const float inner = radius - halfWidth_;
    // Area of the ring times the density. With radius 1000 and width 200 the edges are 1100 and
    // 900, so the area is pi * (1210000 - 810000), about 1256637.
    float count = (outer * outer * kBeltPi - inner * inner * kBeltPi) * kAsteroidDensity;
    // A ring of negative or unmeasurable area has no asteroids; the cap applies
    // before the conversion, so no width converts out of the int range.
    if (!(count > 0.0f))
        count = 0.0f;
    asteroidCount_ = static_cast<int32_t>(std::min(count, static_cast<float>(kMaxAsteroids)));

    // Chosen once and kept until Init: a later Configure with another radius keeps the same class
    // and sprite.
    if (sizeClass_ == -1)
        sizeClass_ = radius > kLargeBeltRadius ? 1 : 0;
    if (sizeClass_ == 1) {
        SetSpriteName(kLargeSprite);
    } else {
        SetSpriteName(kSmallSprite);
        // The smaller class gets half as many asteroids again, rounded down (101 becomes 151).
        // This comes after the cap, so the count may exceed kMaxAsteroids.
        asteroidCount_ = asteroidCount_ * 3 / 2;
    }
}

// Brings an index from either side into the ring: with 60 cells, -1 becomes 59 and 60 becomes 0.
// The second remainder is needed because C++ gives a negative one for a negative index. The ring
// must have at least one cell.
int GAsteroidBelt::WrapIndex(int64_t index) const
{
    const int64_t n = cellCount_;
    return static_cast<int>(((index % n) + n) % n);
}

// With hideEdges, a filled cell beside an empty one reads as empty, which makes each filled
// stretch one cell shorter at both ends.
int GAsteroidBelt::GetCell(int index, bool hideEdges) const
{
    if (index < 0 || index >= cellCount_)
        return 0;
    if (hideEdges && cells_[static_cast<size_t>(index)] != 0 && IsEdgeCell(index))
        return 0;
    return cells_[static_cast<size_t>(index)];
}

// True when either neighbour differs, for filled and empty cells alike. The ring closes on itself,
// so cell 0 is compared with the last one; a ring of one cell has no edge.
bool GAsteroidBelt::IsEdgeCell(int index) const
{
    if (index < 0 || index >= cellCount_)
        return false;
    const uint8_t cell = cells_[static_cast<size_t>(index)];
    return cells_[static_cast<size_t>(WrapIndex(int64_t{index} - 1))] != cell
        || cells_[static_cast<size_t>(WrapIndex(int64_t{index} + 1))] != cell;
}

// Angle zero points to negative y and grows toward positive x. Of 4 cells, cell 0 has its centre
// at an eighth of a turn, about (0.707, -0.707) times the radius. HitTest and BuildScatter count
// angles the same way.
Brisk::Vector2 GAsteroidBelt::CellCentre(int index) const
{
    const float angle = cellCount_ > 0 ? (static_cast<float>(index) + 0.5f) / static_cast<float>(cellCount_) * kTwoPi : 0.0f;
    return GetPosition() + Brisk::Vector2(std::sin(angle), -std::cos(angle)) * beltRadius_;
}

bool GAsteroidBelt::IsWithinRadius(float x, float y) const
{
    return (Brisk::Vector2(x, y) - GetPosition()).Length() < GetRadius();
}

// Rejects circles that miss the ring by distance, then tries only the cells within the angle the
// circle spans. Among the cells it touches, the one nearest to the reference point (the circle's
// own centre by default) gives the contact.
bool GAsteroidBelt::HitTest(float x, float y, float r, float* outX, float* outY, const Brisk::Vector2* reference) const
{
    if (cellCount_ < 1)
        return false;
    const Brisk::Vector2 point(x, y);
    const Brisk::Vector2 ref = reference ? *reference : point;
    const Brisk::Vector2 centre = GetPosition();
    const Brisk::Vector2 offset = point - centre;
    const float d = offset.Length();
    // Written so that a point that is not a number misses.
    if (!(GetRadius() > d - r) || !(d > GetInnerRadius() - r))
        return false;

    // atan2 measures from positive x, while cells start at negative y, hence the added quarter
    // turn. A point straight above the centre gives -pi/2 and ends at 0, in the first cell.
    float a = std::atan2(offset.y, offset.x) + kBeltPi * 0.5f;
    if (a < 0.0f)
        a += kTwoPi;
    if (a >= kTwoPi)
        a -= kTwoPi;
    // A circle that reaches the centre spans half the ring at most; the sine is kept
    // within its domain so the span is always a number.
    const float ratio = d > 0.0f ? std::clamp(r / d, -1.0f, 1.0f) : 1.0f;
    const float alpha = std::asin(ratio);
    if (!std::isfinite(a) || !std::isfinite(alpha))
        return false;

    // Widened by a few cells on both sides to make up for truncation. With 100 cells, a = 0.1 and
    // alpha = 0.2, first is -1 and last is 8, so the loop runs from -3 to 7 and WrapIndex turns -3
    // into 97.
    const int64_t first = static_cast<int64_t>(static_cast<float>(cellCount_) * (a - alpha) / kTwoPi);
    const int64_t last = static_cast<int64_t>(2.0f * alpha / cellAngle_) + first + 3;
    // Distance from the middle to the corner of a square as wide as the belt: a half width of 100
    // reaches about 141.
    const float innerReach = std::sqrt(2.0f * halfWidth_ * halfWidth_);
    float best = kNoHitDistance;
    bool hit = false;
    Brisk::Vector2 contact;
    for (int64_t i = first - 2; i < last; ++i) {
        const int index = WrapIndex(i);
        if (cells_[static_cast<size_t>(index)] == 0)
            continue;
        const Brisk::Vector2 c = CellCentre(index);
        const float d1 = (c - point).Length();
        const float d2 = (c - ref).Length();
        // A cell with filled neighbours reports the belt's centre as the contact, an edge cell its
        // own centre. Edge cells also have the shorter reach, and at equal distance an edge cell
        // replaces the earlier find.
        if (!IsEdgeCell(index)) {
            if (d2 < best && d1 - r < innerReach) {
                best = d2;
                hit = true;
                contact = centre;
            }
        } else if (d1 < halfWidth_ + r && !(d2 > best)) {
            best = d2;
            hit = true;
            contact = c;
        }
    }
    // On a miss the caller's values are left untouched.
    if (hit) {
        if (outX)
            *outX = contact.x;
        if (outY)
            *outY = contact.y;
    }
    return hit;
}

bool GAsteroidBelt::CircleOverlaps(const float& x, const float& y, const float& r, float* depth) const
{
    if (!HitTest(x, y, r, nullptr, nullptr, nullptr))
        return false;
    // A fixed value that goes with a hit, not a measured overlap.
    if (depth)
        *depth = -0.01f;
    return true;
}

// Walks the ring once from a random cell and scores each gap on reaching the filled cell that ends
// it. When no gap qualifies, the result is the centre of the random starting cell, filled or not.
Brisk::Vector2 GAsteroidBelt::FindGap(float x, float y) const
{
    if (cellCount_ < 1)
        return Brisk::Vector2(0.0f, 0.0f);
    Brisk::CRand& rand = Brisk::SharedCRand();
    const int start = rand.Next() % cellCount_;
    int best = start;
    int bestScore = -10000;
    int run = 0;
    const Brisk::Vector2 point(x, y);
    for (int step = 0; step < cellCount_; ++step) {
        const int index = WrapIndex(int64_t{start} + step);
        if (cells_[static_cast<size_t>(index)] == 0) {
            ++run;
            continue;
        }
        if (run > kShortestGap) {
            // Steps back half the run from the cell that ended it: a run of 10 ending at cell 30
            // covers 20 to 29 and gives 25.
            const int middle = WrapIndex(int64_t{index} - run / 2);
            // Costs one point per 100 units of distance, so a gap 5000 away loses 50.
            const float nearness = (CellCentre(middle) - point).Length() / 10000.0f * -100.0f;
            // A far or unmeasurable point only costs the gap its nearness bonus.
            const int nearnessScore = std::isfinite(nearness) ? static_cast<int>(std::max(nearness, -1.0e6f)) : 0;
            // The random part, 0 to 31, can outweigh up to 3100 units of distance, so repeated
            // calls from one point may choose different gaps.
            const int score = (rand.Next() & 31) + nearnessScore + std::min(run, kLongestGapBonus);
            if (score > bestScore) {
                bestScore = score;
                best = middle;
            }
        }
        run = 0;
    }
    return CellCentre(best);
}

// Sets the radius alone; counts, sprites and centres stay. Each belt's scatter is rebuilt at its
// next drawing that gets as far as the key, as the radius is part of it.
void GAsteroidBelt::SetRadiusAlongChain(float radius)
{
    // A chain that loops back is walked once.
    for (GAsteroidBelt* belt = this; belt != nullptr; belt = belt->nextBelt_) {
        belt->beltRadius_ = radius;
        if (belt->nextBelt_ == this)
            break;
    }
}

// The same system and offset give the same seed, and so the same scatter at every rebuild. The sum
// is unsigned and wraps: offset -1 with system 5 gives 4.
uint32_t GAsteroidBelt::ScatterSeed() const
{
    const ObjectSurroundings* session = Roles().surroundings;
    const ClientStarSystem* system = session ? session->ShownStarSystem() : nullptr;
    if (!system)
        return 1u;
    return static_cast<uint32_t>(seedOffset_) + static_cast<uint32_t>(system->GetId());
}

void GAsteroidBelt::DrawToScreen()
{
    DrawTo(Brisk::GetBackSurface());
}

bool GAsteroidBelt::AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool ahead) const
{
    // The areas are known only once DrawScatter has run, so a question asked ahead of the drawing
    // is refused.
    if (ahead)
        return false;
    areas.insert(areas.end(), drawnAreas_.begin(), drawnAreas_.end());
    return true;
}

bool GAsteroidBelt::AddDrawnKey(Brisk::PictureKey& key) const
{
    // A derived class may draw something this key does not describe, so only the exact type
    // answers.
    if (typeid(*this) != typeid(GAsteroidBelt) || IsCloaked(*this))
        return false;
    key.Add(State().session != nullptr);
    key.AddSigned(asteroidCount_);
    key.AddSigned(cellCount_);
    key.AddFloat(beltRadius_);
    key.AddFloat(width_);
    key.AddFloat(halfWidth_);
    key.Add(ScatterSeed());
    key.Add(cellsVersion_);
    // Each asteroid picks one of the frames.
    for (size_t frame = 0; frame < FrameCount(); ++frame)
        AddBitmapKey(GetFrame(static_cast<int32_t>(frame)), key);
    AddPictureKey(key);
    return true;
}

void GAsteroidBelt::DrawTo(Platform::Surface* target)
{
    DrawScatter(target, false);
}

void GAsteroidBelt::DrawToPlain(Platform::Surface* target)
{
    DrawScatter(target, true);
}

// Places are kept relative to the belt's centre and unscaled, so panning and zooming reuse them;
// zoom and screen position are applied here.
void GAsteroidBelt::DrawScatter(Platform::Surface* target, bool plain)
{
    // Cleared before the early returns, so a drawing that shows nothing does not leave the
    // previous one's areas behind.
    drawnAreas_.clear();
    if (State().session == nullptr || FrameCount() == 0 || asteroidCount_ < 1 || cellCount_ < 1 || IsHidden())
        return;
    const float zoom = GetScale();
    const Brisk::Rect& clip = GetClipRect();
    const int32_t screenX = DrawListElement::GetX();
    const int32_t screenY = DrawListElement::GetY();
    const int32_t extent = RoundToInt(GetRadius() * zoom);
    const Brisk::Rect box{screenX, screenY, screenX + 2 * extent, screenY + 2 * extent};
    if (!Brisk::RectsOverlap(box, clip))
        return;
    // Nothing to draw while the whole view lies inside the ring's hole.
    const float holeRadius = (GetRadius() - width_) * zoom;
    const float centreX = static_cast<float>(screenX + extent);
    const float centreY = static_cast<float>(screenY + extent);
    const float corners[4][2] = {{static_cast<float>(clip.left), static_cast<float>(clip.top)},
                                 {static_cast<float>(clip.right), static_cast<float>(clip.top)},
                                 {static_cast<float>(clip.left), static_cast<float>(clip.bottom)},
                                 {static_cast<float>(clip.right), static_cast<float>(clip.bottom)}};
    // A circle is convex: if all four corners of the clip lie in the hole, so does the whole clip.
    // One corner outside is enough to go on.
    bool cornerOutside = false;
    for (const auto& corner : corners)
        cornerOutside = cornerOutside || std::hypot(corner[0] - centreX, corner[1] - centreY) > holeRadius;
    if (!cornerOutside)
        return;

    // Width and zoom are left out because they are applied at each drawing, not stored in the
    // places.
    const ScatterKey key{.seed = ScatterSeed(), .asteroids = asteroidCount_, .cells = cellCount_, .radius = beltRadius_, .cellsVersion = cellsVersion_};
    if (!hasScatter_ || !(key == scatterKey_))
        BuildScatter(key);
    // Taken before the loops, so every place is shifted by the same amount whichever frame is set
    // later.
    const int32_t halfSizeX = DrawListElement::GetWidth() / 2;
    const int32_t halfSizeY = DrawListElement::GetHeight() / 2;
    if (plain) {
        DrawEveryPlace(target, zoom, halfSizeX, halfSizeY);
        return;
    }
    // Each frame's half size and drawn size, once a drawing rather than once a place.
    const size_t frames = FrameCount();
    frameSizes_.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const Brisk::Bitmap* frame = GetFrame(static_cast<int32_t>(i));
        const int32_t width = frame != nullptr ? frame->Width() : 0, height = frame != nullptr ? frame->Height() : 0;
        frameSizes_[i] = FrameSize{.halfWidth = static_cast<float>(width) * 0.5f,
                                   .halfHeight = static_cast<float>(height) * 0.5f,
                                   .drawnWidth = frame != nullptr ? RoundToInt(static_cast<float>(width) * zoom) : 0,
                                   .drawnHeight = frame != nullptr ? RoundToInt(static_cast<float>(height) * zoom) : 0};
    }
    const bool shadow = CastsShadow();
    // Frame lists are short: the frame's number is divided in 32 bits, and not at all
    // for a belt of one frame.
    const uint32_t frameCount = static_cast<uint32_t>(frames);
    for (const ScatterPlace& place : scatter_) {
        const uint32_t number = frameCount == 1 ? 0u : place.number % frameCount;
        // Set at the belt's own place for every asteroid, drawn or not, as a change of
        // frame marks the belt's area in its list.
        SetFrame(number);
        const FrameSize& size = frameSizes_[number];
        const float fw = size.halfWidth;
        const float fh = size.halfHeight;
        // Taking off half the frame's width keeps the sprite from reaching past the belt's edge
        // sideways. A half width of 100, a frame 40 wide and across 0.75 give (100 - 20) * 0.75 =
        // 60 units from the centre line.
        const float f = (halfWidth_ - fw) * place.across;
        const float ox = place.alongX + place.cosPhi * f - fw;
        const float oy = place.alongY + place.sinPhi * f - fh;
        const int32_t x = screenX + RoundToInt(ox * zoom) + halfSizeX, y = screenY + RoundToInt(oy * zoom) + halfSizeY;
        // Most of a ring lies outside the view: a place the clip does not reach is left
        // before the sprite is moved there (its drawing would find nothing to draw).
        Brisk::Rect placed = shadow ? ScaledDrawnBoundsAt(x, y, zoom) : Brisk::Rect{x, y, x + size.drawnWidth, y + size.drawnHeight};
        if (!(placed.left < clip.right && placed.top < clip.bottom && clip.left < placed.right && clip.top < placed.bottom))
            continue;
        placed.ClipTo(clip);
        if (placed.Width() <= 0 || placed.Height() <= 0)
            continue;
        MoveTo(x, y, false);
        DrawScaled(clip, target);
        drawnAreas_.push_back(placed);
        MoveTo(screenX, screenY, false);
    }
    // Drawing the scatter once reseeded the program's generator from the clock; it
    // still does, so that what draws next finds it as before.
    Brisk::Reseed(static_cast<uint32_t>(Brisk::GetTickMs()));
}

// Draws every place without testing it against the clip first, and takes its area from the sprite
// afterwards. The placing formulas match those in DrawScatter and must change together with them.
void GAsteroidBelt::DrawEveryPlace(Platform::Surface* target, float zoom, int32_t halfSizeX, int32_t halfSizeY)
{
    const Brisk::Rect& clip = GetClipRect();
    const int32_t screenX = DrawListElement::GetX();
    const int32_t screenY = DrawListElement::GetY();
    for (const ScatterPlace& place : scatter_) {
        SetFrame(static_cast<uint32_t>(place.number % FrameCount()));
        const float fw = static_cast<float>(GetFrameWidth()) * 0.5f;
        const float fh = static_cast<float>(GetFrameHeight()) * 0.5f;
        const float f = (halfWidth_ - fw) * place.across;
        const float ox = place.alongX + place.cosPhi * f - fw;
        const float oy = place.alongY + place.sinPhi * f - fh;
        MoveTo(screenX + RoundToInt(ox * zoom) + halfSizeX, screenY + RoundToInt(oy * zoom) + halfSizeY, false);
        DrawScaled(clip, target);
        Brisk::Rect placed = ScaledDrawnBounds();
        placed.ClipTo(clip);
        if (placed.Width() > 0 && placed.Height() > 0)
            drawnAreas_.push_back(placed);
        MoveTo(screenX, screenY, false);
    }
    Brisk::Reseed(static_cast<uint32_t>(Brisk::GetTickMs()));
}

// Spreads asteroidCount_ angles evenly round the ring, starting half a step in, and keeps those
// that fall on filled cells.
void GAsteroidBelt::BuildScatter(const ScatterKey& key)
{
    scatter_.clear();
    Brisk::Reseed(key.seed);
    const float step = kTwoPi / static_cast<float>(asteroidCount_);
    float angle = step * 0.5f;
    for (int32_t i = 0; i < asteroidCount_; ++i) {
        // All three numbers are drawn before the cell is tested. An emptied cell thus loses its
        // own asteroids without shifting the random sequence, and the others stay where they were.
        const float u = Brisk::RandomFloat(true);
        const float b = Brisk::RandomFloat(false);
        const uint32_t n = Brisk::RandomNumber();
        const int cell = static_cast<int>(angle / kTwoPi * static_cast<float>(cellCount_));
        // The angle is a running float sum, so rounding could carry the last one to cellCount_;
        // the range check keeps it inside the cells.
        if (cell >= 0 && cell < cellCount_ && cells_[static_cast<size_t>(cell)] != 0) {
            const float phi = u * kTwoPi;
            scatter_.push_back(ScatterPlace{.number = n,
                                            .across = 1.0f - b * b,
                                            .alongX = std::sin(angle) * beltRadius_,
                                            .alongY = -std::cos(angle) * beltRadius_,
                                            .cosPhi = std::cos(phi),
                                            .sinPhi = std::sin(phi)});
        }
        angle += step;
    }
    scatterKey_ = key;
    hasScatter_ = true;
}
