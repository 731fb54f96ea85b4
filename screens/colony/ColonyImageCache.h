#pragma once

#include <map>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}

// The colony pictures' image files, each loaded and scaled to the screen once and
// kept: the colony screens make their tinted layers from these copies. Made by the
// shell for the game world and handed to the colony screens (the surface, the
// holdings' picture of a colony); flushed when the client reloads its images.
// A file that does not load answers null and is not remembered, so a file that
// arrives later (a download) loads on the next screen. Main thread only.
class ColonyImageCache {
public:
    // The screen size the images are scaled to (the authored size is 1024 x 768).
    ColonyImageCache(int screenWidth, int screenHeight);
    ~ColonyImageCache();
    ColonyImageCache(const ColonyImageCache&) = delete;
    ColonyImageCache& operator=(const ColonyImageCache&) = delete;

    // The loaded, scaled image, owned by the cache; null when the file does not load.
    Brisk::Bitmap* Get(const std::string& name);
    void Clear();
    void Flush() { Clear(); }
    size_t Size() const { return images_.size(); }

private:
    int screenWidth_;
    int screenHeight_;
    std::map<std::string, std::unique_ptr<Brisk::Bitmap>> images_;
};
