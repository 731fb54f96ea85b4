/*
 * Writes one sprite to a pack and restores it. Both methods go through the fields in one fixed
 * order with no tags between them, so a field added or moved in one must be added or moved in the
 * other, and the smallest record sizes in SpritePack must still hold. Frames and the light bitmap
 * are nested as bitmap records of their own. A failed read leaves the sprite partly overwritten,
 * and the caller has to drop it.
 */
#include "engine/draw/Sprite.h"

#include "engine/core/ByteCursor.h"
#include "engine/draw/SpritePack.h"
#include "engine/gfx/Bitmap.h"

namespace Brisk {
namespace {

void PutI32(std::string& out, int32_t value)
{
    PutU32(out, uint32_t(value));
}

void PutRect(std::string& out, const Rect& r)
{
    for (int32_t value : {r.left, r.top, r.right, r.bottom})
        PutI32(out, value);
}

// Separate statements fix the order of the reads. A short read shows only in the cursor's Ok(),
// which the caller has to ask.
Rect ReadRect(ByteCursor& cursor)
{
    Rect r;
    r.left = cursor.I32();
    r.top = cursor.I32();
    r.right = cursor.I32();
    r.bottom = cursor.I32();
    return r;
}

// Appends a bitmap record; false when the bitmap has pixels it cannot give.
bool PutBitmap(std::string& out, const Bitmap& bitmap)
{
    const std::string record = bitmap.SaveBitmapRecord();
    out.append(record);
    return !record.empty();
}

}  // namespace

// Returns the number of bytes appended, or -1 when a bitmap gives no record; what was appended up
// to then stays in the output.
int64_t Sprite::WriteToPack(std::string& out) const
{
    const size_t start = out.size();
    for (int32_t value : {currentFrame_, animationMode_, animationStep_, spare1_, spare2_})
        PutI32(out, value);
    PutF32(out, spare3_);
    PutI32(out, spare4_);
    PutF32(out, blinkTimer_);
    PutF32(out, lightFactors_[0]);
    PutF32(out, blinkTimer_);
    PutF32(out, lightFactors_[1]);
    PutF32(out, lightFactors_[2]);
    for (uint8_t channel : tint_)
        PutU8(out, channel);
    PutI32(out, shadowOffsetX_);
    PutI32(out, shadowOffsetY_);
    PutI32(out, sharedSerial_);
    PutU8(out, framesShared_);
    SpritePack::PutString(out, name_);
    PutU8(out, colorKey_);
    PutU8(out, neverScale_);
    // The light bitmap's record follows its state; a state without a bitmap is
    // written as none, which draws the same.
    const bool withLightBitmap = lightBitmapState_ != 0 && lightBitmap_;
    PutI32(out, withLightBitmap ? lightBitmapState_ : 0);
    if (withLightBitmap && !PutBitmap(out, *lightBitmap_))
        return -1;
    PutI32(out, int32_t(frames_.size()));
    for (const Bitmap* frame : frames_) {
        if (!frame) {
            // An empty bitmap stands in for a null frame, so the number of records matches the
            // count and later frames keep their index. It reads back as a bitmap, not as null.
            Bitmap empty;
            PutBitmap(out, empty);
        } else if (!PutBitmap(out, *frame)) {
            return -1;
        }
    }
    for (int32_t value : {GetX(), GetY(), GetZ()})
        PutI32(out, value);
    PutRect(out, clip_);
    PutRect(out, visible_);
    for (bool flag : {hidden_, castsShadow_, lighting_})
        PutU8(out, flag);
    PutU8(out, lightLevel_);
    return int64_t(out.size() - start);
}

bool Sprite::ReadFromPack(ByteCursor& cursor, std::string& error)
{
    currentFrame_ = cursor.I32();
    animationMode_ = cursor.I32();
    animationStep_ = cursor.I32();
    spare1_ = cursor.I32();
    spare2_ = cursor.I32();
    spare3_ = cursor.F32();
    spare4_ = cursor.I32();
    cursor.F32();  // the first blink-timer copy; the second one counts
    lightFactors_[0] = cursor.F32();
    blinkTimer_ = cursor.F32();
    lightFactors_[1] = cursor.F32();
    lightFactors_[2] = cursor.F32();
    for (uint8_t& channel : tint_)
        channel = cursor.U8();
    shadowOffsetX_ = cursor.I32();
    shadowOffsetY_ = cursor.I32();
    sharedSerial_ = cursor.I32();
    // Frames read from a pack belong to the sprite that reads them, whatever the
    // record says, so they are never left without an owner.
    cursor.U8();
    // One check covers all the reads above and relies on the cursor staying failed after the first
    // short read.
    if (!cursor.Ok()) {
        error = "it is cut short";
        return false;
    }
    if (!SpritePack::ReadString(cursor, name_, SpritePack::kLongestName)) {
        error = "its name is damaged";
        return false;
    }
    colorKey_ = cursor.U8();
    neverScale_ = cursor.U8();
    lightBitmapState_ = cursor.I32();
    if (!cursor.Ok()) {
        error = "it is cut short";
        return false;
    }
    if (lightBitmapState_ != 0) {
        lightBitmap_ = std::make_unique<Bitmap>();
        if (!lightBitmap_->ReadFromPack(cursor)) {
            error = "its light bitmap is damaged";
            return false;
        }
    }
    const int32_t frameCount = cursor.I32();
    // A frame takes at least 61 bytes, so 610 remaining bytes admit at most 10 frames; a larger
    // count is refused before memory is reserved for it.
    if (!cursor.Ok() || frameCount < 0 || uint64_t(frameCount) * SpritePack::kSmallestBitmapRecord > cursor.Remaining()) {
        error = "its frame count does not fit the file";
        return false;
    }
    // The old frames go before the flag changes, while it still describes them.
    ClearFrames();
    framesShared_ = false;
    // With the room reserved, push_back cannot fail after release() has given up the pointer, so
    // no frame is leaked there.
    frames_.reserve(size_t(frameCount));
    for (int32_t i = 0; i < frameCount; ++i) {
        auto frame = std::make_unique<Bitmap>();
        if (!frame->ReadFromPack(cursor)) {
            error = "frame " + std::to_string(i) + " is damaged";
            return false;
        }
        frames_.push_back(frame.release());
    }
    SetX(cursor.I32());
    SetY(cursor.I32());
    SetZ(cursor.I32(), false);
    clip_ = ReadRect(cursor);
    visible_ = ReadRect(cursor);
    hidden_ = cursor.U8();
    castsShadow_ = cursor.U8();
    lighting_ = cursor.U8();
    lightLevel_ = cursor.U8();
    // Covers the reads from the position to the light level, whose values are already stored by
    // now.
    if (!cursor.Ok()) {
        error = "it is cut short";
        return false;
    }
    return true;
}

}  // namespace Brisk
