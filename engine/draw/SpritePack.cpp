/*
 * Writes a sprite registry to one byte image and fills a registry from such an image. Encode lays
 * down header, names and records in the order in which Decode reads them, so the two must change
 * together; the fields of a record are left to Sprite. Decode ends with either a full registry or
 * an empty one, but its callback may already have run for entries of an image that is refused
 * later.
 */
#include "engine/draw/SpritePack.h"

#include "engine/core/ByteCursor.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"

namespace Brisk {

void SpritePack::PutString(std::string& out, const std::string& text)
{
    PutU32(out, uint32_t(text.size() + 1));
    out.append(text.c_str(), text.size() + 1);
}

bool SpritePack::ReadString(ByteCursor& cursor, std::string& text, uint32_t longest)
{
    const int32_t length = cursor.I32();
    if (!cursor.Ok() || length < 0 || uint32_t(length) > longest)
        return false;
    const uint8_t* characters = cursor.Bytes(uint32_t(length));
    if (!characters || (length > 0 && characters[length - 1] != 0))
        return false;
    text.assign(reinterpret_cast<const char*>(characters), length > 0 ? size_t(length - 1) : 0);
    return true;
}

bool SpritePack::Encode(const SpriteRegistry& registry, std::string& image, std::string& error)
{
    image.clear();
    PutU32(image, 0);
    PutU8(image, registry.Loaded());
    PutU32(image, uint32_t(registry.Count()));
    // At decodes a portrait that is still pending, so the record written below includes its frame.
    for (int32_t i = 0; i < registry.Count(); ++i)
        PutString(image, registry.At(i)->GetName());
    for (int32_t i = 0; i < registry.Count(); ++i) {
        if (registry.At(i)->WriteToPack(image) < 0) {
            error = "a frame of sprite \"" + registry.At(i)->GetName() + "\" has no pixels to write";
            return false;
        }
    }
    if (image.size() > UINT32_MAX) {
        error = "the sprites do not fit in one pack";
        return false;
    }
    const uint32_t total = uint32_t(image.size());
    // Only now is the size known. It replaces the four zero bytes put first, lowest byte first:
    // 0x00012345 becomes 45 23 01 00.
    for (int i = 0; i < 4; ++i)
        image[size_t(i)] = char(total >> (8 * i));
    return true;
}

bool SpritePack::Decode(const uint8_t* data, size_t size, SpriteRegistry& registry, const std::function<void(int32_t)>& onEntry,
                        std::string& error)
{
    ByteCursor cursor(data, size);
    return Decode(cursor, registry, onEntry, error);
}

bool SpritePack::Decode(ByteCursor& cursor, SpriteRegistry& registry, const std::function<void(int32_t)>& onEntry, std::string& error)
{
    // Taken before the first read, because the stored total counts its own four bytes too.
    const size_t size = cursor.Remaining();
    const uint32_t total = cursor.U32();
    const uint8_t loaded = cursor.U8();
    const int32_t count = cursor.I32();
    auto refuse = [&](std::string reason) {
        registry.Resize(0);
        registry.SetLoaded(0);
        error = std::move(reason);
        return false;
    };
    if (!cursor.Ok())
        return refuse("the file is shorter than its header");
    if (total != size)
        return refuse("its stored size " + std::to_string(total) + " does not match the file's " + std::to_string(size) + " bytes");
    // An entry needs at least 4 bytes for its name's length and 127 for its record, so 1310
    // remaining bytes admit at most 10 entries. This has to pass before Resize creates a sprite
    // for each.
    if (count < 0 || uint64_t(count) * (4 + kSmallestSpriteRecord) > cursor.Remaining())
        return refuse("its entry count " + std::to_string(count) + " does not fit the file");
    std::string name;
    // The names are only checked and stepped over; the index is built from the name inside each
    // record.
    for (int32_t i = 0; i < count; ++i)
        if (!ReadString(cursor, name, kLongestName))
            return refuse("entry name " + std::to_string(i) + " is damaged");
    registry.Resize(count);
    registry.SetLoaded(loaded);
    for (int32_t i = 0; i < count; ++i) {
        Sprite& sprite = *registry.At(i);
        std::string reason;
        if (!sprite.ReadFromPack(cursor, reason))
            return refuse("sprite record " + std::to_string(i) + " is damaged: " + reason);
        registry.IndexName(sprite.GetName(), i);
        if (onEntry)
            onEntry(i);
    }
    if (cursor.Remaining() != 0)
        return refuse(std::to_string(cursor.Remaining()) + " bytes follow the last sprite record");
    return true;
}

}  // namespace Brisk
