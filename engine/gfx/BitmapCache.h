#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/images/ImageRaw.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brisk {

// One file name the cache has seen: how often it was asked for and, from the third
// request on, its decoded image.
class Bitmap::CacheEntry {
public:
    CacheEntry(std::string name, int32_t key) : name(std::move(name)), key(key) {}
    virtual ~CacheEntry() = default;

    int32_t requestCount = 1;
    std::unique_ptr<Image::Raw> image;
    std::string name;
    int32_t key;
};

// The process-wide image cache in front of the decoders. It counts requests per
// file name and keeps a decoded copy from the third request on, so images loaded
// once cost nothing and images loaded again and again are decoded only a few times.
// Stored images are never evicted; past 256 MiB nothing new is stored, but loading
// goes on working. The one cache registers itself on construction; without it
// LoadImageFile decodes every time.
class Bitmap::Cache {
public:
    static constexpr int64_t kByteLimit = 268435456;

    Cache();
    virtual ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    static int32_t KeyFor(const std::string& name, bool variant);
    // A view of the stored image (sharing its pixels, not owning them), or null;
    // `storeRequest` turns true when the caller should Store what it decodes.
    static std::unique_ptr<Image::Raw> Lookup(const std::string& name, bool& storeRequest, bool variant);
    static void Store(const std::string& name, const Image::Raw* image, bool variant);
    // The data size of all stored images.
    static int64_t ByteTotal();

private:
    CacheEntry* Find(const std::string& name, int32_t key);

    std::unordered_multimap<int32_t, std::unique_ptr<CacheEntry>> entries_;
};

// Opens an image file by name, picks the decoder by the name's last four
// characters and returns the decoded image (or null), going through the cache.
std::unique_ptr<Image::Raw> LoadImageFile(const std::string& name, bool variant);

// What OpenImageFile found: a decoded image (or a view of the cache's copy), or for
// a caller that decodes into its own surface the file's bytes undecoded, with the
// reader they are for.
struct ImageFileContents {
    enum class Undecoded { kNo, kJpeg, kTrueColourTga, kPng };
    std::unique_ptr<Image::Raw> image;
    std::string bytes;
    Undecoded undecoded = Undecoded::kNo;
};

// LoadImageFile's work, counted by the cache the same way; with `surfaceDecodes` a
// JPEG, a true-colour TGA (Image::ReadsTgaSurface) or a PNG of the plain kinds
// (Image::ReadsPngSurface) read whole that the cache neither holds nor wants to keep
// comes back as its bytes, so that the caller can decode it straight into its surface.
ImageFileContents OpenImageFile(const std::string& name, bool variant, bool surfaceDecodes);

// Whether the image file is there to be read (opened, not read), for a caller that
// decodes it later: a file that is not there is reported as OpenImageFile reports it.
bool ImageFileIsThere(const std::string& name);

}  // namespace Brisk
