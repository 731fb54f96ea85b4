/*
 * Copies a bitmap's pixels into a backup, puts them back into its surface, and turns whole bitmaps
 * into byte records and back. A backup holds width_ by height_ words with no padding between rows,
 * while a surface has its own pitch, so pixels move between the two row by row under a
 * SurfaceLock. Restore uses the backup when there is one and otherwise loads the image file again.
 * SaveBitmapRecord and ReadFromPack share one field order and must change together.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/core/ByteCursor.h"
#include "engine/gfx/BitmapBackup.h"
#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace Brisk {
namespace {

// The pack holds its words little-endian, as they stand in memory here; a big-endian
// machine turns them round in place.
void FromLittleEndianWords([[maybe_unused]] uint32_t* words, [[maybe_unused]] size_t count)
{
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < count; ++i)
            words[i] = __builtin_bswap32(words[i]);
}

}  // namespace

void Bitmap::SavePixelBackup(bool compress)
{
    if (!surface_)
        return;
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok())
        return;  // the old backup stays: nothing newer could be read
    // The words start at zero and are sized by the bitmap, not the surface. If the locked area is
    // smaller, the rows and columns it lacks stay zero and the backup still has the full count
    // that DecodeBackup asks for.
    std::vector<uint32_t> words(size_t(width_) * height_);
    const int rows = std::min(height_, lock.Height()), columns = std::min(width_, lock.Width());
    for (int y = 0; y < rows; ++y)
        std::memcpy(words.data() + size_t(y) * width_, lock.Row(y), size_t(columns) * 4);
    if (compress)
        PackBackup(words, 5, backup_, backupSize_);
    else
        StoreRawBackup(words, backup_, backupSize_);
}

// False when there is no backup or it does not unpack to width_ * height_ words, so the bitmap's
// size must not change between saving and decoding.
bool Bitmap::DecodeBackup(std::vector<uint32_t>& words) const
{
    return !backup_.empty() && UnpackBackup(backup_, backupSize_, size_t(width_) * height_, words);
}

// `words` must hold at least width_ * height_ pixels, as DecodeBackup yields them. A surface
// smaller than the bitmap takes only the part that fits.
void Bitmap::WritePixelsFrom(const std::vector<uint32_t>& words)
{
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok())
        return;
    const int rows = std::min(height_, lock.Height()), columns = std::min(width_, lock.Width());
    for (int y = 0; y < rows; ++y)
        std::memcpy(lock.Row(y), words.data() + size_t(y) * width_, size_t(columns) * 4);
}

bool Bitmap::Restore(bool skipSurfaceRestore)
{
    if (!surface_)
        return false;
    if (!skipSurfaceRestore)
        surface_->Restore();
    // With no backup the pixels come from the file again. The options repeat the bitmap's present
    // memory kind and frame choice, so that the reload picks the same frame out of a sheet.
    if (backup_.empty())
        return Load(fileName_,
                   LoadOptions { .systemMemory = !inVideoMemory_,
                       .frameColumns = frameColumns_,
                       .frameRows = frameRows_,
                       .frameIndex = frameIndex_,
                       .compressCopy = true })
            == kLoaded;
    std::vector<uint32_t> words;
    // Decoding comes before the surface is locked, so a backup that fails to unpack overwrites no
    // pixels.
    if (!DecodeBackup(words))
        return false;
    WritePixelsFrom(words);
    return true;
}

// An empty string means failure; a bitmap without pixels still yields its header fields, so the
// two cases can be told apart.
std::string Bitmap::SaveBitmapRecord() const
{
    std::string out;
    // A bitmap with no pixels (an image that failed to load) still has a record, with
    // no pixel rows; one whose pixels cannot be read has none.
    const bool hasPixels = width_ > 0 && height_ > 0;
    if (hasPixels && !surface_)
        return out;
    std::optional<SurfaceLock> lock;
    if (hasPixels) {
        // The lock lives in the outer optional so that it lasts until the pixel loop below. Unlike
        // the backup, a record is not clipped: a surface smaller than the bitmap gives no record
        // at all.
        lock.emplace(surface_, SurfaceLock::kSource);
        if (!lock->Ok() || lock->Width() < width_ || lock->Height() < height_)
            return out;
    }
    // ReadFromPack takes these eight back by position as sizes[0] to sizes[7], so their order is
    // part of the format.
    for (int32_t value : {width_, height_, surfaceWidth_, surfaceHeight_, hotSpotX_, hotSpotY_, lightMapWidth_, lightMapHeight_})
        PutU32(out, uint32_t(value));
    // The backup's size stands here in the header, well ahead of its flag and bytes, which close
    // the record.
    PutU64(out, backupSize_);
    if (lightMapWidth_ > 0 && lightMapHeight_ > 0 && lightMap_)
        for (uint32_t word : *lightMap_)
            PutU32(out, word);
    PutU8(out, usesClientLightMap_);
    PutF32(out, lightFactor_);
    for (bool flag : {ambientFill_, lightMapNotOwned_, perPixelAlpha_, hidden_})
        PutU8(out, flag);
    PutF32(out, spareFactor_);
    for (bool flag : {surfaceNotOwned_, inVideoMemory_, videoMemoryRequested_})
        PutU8(out, flag);
    // The length counts the terminating zero: "a.bmp" is stored as 6 and six bytes, and no name as
    // 0 and no bytes.
    PutU32(out, fileName_.empty() ? 0 : uint32_t(fileName_.size() + 1));
    if (!fileName_.empty())
        out.append(fileName_.c_str(), fileName_.size() + 1);
    for (int y = 0; hasPixels && y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            PutU32(out, lock->Row(y)[x]);
    PutU8(out, !backup_.empty());
    if (!backup_.empty())
        out.append(reinterpret_cast<const char*>(backup_.data()), size_t(std::min<uint64_t>(backupSize_, backup_.size())));
    return out;
}

// Answers the bytes written, or -1 for no record, no file or a short write. After a short write
// part of the record may already be in the file.
int64_t Bitmap::SaveBitmapToFile(FILE* file) const
{
    const std::string record = SaveBitmapRecord();
    if (record.empty() || !file || std::fwrite(record.data(), 1, record.size(), file) != record.size())
        return -1;
    return int64_t(record.size());
}

// Replaces the bitmap with the record at the cursor. Header values stay in locals until the sizes
// have been checked, and most members are set only after the last read has succeeded.
bool Bitmap::ReadFromPack(ByteCursor& cursor)
{
    Reset();
    int32_t sizes[8];
    for (int32_t& value : sizes)
        value = cursor.I32();
    const uint64_t backupSize = cursor.U64();
    const int32_t width = sizes[0], height = sizes[1], mapWidth = sizes[6], mapHeight = sizes[7];
    // With both sides at most 65535, a product of two sides times 4 stays below 2^35, so the
    // 64-bit size checks below cannot overflow.
    auto inRange = [](int32_t v) { return v >= 0 && v <= 65535; };
    if (!cursor.Ok() || !inRange(width) || !inRange(height) || !inRange(mapWidth) || !inRange(mapHeight))
        return false;
    std::shared_ptr<std::vector<uint32_t>> map;
    if (mapWidth > 0 && mapHeight > 0) {
        const uint64_t words = uint64_t(mapWidth) * uint64_t(mapHeight);
        // The claimed size is compared with the bytes left before anything is allocated: a 65535
        // by 65535 map would otherwise ask for about 17 GB on the word of a short record.
        if (words * 4 > cursor.Remaining())
            return false;
        map = std::make_shared<std::vector<uint32_t>>(words);
        if (!cursor.RowsInto(reinterpret_cast<uint8_t*>(map->data()), size_t(words) * 4, size_t(words) * 4, 1))
            return false;
        FromLittleEndianWords(map->data(), size_t(words));
    }
    const bool usesClientLightMap = cursor.U8();
    const float lightFactor = cursor.F32();
    const bool ambientFill = cursor.U8(), lightMapNotOwned = cursor.U8(), perPixelAlpha = cursor.U8(), hidden = cursor.U8();
    const float spareFactor = cursor.F32();
    cursor.U8();  // surface not owned: a surface read from a pack always belongs to its bitmap
    cursor.U8();  // in video memory: decided again by this reader
    const bool videoMemoryRequested = cursor.U8();
    const int32_t nameLength = cursor.I32();
    if (!cursor.Ok() || nameLength < 0)
        return false;
    const uint8_t* name = cursor.Bytes(uint32_t(nameLength));
    // The rows and the backup flag after them must fit what remains before a surface
    // is made for them.
    const size_t rowBytes = size_t(width) * 4;
    // Ok() is tested first, so the name is looked at only once its bytes were really read. For a 2
    // by 3 bitmap at least 2 * 4 * 3 + 1 = 25 bytes must remain.
    if (!cursor.Ok() || (nameLength > 0 && name[nameLength - 1] != 0) || uint64_t(rowBytes) * uint64_t(height) + 1 > cursor.Remaining())
        return false;
    if (nameLength > 0)
        fileName_.assign(reinterpret_cast<const char*>(name), size_t(nameLength - 1));

    // The rows go straight into the surface made for them: every pixel is written
    // here, so it is neither cleared nor keyed out first.
    if (CreateSurface(width, height,
            SurfaceOptions {
                .systemMemory = !videoMemoryRequested,
                .perPixelAlpha = perPixelAlpha,
                .registerIt = true,
                .fillAndKey = true,
                .pixelsWrittenByCaller = true })) {
        SurfaceLock lock(surface_, SurfaceLock::kSource);
        if (lock.Ok()) {
            // Rows are packed tightly in the record but lie a pitch apart in the surface, hence
            // the separate row size and stride.
            const size_t stride = size_t(lock.View().pitch);
            if (cursor.RowsInto(reinterpret_cast<uint8_t*>(lock.Row(0)), rowBytes, stride, size_t(height)))
                for (int y = 0; y < height; ++y)
                    FromLittleEndianWords(lock.Row(y), size_t(width));
        } else {
            // A surface that could not be locked is keyed out whole, as it would have
            // been filled.
            cursor.Skip(uint64_t(rowBytes) * uint64_t(height));
            surface_->FillAll(kMagenta);
        }
    } else {
        // Having no surface does not fail the read. The rows are skipped to bring the cursor to
        // the backup flag, and the size is kept by hand.
        cursor.Skip(uint64_t(rowBytes) * uint64_t(height));
        width_ = width;
        height_ = height;
        perPixelAlpha_ = perPixelAlpha;
    }
    const bool hasBackup = cursor.U8() != 0;
    // The size from the header is checked against what remains before the buffer grows to it, and
    // backupSize_ is set only when the bytes have arrived.
    if (hasBackup && cursor.Ok() && backupSize <= cursor.Remaining()) {
        backup_.resize(size_t(backupSize));
        if (cursor.RowsInto(backup_.data(), size_t(backupSize), size_t(backupSize), 1))
            backupSize_ = backupSize;
    } else if (hasBackup) {
        cursor.Skip(backupSize);
    }
    if (!cursor.Ok()) {
        // Nothing of a record cut short is kept.
        Reset();
        return false;
    }
    hotSpotX_ = sizes[4];
    hotSpotY_ = sizes[5];
    lightMap_ = std::move(map);
    // The map's size is kept only together with a map, so a record with just one side above zero
    // ends up with 0 by 0.
    lightMapWidth_ = lightMap_ ? mapWidth : 0;
    lightMapHeight_ = lightMap_ ? mapHeight : 0;
    usesClientLightMap_ = usesClientLightMap;
    lightFactor_ = lightFactor;
    ambientFill_ = ambientFill;
    lightMapNotOwned_ = lightMapNotOwned;
    hidden_ = hidden;
    spareFactor_ = spareFactor;
    videoMemoryRequested_ = videoMemoryRequested;
    return true;
}

}  // namespace Brisk
