/*
 * Holds a field of stars and nebulae, moves it with the ship's flight and plots it into 32-bit
 * pixels. Init sets the view's size, which Generate needs to lay out the field; then UpdateView
 * and Scroll take in each step, and the draw methods read what Scroll left in the stars' colour
 * bits. stars_ is the moving field, except in a warp's return, when home_ is. Once settled, Scroll
 * leaves alone the stars whose bits can't have changed, so a change to the stars or the radar's
 * corner must call Unsettle. pictureVersion_ goes up when the picture may have changed.
 */
#include "client/StarFieldBackground.h"

#include "client/FlyingAreaCells.h"
#include "client/NebulaTables.h"
#include "client/StarLanes.h"
#include "engine/core/CRand.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Sprite.h"
#include "ui/WndHelpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr float kFlyingRadiusSquared = FlyingAreaView::kRadiusSquared;
// Nebulae of the back layer keep this far from the middle of the design view.
constexpr float kClearX = 412.0f, kClearY = 324.0f, kClearRadius = 300.0f;
constexpr float kWrapX = 2500.0f, kWrapY = 2000.0f;
constexpr int32_t kFirstOwnClass = StarFieldBackground::kFirstNearClass;
constexpr int32_t kSmallClasses = StarFieldBackground::kLastAlwaysInsideClass;
constexpr int32_t kLastFewStars = 20;
constexpr float kMinimumBrightness = 0.15f, kMaximumBrightness = 0.87f;
constexpr int32_t kFarStarGrey = 120;

// Generate draws from this generator and the main one in turn, so adding or dropping a draw
// changes the stars after it.
int CRandom()
{
    return Brisk::SharedCRand().Next();
}

float Uniform()
{
    return Brisk::Rand::MainRNG().Float(false);
}

float Signed()
{
    return Brisk::Rand::MainRNG().Float(true);
}

// The colour of a star with its channels halved, each channel's top bit cleared.
uint32_t HalfColour(uint32_t colour)
{
    // The mask drops the bit each channel gets from the one above it: 0x0001FF shifts to 0x0000FF
    // and is masked to 0x00007F.
    return (colour >> 1) & 0x7F7F7Fu;
}

uint32_t ThreeQuarters(uint32_t colour)
{
    const uint32_t r = (colour >> 16 & 0xFF) * 3 / 4, g = (colour >> 8 & 0xFF) * 3 / 4, b = (colour & 0xFF) * 3 / 4;
    return r << 16 | g << 8 | b;
}

uint32_t Grey(uint32_t colour)
{
    // Takes the level from the blue channel alone: a blue of 200 gives 50 in all three channels.
    const uint32_t level = (colour & 0xFF) / 4;
    return level << 16 | level << 8 | level;
}

// A point far off the screen (or not a number: every comparison with one is false)
// is never turned into a pixel.
inline bool Plottable(float x, float y)
{
    // Far larger values would overflow the conversion to int32_t, which is undefined; the limit
    // also leaves room for the neighbouring pixels.
    return std::fabs(x) < 1.0e8f && std::fabs(y) < 1.0e8f;
}

// Writes a star all of whose pixels lie inside the clip rectangle (the caller has
// checked): the same pixels as Plot, without a test per pixel.
inline void PlotInside(uint32_t* pixels, int32_t stride, int32_t x, int32_t y, uint32_t colour, int32_t starClass)
{
    uint32_t* at = pixels + static_cast<ptrdiff_t>(y) * stride + x;
    *at = 0xFF000000u | colour;
    // Classes below the top two are one pixel, the second highest adds its right neighbour, and
    // the highest makes a five-pixel cross.
    if (starClass < StarFieldBackground::kClasses - 2)
        return;
    const uint32_t half = 0xFF000000u | HalfColour(colour);
    at[1] = half;
    if (starClass == StarFieldBackground::kClasses - 1) {
        at[-1] = half;
        at[-stride] = half;
        at[stride] = half;
    }
}

