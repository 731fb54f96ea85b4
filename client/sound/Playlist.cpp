/*
 * Keeps the rotating queue of music tracks. Build fills it with three fixed lists of 20 entries in
 * an order picked from the date and a random bit, then five closing entries, 65 in all. NextTrack
 * hands out the front entry and moves it to the back, while PromoteTrack brings an entry forward
 * out of turn. Nothing here locks, so callers on several threads have to guard the object
 * themselves.
 */
#include "client/sound/Playlist.h"

#include "client/sound/SoundHost.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/ServiceSlot.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr int64_t kPromotionInterval = 300;
constexpr int64_t kRecentlyStarted = 2700;

// Indexed by track number, so the order has to match the Number values below. Number 9 gives
// data/Sounds/Wharfhold_Music_Battle.ogg.
const char* const kTrackNames[Playlist::kTrackCount] = {
    "Music_Title", "Ambience_1", "Ambience_2", "Ambience_3", "Ambience_4", "Ambience_5", "Ambience_6",
    "Ambience_7", "Ambience_8", "Music_Battle", "Music_Colony", "Music_Lounge", "Music_Planet_1",
    "Music_Space_1", "Music_Space_2", "Music_Space_3", "Music_Space_4", "Music_Star_Base", "Music_Wharfhold",
    "Music_Title_Extended", "Music_Colony_2",
};

enum Number {
    Title = 0, Ambience1, Ambience2, Ambience3, Ambience4, Ambience5, Ambience6, Ambience7, Ambience8,
    Battle, Colony, Lounge, Planet1, Space1, Space2, Space3, Space4, StarBase, Wharfhold, TitleExtended, Colony2,
};

using Entries = std::initializer_list<std::pair<int, float>>;

// Pairs of track number and seconds of quiet after it. Each of the three lists holds every number
// but TitleExtended once.
const Entries kListA = {{Title, 1}, {Ambience1, 3}, {Space1, 5}, {Ambience2, 5}, {Space2, 15}, {Ambience8, 5},
                        {Space3, 5}, {Ambience4, 15}, {StarBase, 150}, {Ambience5, 5}, {Planet1, 15},
                        {Ambience3, 5}, {Space4, 5}, {Ambience6, 5}, {Colony, 15}, {Ambience7, 5}, {Lounge, 15},
                        {Battle, 15}, {Wharfhold, 10}, {Colony2, 1500}};
const Entries kListB = {{Title, 5}, {Ambience4, 15}, {Space2, 15}, {Ambience2, 5}, {Ambience7, 5}, {Battle, 600},
                        {Space3, 5}, {Ambience6, 20}, {Colony, 5}, {Ambience1, 10}, {Space1, 5}, {Planet1, 600},
                        {Ambience5, 20}, {Space4, 5}, {Ambience3, 10}, {Lounge, 10}, {StarBase, 15},
                        {Ambience8, 5}, {Wharfhold, 10}, {Colony2, 1500}};
const Entries kListC = {{Title, 1}, {Space4, 5}, {Ambience7, 30}, {Ambience3, 10}, {Colony, 15}, {Ambience2, 5},
                        {Space2, 15}, {Space3, 300}, {Ambience8, 5}, {Planet1, 15}, {Ambience5, 30},
                        {Ambience4, 5}, {StarBase, 10}, {Battle, 1}, {Ambience6, 300}, {Ambience1, 5},
                        {Space1, 5}, {Lounge, 10}, {Wharfhold, 15}, {Colony2, 1500}};
const Entries kClosing = {{TitleExtended, 8}, {Ambience6, 168}, {Ambience3, 10}, {Space2, 168}, {Ambience5, 24}};

}  // namespace

std::string Playlist::FileOf(int number)
{
    if (number < 0 || number >= kTrackCount)
        return {};
    return std::string("data/Sounds/Wharfhold_") + kTrackNames[number] + ".ogg";
}

void Playlist::Build(int64_t unixTime, int randomBit)
{
    // Months and weeks are plain blocks of 30 and 7 days since 1970. For 1000000000 the day is
    // 11574, block 385 is odd and week 1653 is odd, so a random bit of 1 gives A, B, C and 0 gives
    // B, A, C.
    int64_t day = unixTime / 86400;
    bool oddMonth = (day / 30) % 2 != 0;
    bool w = (day / 7) % 2 == 0;
    bool r = (randomBit & 1) != 0;
    const Entries* order[3];
    auto set = [&order](const Entries& a, const Entries& b, const Entries& c) {
        order[0] = &a;
        order[1] = &b;
        order[2] = &c;
    };
    if (oddMonth) {
        if (w && r)
            set(kListC, kListB, kListA);
        else if (!w && r)
            set(kListA, kListB, kListC);
        else
            set(kListB, kListA, kListC);
    } else {
        if (w && r)
            set(kListA, kListC, kListB);
        else if (w)
            set(kListA, kListB, kListC);
        else if (r)
            set(kListB, kListC, kListA);
        else
            set(kListC, kListA, kListB);
    }
    tracks_.clear();
    for (const Entries* list : {order[0], order[1], order[2], &kClosing}) {
        for (const auto& [number, gap] : *list)
            tracks_.push_back(Track{number, FileOf(number), gap, 0});
    }
}

bool Playlist::NextTrack(std::string& name, float& gap)
{
    if (tracks_.empty()) {
        name = "Error";
        return false;
    }
    Track track = tracks_.front();
    if (!Brisk::FileExists(track.file)) {
        // The missing track stays at the front and gap is left untouched, so every call asks again
        // until the file exists.
        if (SoundHost* host = Brisk::ServiceSlot<SoundHost>::Get())
            host->RequestDownload(SoundHost::kMusicAsset, track.file);
        else
            Brisk::LogNotHandled("SoundHost", "RequestDownload");
        name = "Downloading From Server";
        return false;
    }
    tracks_.pop_front();
    // Stamped when handed out, whether or not the caller manages to open it.
    track.lastStart = Brisk::GetUnixTime();
    tracks_.push_back(track);
    name = track.file;
    gap = track.gap;
    return true;
}

bool Playlist::PromoteTrack(int number)
{
    int64_t now = Brisk::GetUnixTime();
    if (now - lastPromotion_ < kPromotionInterval)
        return false;
    auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& track) {
        // Counted per entry, not per number; one never started has lastStart 0 and passes.
        return track.number == number && now - track.lastStart > kRecentlyStarted;
    });
    if (it == tracks_.end())
        return false;
    // Copied first, since erasing ends the iterator's life.
    Track track = *it;
    tracks_.erase(it);
    tracks_.push_front(track);
    // Only a successful move starts the 300-second wait.
    lastPromotion_ = now;
    return true;
}
