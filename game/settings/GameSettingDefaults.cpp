/*
 * Holds the built-in range, kind, class, default and texts of every galaxy setting in one constant
 * table and answers lookups by id. A row does not store its id: the id is the row's position,
 * counted from 0. GalaxySettings::Initialize takes its name index and its starting records from
 * here; server messages later change those records, not this table. The three text lookups go
 * through FindGameSettingDefault, so one range check serves them all, and each has its own
 * substitute for an id outside the table.
 */
#include "game/settings/GameSettingDefaults.h"

#include <array>

namespace {

// The four letters carry the same numbers as GameSetting::Kind, because Initialize copies them
// into GameSetting::kind unchanged. A whole-number row with a default of -1 and a minimum of 0,
// such as Galaxy Shape, has that default refused by SetInt and keeps the -1 it was constructed
// with; once changed, SetInt cannot bring the -1 back. Where the minimum is -1, as for Biodome
// Cost, it can.
constexpr int W = 0;  // whole number
// Prize Pool is the one row of this kind. IntValue and FormatValue use the decimal value for it,
// so the -1 in its whole-number column is not what is shown: SetFloat accepts 0.0 within 0..100,
// and that replaces the initial -1.0.
constexpr int D = 1;  // decimal number
// Rows of this kind have the range 0..1 and a default of 0 or 1, so SetInt refuses anything else.
// Moderators has the same range but kind W, and is therefore shown as a number, with its range in
// figures.
constexpr int Y = 2;  // yes/no
// Text rows put -1 in minimum, maximum and whole default. SetInt then accepts -1 alone, which a
// new record already holds, so nothing changes. Their real default is the text column, which is
// null in the rows of the other kinds.
constexpr int T = 3;  // text

// The placeholder decimal value of every setting that is not a decimal one.
constexpr float kNoFloat = -1.0f;

// The columns are display name, legacy name, kind, class, minimum, maximum, whole default, text
// default, decimal default and tooltip. U.N. Protection Seconds has W, 0, -1, 1000000000, 259200:
// a whole number of class 0, from -1 to 1,000,000,000, starting at 259,200 seconds, which is three
// days. New rows belong at the end, with GameSettingCount raised to match. A row put in the middle
// would shift the ids after it, while 10, 14, 37, 52 to 56 and 61 are fixed numbers in other files
// and server messages name settings by id.
constexpr std::array<GameSettingDefault, GameSettingCount> kDefaults = {{
    {"Name", "Name", T, 0, -1, -1, -1, "Galaxy Name", kNoFloat,
     "Name of galaxy (sometimes called server name, or shard name)"},
    {"Star Systems", "NumSystems", W, 0, 1, 2000, 1000, nullptr, kNoFloat, "The number of stars in the galaxy map."},
    {"NPC Ships", "NumNPCs", W, 0, 0, 2000, 200, nullptr, kNoFloat,
     "The number of non-player character ships in the galaxy. These pilots have a space in their name."},
    {"Warp Fuel Time", "WarpFuelGenTime", W, 3, 1, 100000000, 90, nullptr, kNoFloat,
     "The number of seconds it takes for ships to generate 1 gallon of warp fuel in this galaxy."},
    {"Max Players In Corp", "PlayersPerCorp", W, 0, 0, 1000, 4, nullptr, kNoFloat,
     "The maximum number of members a corporation can have in this galaxy."},
    {"Game Length Days", "GameLengthDays", W, 0, -1, 1000000, 14, nullptr, kNoFloat,
     "The number of days this galaxy will last until winners are declared. Can be unlimited."},
    {"Game Length Seconds", "GameLengthSeconds", W, 0, -1, 1000000000, -1, nullptr, kNoFloat,
     "For blitz galaxies, the number of seconds each mini-game lasts."},
    {"Percent Evil NPCs", "PercentEvilNPCs", W, 0, 0, 100, 50, nullptr, kNoFloat,
     "Percentage of all computer-controlled ships that have negative reputation and thus appear red."},
    {"Percent Systems Have Ports", "PercentSystemsHavePorts", W, 0, 0, 100, 75, nullptr, kNoFloat,
     "Percentage of star systems that contain wharfholds."},
    {"Planet Density Percent", "PlanetFrequency", W, 1, 0, 100, 50, nullptr, kNoFloat,
     "The tendency star systems to bang with high numbers of planets and moons."},
    {"U.N. Protection Seconds", "UNProtectionSeconds", W, 0, -1, 1000000000, 259200, nullptr, kNoFloat,
     "The amount of time in seconds a colony can be in U.N. protection for after it is founded."},
    {"Galactic Arms", "BangSpideriness", W, 1, 0, 10, 5, nullptr, kNoFloat,
     "The frequency of long arms of star systems with only two warp links."},
    {"U.N. Space Systems", "NumFedSpaceSystems", W, 1, 0, 10000, 16, nullptr, kNoFloat,
     "The number of U.N.-Space systems surrounding the star system where players start in."},
    {"Galaxy Shape", "GalMapTemplate", W, 1, 0, 100, -1, nullptr, kNoFloat,
     "The shape of the galaxy, such as spiral, clusters, or tree."},
    {"Colony Difficulty", "Difficulty", W, 0, 0, 4, 2, nullptr, kNoFloat,
     "The difficulty level of growing and maintaining colonies."},
    {"Tourney Points To Enter", "SubscriberPoints", W, 0, 0, 1000, 0, nullptr, kNoFloat,
     "The up-front cost to create a character in this galaxy, in tourney points."},
    {"Maximum User Age Days", "MaxUserAge", W, 2, 0, 1000000, -1, nullptr, kNoFloat,
     "The maximum number of days a user account can be in age to create a character in this galaxy."},
    {"Minimum User Age Days", "MinUserAge", W, 2, 0, 1000000, -1, nullptr, kNoFloat,
     "The minimum number of days a user account must be in age to create a character in this galaxy."},
    {"Black Holes", "BlackHoles", W, 0, 0, 2000, 10, nullptr, kNoFloat, "The number of black hole systems in this galaxy."},
    {"U.N. Colonies", "NumColonies", W, 0, 0, 10000, 35, nullptr, kNoFloat,
     "The number of pre-existing colonies in this galaxy when it begins."},
    {"Paradise Worlds", "ParadiseWorlds", W, 0, 0, 1000, 3, nullptr, kNoFloat,
     "The number of intergalactic paradise worlds in this galaxy."},
    {"Starting Credits", "StartingCredits", W, 0, 0, 10000000, 100000, nullptr, kNoFloat,
     "The amount of credits characters begin with in this galaxy when created."},
    {"Starting Warp Fuel", "StartingWarpFuel", W, 3, 0, 3000, 1500, nullptr, kNoFloat,
     "The amount of warp fuel characters begin with in this galaxy when created."},
    {"Artifacts", "NumArtifacts", W, 1, 0, 10, 5, nullptr, kNoFloat,
     "The commonness of artifacts in the galaxy. Typical setting is 5 but at 8, 9, or 10 artifacts are pretty common, and "
     "similarly at lower numbers they are rarer and a setting of 0 means no artifacts to be found at all."},
    {"Aliens", "Aliens", W, 0, 0, 10, 0, nullptr, kNoFloat, "The speed and total number of aliens that planets will generate."},
    {"Percent Intergalactic NPCs", "PercentIntergalacticNPCs", W, 0, 0, 100, 1, nullptr, kNoFloat,
     "The percentage of all computer-controlled ships that are intergalactic relic ships."},
    {"Good Starbases", "NumGoodStardocks", W, 0, 0, 200, 4, nullptr, kNoFloat,
     "The number of U.N.-Controlled starbases in the galaxy."},
    {"Evil Starbases", "NumEvilStardocks", W, 0, 0, 200, 2, nullptr, kNoFloat, "The number of rogue starbases in the galaxy."},
    {"Asteroid Belt Density", "AsteroidBelts", W, 1, 0, 10, 0, nullptr, kNoFloat,
     "The frequency of occurence of asteroid belts in this galaxy. Setting this to 0 will cause a delete-all-asteroid belts in "
     "an existing game on next galaxy reboot."},
    {"Blitzkrieg", "Blitzkrieg", Y, 0, 0, 1, 0, nullptr, kNoFloat, "Is this galaxy a Blitzkrieg style game or not?"},
    {"Token Bonus", "TokenBonus", W, 3, 0, 100, 0, nullptr, kNoFloat,
     "The bonus percentage of tokens received for any admiral token purchases made in this galaxy."},
    {"Percentage of Planets Earthlike", "EarthlikePerc", W, 1, 0, 100, -1, nullptr, kNoFloat,
     "The percentage of all planets in the galaxy that are Earthlike worlds. Off means a typical earthlike distribution."},
    {"Sol Location", "SolLocation", W, 1, 0, 100, 55, nullptr, kNoFloat,
     "The distance from the center of the galaxy that Sol will be located in."},
    {"Standard Modules Only", "NoMods", Y, 3, 0, 1, 0, nullptr, kNoFloat,
     "Is this a galaxy where all characters have the same stock-mod setups?"},
    {"No Spectate-In", "NoSpectateIn", Y, 0, 0, 1, 0, nullptr, kNoFloat,
     "For Blitzkrieg galaxies, is there a special rule against joining mid-game?"},
    {"Fog Of War", "FogOfWar", Y, 0, 0, 1, 0, nullptr, kNoFloat,
     "Do star systems have to be discovered by new players instead of the entire galaxy map being visible always?"},
    {"Ports Sell No Resources", "PortsNoResources", Y, 0, 0, 1, 0, nullptr, kNoFloat,
     "Do wharfholds never sell resources but only buy them?"},
    {"Raiding", "Raiding", Y, 0, 0, 1, 0, nullptr, kNoFloat,
     "When a colony is invaded, does it result only in a loss of credits rather than a change of ownership?"},
    {"Prize Pool", "PrizePool", D, 3, 0, 100, -1, nullptr, 0.0f,
     "The number of tourney points in the prize pool to be distributed to winners at the end of this galaxy."},
    {"Ships Generate Shields", "ShipsGenerateShields", Y, 0, 0, 1, 1, nullptr, kNoFloat,
     "Do ships with full energy generate shields automatically even when offline?"},
    {"Server Dominant Locs", "ServerDominantLocs", Y, 2, 0, 1, 0, nullptr, kNoFloat,
     "When clients send up information about their input, look at only input controller state rather than directly taking "
     "location and velocity vectors."},
    {"No Stars In Center", "NoStarsInCenter", Y, 1, 0, 1, 1, nullptr, kNoFloat, "Can stars exist near the center of the galaxy?"},
    {"Earth Has Colonists", "EarthColonists", Y, 0, 0, 1, 1, nullptr, kNoFloat,
     "Is there an unlimited supply of colonists for picking up on Earth?"},
    {"Generated Terrain Maps Percent", "TerrainMaps", W, 1, 0, 100, 90, nullptr, kNoFloat,
     "The percentage of planet terrain maps to be randomly generated."},
    {"Starts Automatically", "StartsAutomatically", Y, 2, 0, 1, 1, nullptr, kNoFloat,
     "Does this galaxy begin immediately after banging, or should it wait for a moderator or admin to start it?"},
    {"Description", "Description", T, 0, -1, -1, -1, "An average galaxy", kNoFloat, "A one-paragraph description of this galaxy."},
    {"Moderators", "Moderators", W, 2, 0, 1, 0, nullptr, kNoFloat, "1 for public moderators."},
    {"Soccer", "Soccer", Y, 0, 0, 1, 0, nullptr, kNoFloat, "Is this galaxy a Blitz Futbol style game or not?"},
    {"U.N. Military Transports", "SupplyShips", W, 0, 0, 9, 2, nullptr, kNoFloat,
     "The frequency of missile carrying ships sent from bases to ports to stock ports with missiles."},
    {"Max Contractors", "MaxContractors", W, 0, 0, 10000, 10, nullptr, kNoFloat,
     "The maximum number of players a corporation can employ as contractors at the same time."},
    {"Max Solar Shots", "SolarShots", W, 0, 0, 100, 20, nullptr, kNoFloat,
     "The maximum number of bullets a biodome's solar cannon can fire in each shot burst."},
    {"Blitz Game Type", "BlitzGameType", W, 3, 0, 5, 0, nullptr, kNoFloat, "The style of short-game this galaxy is running."},
    {"Colony Speed", "ColonySpeed", W, 0, 1, 10, 5, nullptr, kNoFloat, "How fast colonial populations produce output."},
    {"Max Colonists In Bio 3", "MaxColonists", W, 0, 0, 500000, 25000, nullptr, kNoFloat,
     "The maximum number of colonists on a colony with a Biodome Level 3, set to 0 to base on Difficulty, -1 for no limit."},
    {"Solar Bullet Bonus", "SolarBulletBonus", W, 0, 0, 5, 0, nullptr, kNoFloat,
     "Set to 1 to make all solars fire upgraded, or 2 to make them fire super bullets."},
    {"Colonist Military Strength", "MilitaryStrength", W, 0, 0, 10, 5, nullptr, kNoFloat,
     "How effective each colonist in the military workforce is. A higher number here means colonies need fewer colonists in "
     "the military workforce to reach 100% military strength."},
    {"Solar Aim", "SolarAim", W, 0, 0, 11, 5, nullptr, kNoFloat,
     "Controls how solar cannons aim at moving targets. Higher numbers here mean they can swing faster and aim better."},
    {"Private", "Private", Y, 2, 0, 1, 0, nullptr, kNoFloat,
     "Controls if only admins and usernames in a special list are allowed to enter this galaxy."},
    {"Biodome Cost", "BiodomeCost", W, 0, -1, 10, -1, nullptr, kNoFloat,
     "Base price of biodome kits in bases, 0 is free, 9 is very expensive, 10 is not for sale. Set to off (-1) to use "
     "traditional UN prot time-based prices."},
    {"Nukes In Sol", "NukesInSol", Y, 0, 0, 1, 0, nullptr, kNoFloat, "Controls if the star base in Sol sells nukes or not."},
    {"Missile Bonus", "MissileBonus", W, 0, 0, 5, 0, nullptr, kNoFloat,
     "Set to 1 to make all nukes in the galaxy upgraded, or 2 to make them super."},
    {"Solo Invading", "SoloInvading", Y, 0, 0, 1, 0, nullptr, kNoFloat,
     "Set to true to allow only one invading enemy ship on a planet at a time. Minimum biodome placement distance from land "
     "point increased."},
    {"Closes Automatically", "ClosesAutomatically", Y, 2, 0, 1, 1, nullptr, kNoFloat,
     "Set to true to have this galaxy removed after the game-ended period (usually 2 or 3 days) is over."},
}};

}  // namespace