// A star a pixel or more inside every edge of the clip is drawn without clipping,
// which nearly every star of a view is.
inline bool WhollyInside(const Brisk::Rect& clip, int32_t x, int32_t y)
{
    // The right and bottom edges are exclusive: with a clip from 0 to 100, x may be 1 to 98, so a
    // cross still ends at 99.
    return x > clip.left && x < clip.right - 1 && y > clip.top && y < clip.bottom - 1;
}

// Writes one pixel when it lies inside the clip rectangle.
inline void Put(uint32_t* pixels, int32_t stride, const Brisk::Rect& clip, int32_t x, int32_t y, uint32_t colour)
{
    if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
        pixels[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)] = 0xFF000000u | colour;
}

// Must draw the same shapes as PlotInside, or a star would change its look near the clip's edge.
void Plot(uint32_t* pixels, int32_t stride, const Brisk::Rect& clip, int32_t x, int32_t y, uint32_t colour, int32_t starClass)
{
    Put(pixels, stride, clip, x, y, colour);
    if (starClass < StarFieldBackground::kClasses - 2)
        return;
    const uint32_t half = HalfColour(colour);
    Put(pixels, stride, clip, x + 1, y, half);
    if (starClass == StarFieldBackground::kClasses - 1) {
        Put(pixels, stride, clip, x - 1, y, half);
        Put(pixels, stride, clip, x, y - 1, half);
        Put(pixels, stride, clip, x, y + 1, half);
    }
}

// The clip rectangle kept inside the surface.
Brisk::Rect Inside(const Brisk::Rect& clip, int32_t width, int32_t height)
{
    // A clip wholly off the surface comes out with no positive width or height, which the draw
    // methods test for before plotting.
    return Brisk::Rect{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, width), std::min(clip.bottom, height)};
}

}  // namespace

// At least one star is held, and home_ gets the same size, which ResetStars relies on when it
// copies the bytes.
StarFieldBackground::StarFieldBackground(int32_t starCount)
    : stars_(size_t(std::max(starCount, 1))), home_(stars_.size()), farCells_(std::make_unique<FlyingAreaCells>())
{
    for (int32_t k = 0; k < kClasses; ++k)
        factors_[static_cast<size_t>(k)] = ClassFactor(k);
}

// Defined here, where FlyingAreaCells is complete, as deleting it through the unique_ptr needs.
StarFieldBackground::~StarFieldBackground() = default;

float StarFieldBackground::ClassFactor(int32_t starClass)
{
    // The cube keeps low classes nearly still: a class halfway up gets 0.125 * 0.35 = 0.04375 of
    // the step, before ScrollStar's own weight.
    const float share = static_cast<float>(starClass) / static_cast<float>(kClasses);
    return share * share * share * 0.35f;
}

// Id 0 gives 6, 13 gives 19, and -1 becomes 13 and so gives 19 as well.
int32_t StarFieldBackground::ArmsValue(int32_t galaxyId)
{
    // The remainder of a negative id counts from the other side, so it too gives 6-19.
    return (galaxyId % 14 + 14) % 14 + 6;
}

bool StarFieldBackground::IsFrontNebulaFrame(int32_t frame)
{
    return frame == 5 || (frame >= 9 && frame <= 14);
}

// For a roll from 0 to 99 the bounds set the shares in percent: type 0 takes 77 to 99, so 23 of
// them, and type 7 just the 0.
int32_t StarFieldBackground::ColourTypeFor(int32_t roll)
{
    if (roll > 76)
        return 0;
    if (roll >= 62)
        return 1;
    if (roll >= 45)
        return 2;
    if (roll >= 42)
        return 3;
    if (roll >= 28)
        return 4;
    if (roll >= 6)
        return 5;
    if (roll >= 1)
        return 6;
    return 7;
}

std::array<int32_t, 3> StarFieldBackground::TintForType(int32_t type)
{
    static constexpr std::array<std::array<int32_t, 3>, 8> kTints = {{{255, 255, 127}, {255, 127, 64}, {255, 64, 64}, {255, 205, 153},
        {127, 205, 255}, {205, 255, 255}, {255, 205, 255}, {205, 255, 205}}};
    return kTints[static_cast<size_t>(std::clamp(type, 0, 7))];
}

