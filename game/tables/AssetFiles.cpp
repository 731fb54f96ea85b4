/*
 * Turns sound ids, colony image numbers and music entries into media file paths, and gathers all
 * those paths into one ordered list. The sound and music paths are constant tables joined from
 * literals at compile time, while a colony image path is put together on each call from a planet
 * type and an image name. BuildAssetFileList draws on both sources, and BuildAssetIndex takes such
 * a list and maps name hashes to positions, so an index holds good only for the list it was built
 * from.
 */
#include "game/tables/AssetFiles.h"

#include "engine/core/StringUtil.h"

#include <array>

namespace {

// These macros rely on adjacent string literals being joined, so each argument must itself be a
// literal. KV_LEAD("Red") becomes data/Sounds/BlitzkriegSounds/Teams/RedTeamHasTakenTheLead.wav.
#define KV_SOUND(name) "data/Sounds/" name ".wav"
#define KV_LEAD(team) "data/Sounds/BlitzkriegSounds/Teams/" team "TeamHasTakenTheLead.wav"
#define KV_TIME(name) "data/Sounds/BlitzkriegSounds/Time/" name ".wav"
#define KV_TEAM(team) "data/Sounds/BlitzkriegSounds/Teams/" team "Team.wav"

// The position is the sound id, so an entry inserted or removed in the middle renumbers every
// sound after it. One entry too many fails to compile, but one too few leaves a null at the end,
// from which BuildAssetFileList cannot make a string.
constexpr std::array<const char*, EffectSoundCount> kEffectSounds = {
    KV_SOUND("UnloadCargo"), KV_SOUND("LoadCargo"), KV_SOUND("PeaShooterFire"), KV_SOUND("EnergyBlastFire"),
    KV_SOUND("ExplosiveChargeFire"), KV_SOUND("LoopingHellbore"), KV_SOUND("LoopingPlasmaBeam"),
    KV_SOUND("LoopingDeathRay"), KV_SOUND("PointDefense"), KV_SOUND("ProximityWarp"),
    KV_SOUND("PhotonTorpedo"), KV_SOUND("Supernova"), KV_SOUND("PulseRifle"), KV_SOUND("Cloak"),
    KV_SOUND("FlowerPower"), KV_SOUND("CargoDisrupt"), KV_SOUND("AntiGravityBlast"), KV_SOUND("FireAntiGravityBomb"),
    KV_SOUND("FireEMPBlast"), KV_SOUND("FireFireWave"),
    KV_SOUND("LoopingTractorBeam"), KV_SOUND("TurretFire"), KV_SOUND("AlienFire"), KV_SOUND("FireNegotiator"),
    KV_SOUND("FireNuke"), KV_SOUND("GeneralTakeDamage"), KV_SOUND("ExplosionDistant"), KV_SOUND("AlienBulletHit"),
    KV_SOUND("SmallExplosion"), KV_SOUND("BigExplosion"),
    KV_SOUND("LoopingSizzle"), KV_SOUND("Bounce"), KV_SOUND("SystemSystemWarp"), KV_SOUND("PlanetLand"),
    KV_SOUND("PortLand"), KV_SOUND("LoopingThrust"), KV_SOUND("ReceivePersonalTell"), KV_SOUND("IncomingHail"),
    KV_SOUND("Tink1"), KV_SOUND("Tink2"),
    KV_SOUND("Tink3"), KV_SOUND("Click1"), KV_SOUND("Click2"), KV_SOUND("Click3"), KV_SOUND("CloseWindow"),
    KV_SOUND("Failure"), KV_SOUND("MerchantHello"), KV_SOUND("StarBase"), KV_SOUND("Gulp"), KV_SOUND("Money"),
    KV_SOUND("Scream"), KV_SOUND("Jettison"), KV_SOUND("ReverseGuns"), KV_SOUND("DeployHardware"),
    KV_SOUND("GenerateUnitOfWarpFuel"), KV_SOUND("Pickup"), KV_SOUND("CongratulationsMaleSilly"),
    KV_SOUND("CongratulationsMale"), KV_SOUND("CongratulationsFemale"),
    KV_LEAD("Red"), KV_LEAD("Blue"), KV_LEAD("Yellow"), KV_LEAD("Green"), KV_LEAD("Black"), KV_LEAD("Orange"),
    KV_LEAD("Cyan"), KV_LEAD("Magenta"), KV_LEAD("Maroon"), KV_LEAD("Bronze"), KV_LEAD("LightGreen"),
    KV_TIME("1"), KV_TIME("2"), KV_TIME("3"), KV_TIME("4"), KV_TIME("5"), KV_TIME("10"), KV_TIME("15"),
    KV_TIME("20"), KV_TIME("25"), KV_TIME("30"), KV_TIME("45"),
    KV_TIME("DayRemaining"), KV_TIME("DaysRemaining"), KV_TIME("MinuteRemaining"), KV_TIME("MinutesRemaining"),
    KV_TIME("SecondsRemaining"), KV_SOUND("Pirates"), KV_SOUND("WarpFuelIsLow"), KV_SOUND("ShieldsAreLow"),
    KV_TIME("bell"), KV_SOUND("SolarCannon"), KV_SOUND("SolarCannonOld"), KV_SOUND("applause"),
    KV_SOUND("applause2"), KV_SOUND("boo"), KV_TIME("alert"), KV_SOUND("Opening"),
    KV_TEAM("Red"), KV_TEAM("Blue"), KV_TEAM("Yellow"), KV_TEAM("Green"), KV_TEAM("Black"), KV_TEAM("Orange"),
    KV_TEAM("Cyan"), KV_TEAM("Magenta"), KV_TEAM("Maroon"), KV_TEAM("Bronze"), KV_TEAM("LightGreen"),
    "data/Sounds/BlitzkriegSounds/wins.wav",
};

#undef KV_SOUND
#undef KV_LEAD
#undef KV_TIME
#undef KV_TEAM

#define KV_MUSIC(name) "data/Sounds/Wharfhold_" name ".ogg"

// Every music and ambience stream; the asset list takes them in an order of its own.
enum Music {
    // The values serve as subscripts into kMusic, so both must keep the same order: Space1 is 9
    // and picks Wharfhold_Music_Space_1.ogg.
    Title, Ambience1, Ambience2, Ambience3, Ambience4, Ambience5, Ambience6, Ambience7, Ambience8,
    Space1, Space2, Space3, Space4, Planet, Colony, Colony2, StarBase, TradingStation, Lounge, Battle, TitleExtended,
    MusicCount
};

constexpr std::array<const char*, MusicCount> kMusic = {
    KV_MUSIC("Music_Title"), KV_MUSIC("Ambience_1"), KV_MUSIC("Ambience_2"), KV_MUSIC("Ambience_3"),
    KV_MUSIC("Ambience_4"), KV_MUSIC("Ambience_5"), KV_MUSIC("Ambience_6"), KV_MUSIC("Ambience_7"),
    KV_MUSIC("Ambience_8"), KV_MUSIC("Music_Space_1"), KV_MUSIC("Music_Space_2"), KV_MUSIC("Music_Space_3"),
    KV_MUSIC("Music_Space_4"), KV_MUSIC("Music_Planet_1"), KV_MUSIC("Music_Colony"), KV_MUSIC("Music_Colony_2"),
    KV_MUSIC("Music_Star_Base"), KV_MUSIC("Music_Wharfhold"), KV_MUSIC("Music_Lounge"), KV_MUSIC("Music_Battle"),
    KV_MUSIC("Music_Title_Extended"),
};

#undef KV_MUSIC

constexpr std::array<const char*, ColonyPlanetTypeCount> kColonyTypes = {
    "Earthlike", "Oceanic", "Mountain", "Arctic", "Rocky", "Volcanic", "Greenhouse", "Desert", "Paradise",
};

constexpr std::array<const char*, ColonyImagesPerType> kColonyImages = {
    "Base.jpg", "bio2.tga", "bio3.tga", "ref1.tga", "ref2.tga", "ref3.tga", "cp.tga", "special.tga", "radio1.tga", "sc.tga",
};

}  // namespace