// The span is a view of the constant array, so nothing is copied and it stays valid for the whole
// run. Element n is the setting with id n; code that walks it has to count the id along.
std::span<const GameSettingDefault> GameSettingDefaults()
{
    return kDefaults;
}

// Null means the id is outside the table. Initialize can skip the test because its loop stops at
// GameSettingCount, but a caller whose id comes from a message or from input has to make it.
const GameSettingDefault* FindGameSettingDefault(int id)
{
    // Negative ids must be turned away before the cast below, where -1 would become the largest
    // size_t.
    if (id < 0 || id >= GameSettingCount)
        return nullptr;
    // Points into the constant table, so the caller does not own it and may keep it.
    return &kDefaults[static_cast<size_t>(id)];
}

// Gives the built-in name and needs no settings record. A galaxy's own record can differ, since a
// server message or SetDisplayName may have replaced its name.
const char* SettingDisplayName(int id)
{
    const GameSettingDefault* entry = FindGameSettingDefault(id);
    // Id 14 gives "Colony Difficulty"; -1 gives the substitute, so callers need no null test.
    return entry ? entry->displayName : "Unrecognized Setting Name";
}

// Initialize keys its name index with these strings, so legacy names must be unique: of two equal
// ones, FindId would know only the higher id. They can differ from the display name, as id 9 shows
// with "PlanetFrequency" for "Planet Density Percent".
const char* SettingLegacyName(int id)
{
    const GameSettingDefault* entry = FindGameSettingDefault(id);
    // The substitute never gets into the name index, as Initialize asks only for ids below
    // GameSettingCount.
    return entry ? entry->legacyName : "UnrecognizedSettingID";
}

// The built-in text comes without the allowed range, which GameSetting::FullTooltip adds from the
// record's current minimum and maximum. A record's tooltip may also have been replaced by the
// server's.
const char* SettingTooltip(int id)
{
    const GameSettingDefault* entry = FindGameSettingDefault(id);
    return entry ? entry->tooltip : "No default description.";
}