void StarFieldBackground::Init(const Brisk::Rect& rect)
{
    width_ = static_cast<float>(rect.right - rect.left);
    height_ = static_cast<float>(rect.bottom - rect.top);
    centreX_ = static_cast<float>(rect.left) + width_ * 0.5f;
    centreY_ = static_cast<float>(rect.top) + height_ * 0.5f;
    SetInnerRadius(kDefaultInnerRadius);
    slotCount_ = 0;
    playbackSlot_ = 0;
    mode_ = kNormal;
    cameraX_ = cameraY_ = 0.0f;
    inverseZoom_ = 1.0f;
    for (Nebula& nebula : nebulae_)
        nebula.rect = Brisk::Rect{};
    Unsettle(false);
    ++pictureVersion_;
}

void StarFieldBackground::SetInnerRadius(float radius)
{
    // No Unsettle is needed here, as the next Scroll compares this value with the one it used
    // last.
    innerRadiusSquared_ = radius * radius;
    ++pictureVersion_;
}

void StarFieldBackground::SetRadarCorner(float left, float top)
{
    radarLeft_ = left;
    radarTop_ = top;
    // Far stars are tested against the corner in a full pass alone, so the next Scroll must make
    // one.
    Unsettle(false);
    ++pictureVersion_;
}

void StarFieldBackground::Generate(int32_t galaxyId)
{
    const int32_t arms = ArmsValue(galaxyId);
    const float spin = static_cast<float>(arms) / 20.0f;
    const float twist = static_cast<float>((arms / 2) % 13) / 13.0f;
    const float aspect = width_ > 0.0f ? height_ / width_ : 1.0f;
    const bool odd = arms % 2 != 0;
    // Kept at 1 or more, as a remainder is taken by it below.
    const int32_t wide = std::max(1, static_cast<int32_t>(width_));
    const int32_t high = std::max(1, static_cast<int32_t>(height_));
    const int32_t count = static_cast<int32_t>(stars_.size());
    for (int32_t n = 0; n < count; ++n) {
        Star& star = stars_[static_cast<size_t>(n)];
        const int32_t remaining = count - n;
        const float t = static_cast<float>(CRandom() % wide);
        const float g = Uniform();
        // The weights add up to 1, so 0 and 1 stay put while values between are drawn towards 0:
        // 0.5 gives about 0.18. That gathers the stars near the band's middle line.
        float m = 0.715f * g * g * g + 0.2f * g * g + 0.085f * g;
        if (CRandom() % 2 != 0)
            m = -m;
        const float v = static_cast<float>(high) * m + (t - twist * width_ * 0.5f) * spin * aspect;
        // An odd arms value swaps the axes, with aspect rescaling between width and height, so the
        // band runs along the other one.
        star.x = odd ? v / aspect : t;
        star.y = odd ? t * aspect : v;

        const float u = static_cast<float>(n) / static_cast<float>(count);
        // Classes rise with the index, so higher ones are plotted later and lie on top. A u of 0.8
        // gives 0.6304 and class 7, lowered to 6 for all but the last stars.
        int32_t starClass = static_cast<int32_t>((0.2f * u * u * u + 0.7f * u * u + 0.1f * u) / 0.083333336f);
        if (remaining >= kLastFewStars)
            starClass -= 1;
        starClass = std::clamp(starClass, 0, kClasses - 1);
        star.starClass = starClass;

        std::array<int32_t, 3> base = TintForType(ColourTypeFor(CRandom() % 100));
        const float shade = Uniform();
        // Cubing pulls the colour towards white: 0.5 becomes 0.125, which turns a tint channel of
        // 127 into 239.
        const float e = shade * shade * shade;
        // The two unused draws still advance the generator, so taking them out would change what
        // later draws give.
        Uniform();
        Uniform();
        std::array<float, 3> channel{};
        for (size_t c = 0; c < 3; ++c)
            channel[c] = e * static_cast<float>(base[c]) + (1.0f - e) * 255.0f;
        if (starClass >= kFirstOwnClass)
            channel.fill(static_cast<float>(kFarStarGrey));

        float b = (Signed() + Signed()) * 0.25f + static_cast<float>(starClass) / 12.0f;
        b = 0.68f * b * b * b + 0.15f * b * b + 0.05f * b;
        // For b of 1 the sum is 0.88 and is cut to 0.87; for 0.5 it is 0.1475 and is raised to
        // 0.15. The clamp also keeps the channels below within a byte.
        b = std::clamp(b, kMinimumBrightness, kMaximumBrightness);
        star.colour = static_cast<uint32_t>(channel[0] * b) << 16 | static_cast<uint32_t>(channel[1] * b) << 8
            | static_cast<uint32_t>(channel[2] * b) | kFullColourBits;
    }
    home_ = stars_;
    GenerateNebulae(arms);
    Unsettle(true);
    ++pictureVersion_;
}

