#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// The game's named media files: the effect sounds (whose position is the sound id the
// sound manager plays), the music and ambience streams, the colony surface images
// (planet type x 10 + image), and the ordered list of asset files that the client checks
// for presence. Lookups outside a table answer null.

constexpr int EffectSoundCount = 109;
constexpr int ColonyPlanetTypeCount = 9;
constexpr int ColonyImagesPerType = 10;
constexpr int AssetFileCount = 220;

// The effect file of a sound id 0..108, or null.
const char* EffectSoundFile(int soundId);
std::span<const char* const> MusicFiles();
// "data/Colonies/Earthlike_Base.jpg" for index 0; index = planet type x 10 + image.
std::string ColonyImageFile(int index);

// Empties the list and fills it with the 220 asset names in checking order.
void BuildAssetFileList(std::vector<std::string>& list);

// Maps the hash of each name (Brisk::StringHash) to its position in the list.
void BuildAssetIndex(const std::vector<std::string>& list, std::unordered_map<uint32_t, int>& index);
