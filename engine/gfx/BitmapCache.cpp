/*
 * Loads image files by name, keeping decoded pictures that are asked for repeatedly in a
 * process-wide cache. OpenImageFile first asks Lookup, which either lends the cached pixels or
 * counts the request; on a miss it reads the file and decodes it, or hands back the raw bytes if
 * the caller can decode them straight into a surface. Once an entry has been requested often
 * enough, Lookup asks for the decoded image, and Store then fills that entry.
 */
#include "engine/gfx/BitmapCache.h"

#include "engine/core/StringUtil.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/images/ImageReaders.h"
#include "platform/files/RegularFile.h"
#include "platform/files/RegularFileReader.h"

namespace Brisk {
namespace {

Bitmap::Cache* g_cache = nullptr;
int64_t g_byteTotal = 0;

using ImageDecoder = std::unique_ptr<Image::Raw> (*)(const uint8_t* data, size_t size);

// The decoder for a file name's ending; null for an ending no decoder reads.
ImageDecoder DecoderFor(const std::string& name)
{
    // Four characters of a name ending in .jpeg hold no dot, hence the bare JPEG beside .jpg.
    const std::string ending = LastFourChars(name);
    if (EqualsNoCase(ending, ".jpg") || EqualsNoCase(ending, "JPEG"))
        return Image::ReadJPEG;
    for (const char* known : {".png", ".tga", ".bmp", ".psd", ".gif", ".hdr", ".pic", ".pnm"})
        if (EqualsNoCase(ending, known))
            return Image::ReadStb;
    return nullptr;
}

// A missing picture is an error the player sees, unless the game downloads it later.
void ReportMissingImage(const std::string& name)
{
    GraphicsHost* host = ServiceSlot<GraphicsHost>::Get();
    if (host && !host->IsDownloadableAsset(name))
        ShowErrorMessage("bitmap load fail", "Missing file (" + name + ")");
}

}  // namespace

Bitmap::Cache::Cache()
{
    // The first cache constructed serves the static methods; a later one does not replace it while
    // it lives.
    if (!g_cache)
        g_cache = this;
}

Bitmap::Cache::~Cache()
{
    // The byte total outlives the cache, so its images are taken off again; otherwise Store would
    // reach its limit too early.
    for (const auto& [key, entry] : entries_)
        if (entry->image)
            g_byteTotal -= entry->image->GetDataSize();
    if (g_cache == this)
        g_cache = nullptr;
}

int32_t Bitmap::Cache::KeyFor(const std::string& name, bool variant)
{
    // The offset gives the variant of a picture a key of its own, apart from the plain one.
    return int32_t(StringHash(name) + (variant ? 97u : 0u));
}

Bitmap::CacheEntry* Bitmap::Cache::Find(const std::string& name, int32_t key)
{
    // Different names can share a hash, so each entry under the key is compared by name, ignoring
    // case.
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (EqualsNoCase(it->second->name, name))
            return it->second.get();
    return nullptr;
}

std::unique_ptr<Image::Raw> Bitmap::Cache::Lookup(const std::string& name, bool& storeRequest, bool variant)
{
    if (!g_cache)
        return nullptr;
    const int32_t key = KeyFor(name, variant);
    CacheEntry* entry = g_cache->Find(name, key);
    if (!entry) {
        // The first request only leaves an entry without an image; Store needs that entry and does
        // nothing for a name never looked up.
        g_cache->entries_.emplace(key, std::make_unique<CacheEntry>(name, key));
        return nullptr;
    }
    ++entry->requestCount;
    if (entry->image) {
        auto view = std::make_unique<Image::Raw>();
        view->ShareFrom(*entry->image);
        // The view borrows the cache's pixels and must not free them, so it is valid only while
        // the entry keeps its image.
        view->ownsPixels = false;
        return view;
    }
    // storeRequest is only ever raised here, so the caller must start it at false.
    if (entry->requestCount > 2)
        storeRequest = true;
    return nullptr;
}

void Bitmap::Cache::Store(const std::string& name, const Image::Raw* image, bool variant)
{
    // The limit is tested before the new image is added, so the total can pass kByteLimit by one
    // picture.
    if (!image || !g_cache || g_byteTotal > kByteLimit)
        return;
    CacheEntry* entry = g_cache->Find(name, KeyFor(name, variant));
    if (!entry || entry->image)
        return;
    entry->image = std::make_unique<Image::Raw>();
    entry->image->CopyFrom(image);
    g_byteTotal += entry->image->GetDataSize();
}

int64_t Bitmap::Cache::ByteTotal()
{
    return g_byteTotal;
}

// The caller tells the outcomes apart by the result: a null image with undecoded at kNo means a
// missing file or an unknown ending, an image without pixels means a damaged file, and any other
// undecoded value means the bytes are still to be decoded.
ImageFileContents OpenImageFile(const std::string& name, bool variant, bool surfaceDecodes)
{
    ImageFileContents contents;
    bool storeRequest = false;
    if ((contents.image = Bitmap::Cache::Lookup(name, storeRequest, variant)))
        return contents;

    std::string bytes;
    const Platform::FileRead read = Platform::ReadGameFile(name, Image::kMaxFileBytes, bytes);
    if (read == Platform::FileRead::kMissing || read == Platform::FileRead::kNotRegular) {
        ReportMissingImage(name);
        return contents;
    }
    const ImageDecoder decode = DecoderFor(name);
    if (!decode)
        return contents;
    // When the cache wants the picture, this shortcut is skipped, because Store needs decoded
    // pixels.
    if (surfaceDecodes && read == Platform::FileRead::kRead && !storeRequest) {
        // The general reader tells a TGA or PNG by its bytes, whatever the name's ending.
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        if (decode == Image::ReadJPEG)
            contents.undecoded = ImageFileContents::Undecoded::kJpeg;
        else if (decode == Image::ReadStb && Image::ReadsTgaSurface(data, bytes.size()))
            contents.undecoded = ImageFileContents::Undecoded::kTrueColourTga;
        else if (decode == Image::ReadStb && Image::ReadsPngSurface(data, bytes.size()))
            contents.undecoded = ImageFileContents::Undecoded::kPng;
        if (contents.undecoded != ImageFileContents::Undecoded::kNo) {
            contents.bytes = std::move(bytes);
            return contents;
        }
    }
    // A file too large or unreadable is damaged: an image without pixels.
    contents.image =
        read == Platform::FileRead::kRead ? decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) : std::make_unique<Image::Raw>();
    // An image without pixels is not stored, so a damaged file is read again at the next request.
    if (storeRequest && contents.image->Pixels())
        Bitmap::Cache::Store(name, contents.image.get(), variant);
    return contents;
}

bool ImageFileIsThere(const std::string& name)
{
    Platform::RegularFileReader file;
    const Platform::FileRead opened = Platform::OpenGameFile(name, Image::kMaxFileBytes, file);
    // A file that is too large or cannot be read still counts as there; only a missing or
    // irregular one is reported and answered with false.
    if (opened == Platform::FileRead::kMissing || opened == Platform::FileRead::kNotRegular) {
        ReportMissingImage(name);
        return false;
    }
    return true;
}

std::unique_ptr<Image::Raw> LoadImageFile(const std::string& name, bool variant)
{
    // With surfaceDecodes false the file is never handed back undecoded, so the image alone is the
    // whole answer.
    return OpenImageFile(name, variant, false).image;
}

}  // namespace Brisk