void StarFieldBackground::GenerateNebulae(int32_t arms)
{
    nebulaSprite_ = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*nebulaSprite_, kNebulaSprite);
    const bool withPictures = nebulaSprite_->GetFrame(0) != nullptr;
    if (!withPictures)
        Brisk::AppendLogString("debug.log", std::string("Star field without nebulae: no sprite ") + kNebulaSprite, true, true);
    // The arms value picks where in the table to start: 19 starts at place 20, and entry 80 wraps
    // to place 0.
    size_t place = static_cast<size_t>(arms + 1) % NebulaTables::kCount;
    for (size_t i = 0; i < nebulae_.size(); ++i, place = (place + 1) % NebulaTables::kCount) {
        Nebula& nebula = nebulae_[i];
        nebula.frame = NebulaTables::Frames[i];
        const bool front = IsFrontNebulaFrame(nebula.frame);
        float x = static_cast<float>(NebulaTables::Places[place].x);
        float y = static_cast<float>(NebulaTables::Places[place].y);
        // Front nebulae may stand in the middle; a back one is redrawn until its top-left corner
        // is outside the circle.
        if (!front)
            while (std::hypot(x - kClearX, y - kClearY) < kClearRadius) {
                x = 1300.0f * Uniform() - 280.0f;
                y = 950.0f * Uniform() - 190.0f;
            }
        // Without the sprite the nebulae still get places but no size, so DrawNebulae passes over
        // them.
        float w = 0.0f, h = 0.0f;
        if (withPictures) {
            nebulaSprite_->SetFrame(static_cast<uint32_t>(nebula.frame));
            w = static_cast<float>(nebulaSprite_->GetFrameWidth());
            h = static_cast<float>(nebulaSprite_->GetFrameHeight());
        }
        // The layer's class picks the speed in Scroll: front nebulae are split between two near
        // classes by their place, odd places in the faster one.
        nebula.layerClass = front ? kFirstOwnClass + static_cast<int32_t>(place % 2) : kFirstOwnClass;
        nebula.hidden = false;
        nebula.left = x, nebula.top = y, nebula.right = x + w, nebula.bottom = y + h;
        nebula.rect = Brisk::Rect{static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + w), static_cast<int32_t>(y + h)};
    }
}

// An index out of range is ignored. home_ is not changed, so a ResetStars would bring the old star
// back.
void StarFieldBackground::SetStar(int32_t index, const Star& star)
{
    if (index >= 0 && static_cast<size_t>(index) < stars_.size())
        stars_[static_cast<size_t>(index)] = star;
    Unsettle(true);
    ++pictureVersion_;
}

// Remembers the field as it stands in home_, then has Scroll record steps from slot 2 on, behind
// two empty ones.
void StarFieldBackground::StartWarpStreak()
{
    home_ = stars_;
    slotCount_ = 2;
    pathX_[0] = pathX_[1] = pathY_[0] = pathY_[1] = 0.0f;
    ResetStars(kStreaking);
}