const char* EffectSoundFile(int soundId)
{
    // Both bounds are checked before the cast, because a negative id would turn into a huge
    // size_t.
    return soundId >= 0 && soundId < EffectSoundCount ? kEffectSounds[static_cast<size_t>(soundId)] : nullptr;
}

std::span<const char* const> MusicFiles()
{
    // The span views the constant table, so it stays valid for the whole run. Its order is that of
    // the Music values, not the checking order.
    return kMusic;
}

std::string ColonyImageFile(int index)
{
    // An index outside 0..89 gives an empty string, since there is no pointer here to be null.
    if (index < 0 || index >= ColonyPlanetTypeCount * ColonyImagesPerType)
        return {};
    // The quotient picks the planet type and the remainder the image: 37 gives type 3 and image 7,
    // so data/Colonies/Arctic_special.tga.
    return std::string("data/Colonies/") + kColonyTypes[static_cast<size_t>(index / ColonyImagesPerType)] + "_" +
           kColonyImages[static_cast<size_t>(index % ColonyImagesPerType)];
}

void BuildAssetFileList(std::vector<std::string>& list)
{
    list.clear();
    // The order of the loops fixes the positions: these five streams take 0-4, the colony images
    // 5-94, the effect sounds 95-203 and the remaining streams 204-219. Sound id n therefore sits
    // at 95 + n.
    for (Music music : {Title, Ambience1, Ambience2, Space1, Space2})
        list.emplace_back(kMusic[music]);
    for (int i = 0; i < ColonyPlanetTypeCount * ColonyImagesPerType; ++i)
        list.push_back(ColonyImageFile(i));
    for (const char* sound : kEffectSounds)
        list.emplace_back(sound);
    // The 16 streams left out of the first loop. A new Music value has to be named in one of the
    // two loops, or it never reaches the list.
    for (Music music : {Ambience3, Ambience4, Ambience5, Ambience6, Ambience7, Ambience8, Space3, Space4, Planet, Colony,
                        Colony2, StarBase, TradingStation, Lounge, Battle, TitleExtended})
        list.emplace_back(kMusic[music]);
}

void BuildAssetIndex(const std::vector<std::string>& list, std::unordered_map<uint32_t, int>& index)
{
    // When two names share a hash, the later position replaces the earlier one. The map is not
    // emptied first, so entries from a previous fill stay unless they are overwritten.
    for (size_t position = 0; position < list.size(); ++position)
        index[Brisk::StringHash(list[position])] = static_cast<int>(position);
}