// Taking two slots off leaves out the last recorded step: three steps bring the count to 8, it
// drops to 6, and Scroll plays slots 0 to 4.
void StarFieldBackground::StartWarpReturn()
{
    playbackSlot_ = 0;
    ResetStars(kReturning);
    slotCount_ = std::max(0, slotCount_ - 2);
}

void StarFieldBackground::ResetStars(int32_t mode)
{
    // Copies raw bytes, which needs both vectors to be of one size. At the end of a return home_
    // holds the moved stars, so these become the field.
    std::memcpy(stars_.data(), home_.data(), sizeof(Star) * home_.size());
    mode_ = mode;
    Unsettle(true);
    ++pictureVersion_;
}

void StarFieldBackground::UpdateView(float cameraX, float cameraY, float inverseZoom)
{
    // Every frame hands the view in again; only a different one is a new picture.
    if (cameraX == cameraX_ && cameraY == cameraY_ && inverseZoom == inverseZoom_)
        return;
    cameraX_ = cameraX;
    cameraY_ = cameraY;
    // Scroll judges the area with this zoom, so the view must be handed in first or the bits lag
    // by a step.
    inverseZoom_ = inverseZoom;
    ++pictureVersion_;
}

void StarFieldBackground::Scroll(float dx, float dy, float shipX, float shipY)
{
    // Each recorded step is followed by an empty slot, so playback has a still call between steps.
    // When the slots run out the stars keep streaking but nothing more is recorded.
    if (mode_ == kStreaking && slotCount_ < kPathSlots - 1) {
        pathX_[static_cast<size_t>(slotCount_)] = dx;
        pathY_[static_cast<size_t>(slotCount_)] = dy;
        pathX_[static_cast<size_t>(slotCount_) + 1] = pathY_[static_cast<size_t>(slotCount_) + 1] = 0.0f;
        slotCount_ += 2;
    } else if (mode_ == kReturning) {
        // The recorded path is used up, so normal flight resumes; this call scrolls nothing.
        if (playbackSlot_ >= slotCount_ - 1) {
            ResetStars(kNormal);
            return;
        }
        dx = pathX_[static_cast<size_t>(playbackSlot_)];
        dy = pathY_[static_cast<size_t>(playbackSlot_)];
        ++playbackSlot_;
    }

    std::array<float, kClasses> offsetX{}, offsetY{};
    for (int32_t k = 0; k < kClasses; ++k) {
        // Normal flight moves the near classes alone, a warp the far ones alone.
        const bool moves = mode_ == kNormal ? k >= kFirstOwnClass : k < kFirstOwnClass;
        if (moves) {
            offsetX[static_cast<size_t>(k)] = factors_[static_cast<size_t>(k)] * dx;
            offsetY[static_cast<size_t>(k)] = factors_[static_cast<size_t>(k)] * dy;
        }
    }

    // A step at rest scrolls by nothing: the picture stays the same unless a star or
    // a nebula actually moved or changed its colour bits.
    bool changed = false;
    if (mode_ == kNormal && settled_ && !plainScroll_) {
        changed = ScrollWhatMoved(offsetX.data(), offsetY.data(), shipX, shipY);
    } else {
        // A return moves home_, which DrawStarsWarp then draws, and leaves stars_ at the start
        // until the path ends.
        changed = ScrollEveryStar(mode_ == kReturning ? home_ : stars_, offsetX.data(), offsetY.data(), shipX, shipY);
        if (mode_ == kNormal && !plainScroll_) {
            // Normal flight moves only the near stars from here on.
            FileStars();
            // Needs the cells filed first and the very view of the full pass just made, since
            // Settle takes the stars' bits as set for it.
            farCells_->Settle(FlyingAreaView{centreX_, centreY_, inverseZoom_, shipX, shipY, innerRadiusSquared_});
            settled_ = true;
        } else {
            Unsettle(true);
        }
    }
    // Set after ScrollWhatMoved has compared the new values with the old.
    lastShipX_ = shipX, lastShipY_ = shipY;
    lastInverseZoom_ = inverseZoom_, lastInnerRadiusSquared_ = innerRadiusSquared_;

    for (size_t i = 0; i < nebulae_.size(); ++i) {
        Nebula& nebula = nebulae_[i];
        const Nebula before = nebula;
        const size_t k = static_cast<size_t>(nebula.layerClass);
        MoveNebula(nebula, offsetX[k], offsetY[k], i, shipX, shipY);
        // Compares what is drawn, whole pixels and visibility, so a drift that stays within a
        // pixel is no new picture.
        changed |= before.hidden != nebula.hidden || before.rect.left != nebula.rect.left || before.rect.top != nebula.rect.top
            || before.rect.right != nebula.rect.right || before.rect.bottom != nebula.rect.bottom;
    }
    if (changed || mode_ != kNormal)
        ++pictureVersion_;
}

bool StarFieldBackground::ScrollStar(Star& star, size_t index, const float* offsetX, const float* offsetY, float shipX, float shipY) const
{
    const Star before = star;
    // Spreads the stars of a class over different speeds: index 0 weighs 0.25, index 100 weighs
    // 0.5 and index 255 about 1.88. The index must be the star's own place in the field, or its
    // speed would change.
    const float w = static_cast<float>((index % 256) * (index % 256)) * 0.000025f + 0.25f;
    const size_t k = static_cast<size_t>(star.starClass);
    star.x += offsetX[k] * w;
    star.y += offsetY[k] * w;
    if (star.x > radarLeft_ && star.y > radarTop_)
        star.colour &= ~kFullColourBits;
    else
        star.colour |= kFullColourBits;
    if (star.starClass > kSmallClasses) {
        if (FlyingAreaView{centreX_, centreY_, inverseZoom_, shipX, shipY, innerRadiusSquared_}.Holds(star.x, star.y))
            star.colour |= kAreaBits;
        else
            star.colour &= ~kAreaBits;
    } else {
        star.colour |= kAreaBits;
    }
    // Compared as bits: the same bits draw the same pixels.
    return std::memcmp(&before, &star, sizeof(Star)) != 0;
}

bool StarFieldBackground::ScrollEveryStar(std::vector<Star>& moving, const float* offsetX, const float* offsetY, float shipX, float shipY)
{
    bool changed = false;
    // With |= the call is made for every star; a short-circuit || would stop the scrolling at the
    // first change.
    for (size_t i = 0; i < moving.size(); ++i)
        changed |= ScrollStar(moving[i], i, offsetX, offsetY, shipX, shipY);
    return changed;
}

bool StarFieldBackground::ScrollWhatMoved(const float* offsetX, const float* offsetY, float shipX, float shipY)
{
    // The far stars stay where they are in normal flight and the radar's corner is the
    // same (a new one unsettles the field), so their dimming holds; their area bits
    // change only with the view. The near stars are walked when they move or the view did.
    const bool viewMoved = shipX != lastShipX_ || shipY != lastShipY_ || inverseZoom_ != lastInverseZoom_
        || innerRadiusSquared_ != lastInnerRadiusSquared_;
    bool nearMove = false;
    for (int32_t k = kFirstOwnClass; k < kClasses; ++k)
        nearMove = nearMove || offsetX[k] != 0.0f || offsetY[k] != 0.0f;
    bool changed = false;
    if (nearMove || viewMoved)
        for (const uint32_t index : nearStars_)
            changed |= ScrollStar(stars_[index], index, offsetX, offsetY, shipX, shipY);
    if (viewMoved)
        changed |= farCells_->Apply(stars_, FlyingAreaView{centreX_, centreY_, inverseZoom_, shipX, shipY, innerRadiusSquared_});
    return changed;
}

void StarFieldBackground::FileStars()
{
    if (filed_)
        return;
    // Near stars go in one list and far ones in the cells; finite ones of the always-inside
    // classes go in neither, as their area bits stay set.
    nearStars_.clear();
    for (size_t i = 0; i < stars_.size(); ++i) {
        const Star& star = stars_[i];
        // A star at a place that is not finite is walked with the near ones, whatever its class.
        if (star.starClass >= kFirstOwnClass || star.starClass < 0 || !std::isfinite(star.x) || !std::isfinite(star.y))
            nearStars_.push_back(static_cast<uint32_t>(i));
    }
    farCells_->Build(stars_);
    filed_ = true;
}

void StarFieldBackground::ForcePlainScroll(bool on)
{
    plainScroll_ = on;
    Unsettle(false);
}

void StarFieldBackground::MoveNebula(Nebula& nebula, float dx, float dy, size_t index, float shipX, float shipY)
{
    const float w = nebula.right - nebula.left, h = nebula.bottom - nebula.top;
    nebula.left += dx, nebula.right += dx, nebula.top += dy, nebula.bottom += dy;
    // Wraps round by twice the half span: a nebula 200 wide whose right edge reaches 2,600 goes to
    // -2,400 on the left and -2,200 on the right.
    if (nebula.right > kWrapX) {
        nebula.left = nebula.right - 2.0f * kWrapX;
        nebula.right = nebula.left + w;
    }
    if (nebula.bottom > kWrapY) {
        nebula.top = nebula.bottom - 2.0f * kWrapY;
        nebula.bottom = nebula.top + h;
    }
    if (nebula.left < -kWrapX) {
        nebula.right = nebula.left + 2.0f * kWrapX;
        nebula.left = nebula.right - w;
    }
    if (nebula.top < -kWrapY) {
        nebula.bottom = nebula.top + 2.0f * kWrapY;
        nebula.top = nebula.bottom - h;
    }
    nebula.rect = Brisk::Rect{static_cast<int32_t>(nebula.left), static_cast<int32_t>(nebula.top), static_cast<int32_t>(nebula.right),
        static_cast<int32_t>(nebula.bottom)};
    if (index < static_cast<size_t>(NebulaTables::kAlwaysShown))
        return;
    const float x = nebula.left - centreX_ + shipX, y = nebula.top - centreY_ + shipY;
    // The sum of the two sides is at least the distance, so when it is within the radius the
    // squares needn't be worked out.
    nebula.hidden = std::fabs(x) + std::fabs(y) > kFlyingRadius && x * x + y * y > kFlyingRadiusSquared;
}

void StarFieldBackground::DrawBackNebulae(const Brisk::Rect& clip, Platform::Surface* target)
{
    DrawNebulae(clip, target, false);
}

void StarFieldBackground::DrawFrontNebulae(const Brisk::Rect& clip, Platform::Surface* target)
{
    DrawNebulae(clip, target, true);
}

void StarFieldBackground::DrawNebulae(const Brisk::Rect& clip, Platform::Surface* target, bool front)
{
    if (!nebulaSprite_)
        return;
    for (const Nebula& nebula : nebulae_) {
        if (nebula.hidden || IsFrontNebulaFrame(nebula.frame) != front)
            continue;
        // The sprite is placed by its full rectangle and cut by the visible part, so the picture
        // doesn't shift at an edge.
        Brisk::Rect visible = nebula.rect;
        visible.ClipTo(clip);
        if (visible.Width() <= 0 || visible.Height() <= 0)
            continue;
        nebulaSprite_->SetFrame(static_cast<uint32_t>(nebula.frame));
        nebulaSprite_->MoveTo(nebula.rect.left, nebula.rect.top, false);
        nebulaSprite_->DrawClipped(visible, target);
    }
}

void StarFieldBackground::DrawStars(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Brisk::Rect& clip) const
{
    PlotStars(stars_, pixels, pitch, Inside(clip, width, height));
}

void StarFieldBackground::DrawStarsWarp(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Brisk::Rect& clip) const
{
    PlotStars(mode_ == kReturning ? home_ : stars_, pixels, pitch, Inside(clip, width, height));
}

inline void StarFieldBackground::PlotStar(const Star& star, size_t index, uint32_t* pixels, int32_t stride, const Brisk::Rect& clip) const
{
    float x = star.x, y = star.y;
    if ((star.colour & kAreaBits) != kAreaBits) {
        // Stars of odd index outside the area are left out, which thins the rim, and a zoom of
        // zero would divide below.
        if (index % 2 != 0 || inverseZoom_ <= 0.0f)
            return;
        const float worldX = (x - centreX_) * inverseZoom_ + cameraX_;
        const float worldY = (y - centreY_) * inverseZoom_ + cameraY_;
        const float distance = std::sqrt(worldX * worldX + worldY * worldY);
        // Without the bits but within the radius, the star is in the inner zone and is not drawn.
        if (distance <= kFlyingRadius || distance < 1e-12f)
            return;
        // Moves the star along its line from the world's origin to the area's rim: at twice the
        // radius the scale is 0.5 and both coordinates are halved.
        const float scale = kFlyingRadius / distance;
        x = (worldX * scale - cameraX_) / inverseZoom_ + centreX_;
        y = (worldY * scale - cameraY_) / inverseZoom_ + centreY_;
    }
    if (!Plottable(x, y))
        return;
    uint32_t colour = star.colour & kRgbBits;
    if ((star.colour & kFullColourBits) != kFullColourBits)
        colour = ThreeQuarters(colour);
    const int32_t px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    if (WhollyInside(clip, px, py))
        PlotInside(pixels, stride, px, py, colour, star.starClass);
    else
        Plot(pixels, stride, clip, px, py, colour, star.starClass);
}

void StarFieldBackground::PlotStars(const std::vector<Star>& stars, uint32_t* pixels, int32_t pitch, const Brisk::Rect& clip) const
{
    if (!pixels || clip.Width() <= 0 || clip.Height() <= 0)
        return;
    const int32_t stride = pitch / 4;
    // A copy the pixels' stores cannot alias, so its edges stay in registers.
    const Brisk::Rect box = clip;
    if (!StarLanes::Available()) {
        for (size_t i = 0; i < stars.size(); ++i)
            PlotStar(stars[i], i, pixels, stride, box);
        return;
    }
    // A block of stars looked at eight at a time, then drawn in order: an unseen star
    // passed over, a plain star's one pixel stored, every other star drawn its own way.
    StarLanes::Block block;
    for (size_t base = 0; base < stars.size(); base += StarLanes::kBlock) {
        const size_t count = std::min(StarLanes::kBlock, stars.size() - base);
        StarLanes::MarkAvx2(stars.data() + base, count, box, stride, block);
        for (size_t word = 0; word * 32 < count; ++word) {
            const size_t first = word * 32, inWord = std::min<size_t>(32, count - first);
            // A shift by 32 would be undefined, so a full word has its own mask; a last word of 5
            // stars gets 31, its five low bits.
            uint32_t work = ~block.unseen[word] & (inWord == 32 ? ~0u : (1u << inWord) - 1u);
            while (work != 0) {
                // The lowest set bit comes first, so stars are drawn in index order and overlap as
                // in the plain loop above.
                const size_t j = first + static_cast<size_t>(std::countr_zero(work));
                work &= work - 1u;
                if ((block.plain[word] >> (j - first) & 1u) != 0)
                    pixels[block.offsets[j]] = block.colours[j];
                else
                    PlotStar(stars[base + j], base + j, pixels, stride, box);
            }
        }
    }
}

// Draws stars_ in any mode, leaves out stars outside the area instead of moving them to its rim,
// and dims to a quarter grey.
void StarFieldBackground::DrawStarsPlain(uint32_t* pixels, int32_t pitch, int32_t width, int32_t height, const Brisk::Rect& clip) const
{
    const Brisk::Rect inside = Inside(clip, width, height);
    if (!pixels || inside.Width() <= 0 || inside.Height() <= 0)
        return;
    const int32_t stride = pitch / 4;
    for (const Star& star : stars_) {
        if ((star.colour & kAreaBits) != kAreaBits || !Plottable(star.x, star.y))
            continue;
        uint32_t colour = star.colour & kRgbBits;
        if ((star.colour & kFullColourBits) != kFullColourBits)
            colour = Grey(colour);
        Plot(pixels, stride, inside, static_cast<int32_t>(star.x), static_cast<int32_t>(star.y), colour, star.starClass);
    }
}
