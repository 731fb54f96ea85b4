/*
 * Defines the server message numbers once, as a list macro that applies a caller-supplied macro to
 * each number and name. The enum below, the virtual handler declarations, their empty bodies and
 * the lookup table are all expanded from it, so one new entry extends them together. Names must be
 * unique and form valid identifiers, also after the prefix Handle. Numbers must not exceed
 * kHighestGameMessage, which sizes the table and is kept by hand. A number listed twice would
 * still compile, but the later entry would take the table cell.
 */
#pragma once

#include <cstdint>

// Every server message type of the game protocol that has a handler, named by what
// the message carries, in type order; the handler of `Name` is `HandleName`. Types
// 1 to 123 not listed here, type 0 and types above 123 have none and are ignored.
#define KV_GAME_MESSAGES(X)                                                                                                                \
    X(1, LoginOK)                                                                                                                          \
    X(2, LoginFailed)                                                                                                                      \
    X(3, CharacterCreateResult)                                                                                                            \
    X(5, SessionValue)                                                                                                                     \
    X(6, LocationChange)                                                                                                                   \
    X(7, NewObject)                                                                                                                        \
    X(8, ObjectRemoved)                                                                                                                    \
    X(9, Communication)                                                                                                                    \
    X(10, MountedWeaponFire)                                                                                                               \
    X(11, RemoveObjectsOfType)                                                                                                             \
    X(12, GalaxyData)                                                                                                                      \
    X(13, StarSystemUpdate)                                                                                                                \
    X(14, PlanetUpdate)                                                                                                                    \
    X(15, ColonyInfo)                                                                                                                      \
    X(16, PlayerStats)                                                                                                                     \
    X(17, CharacterUpdate)                                                                                                                 \
    X(18, CharacterList)                                                                                                                   \
    X(19, CorpAffiliation)                                                                                                                 \
    X(20, Rankings)                                                                                                                        \
    X(21, WhoIsOnline)                                                                                                                     \
    X(23, CorpResult)                                                                                                                      \
    X(24, Employers)                                                                                                                       \
    X(25, ResourceConversion)                                                                                                              \
    X(26, BankResult)                                                                                                                      \
    X(27, PoliceResult)                                                                                                                    \
    X(30, ShipEquipment)                                                                                                                   \
    X(31, ShipRecord)                                                                                                                      \
    X(32, PaintJob)                                                                                                                        \
    X(33, ShipModules)                                                                                                                     \
    X(34, ReputationChange)                                                                                                                \
    X(35, DuelNotice)                                                                                                                      \
    X(36, WeaponFire)                                                                                                                      \
    X(39, EscapePod)                                                                                                                       \
    X(40, MineState)                                                                                                                       \
    X(41, Pickups)                                                                                                                         \
    X(42, PlanetDefences)                                                                                                                  \
    X(43, SurfaceObjects)                                                                                                                  \
    X(44, CaptainsInSystem)                                                                                                                \
    X(45, TradeOffer)                                                                                                                      \
    X(46, TradeablePlanets)                                                                                                                \
    X(47, ColonyData)                                                                                                                      \
    X(49, RadarPortrait)                                                                                                                   \
    X(50, ServerNotice)                                                                                                                    \
    X(51, ObjectLabel)                                                                                                                     \
    X(52, CatalogueNotice)                                                                                                                 \
    X(55, ObjectJump)                                                                                                                      \
    X(56, SeasonStandings)                                                                                                                 \
    X(57, LowFuelWarning)                                                                                                                  \
    X(58, PortData)                                                                                                                        \
    X(59, LoungeResult)                                                                                                                    \
    X(61, StationRecord)                                                                                                                   \
    X(62, GalaxyIdLists)                                                                                                                   \
    X(63, StarSystemRecord)                                                                                                                \
    X(65, CombatLog)                                                                                                                       \
    X(66, ScanResults)                                                                                                                     \
    X(67, RobberyResult)                                                                                                                   \
    X(68, ViewMode)                                                                                                                        \
    X(69, Mail)                                                                                                                            \
    X(70, NameResponse)                                                                                                                    \
    X(71, UnusedValue)                                                                                                                     \
    X(73, ModeMessage)                                                                                                                     \
    X(76, MissionData)                                                                                                                     \
    X(77, SystemOwnership)                                                                                                                 \
    X(78, SystemNote)                                                                                                                      \
    X(81, MovementState)                                                                                                                   \
    X(82, Ping)                                                                                                                            \
    X(83, MovementOverTcp)                                                                                                                 \
    X(84, PlaySound)                                                                                                                       \
    X(85, ClearSystemFlags)                                                                                                                \
    X(87, PlanetSurface)                                                                                                                   \
    X(88, OptionFlag)                                                                                                                      \
    X(90, StoreMinimumPurchase)                                                                                                            \
    X(92, ReferralCodeResult)                                                                                                              \
    X(93, KeepFeaturedSystem)                                                                                                              \
    X(94, BlitzSummary)                                                                                                                    \
    X(96, JoinGamePrompt)                                                                                                                  \
    X(97, SoundQueue)                                                                                                                      \
    X(98, ShipStatus)                                                                                                                      \
    X(99, ModeFlags)                                                                                                                       \
    X(102, TimeRequest)                                                                                                                    \
    X(103, StationCommodity)                                                                                                               \
    X(105, StationPrice)                                                                                                                   \
    X(107, AssetDownload)                                                                                                                  \
    X(108, DomeShot)                                                                                                                       \
    X(109, BulkBullets)                                                                                                                    \
    X(120, RouteTable)                                                                                                                     \
    X(121, Turrets)                                                                                                                        \
    X(123, NoticeText)

// The server message types that have a handler. A number read from the wire becomes
// one only through the dispatcher's table, which ignores the types not listed.
enum class GameMessage : uint16_t {
// Turns an entry such as X(9, Communication) into the enumerator Communication = 9, followed by a
// comma, which C++ also allows after the last one. The explicit value matters because the list has
// gaps: with automatic numbering, SessionValue would follow CharacterCreateResult = 3 as 4 and no
// longer match its wire number 5. Moving an entry within the list therefore leaves its number
// unchanged.
#define KV_GAME_MESSAGE_ENUM(type, name) name = type,
    // The helper macro is passed by name alone and expands only once the list puts a bracketed
    // pair behind it, so it must be defined above this line and can be undefined right after.
    // Nothing here ties the highest entry to kHighestGameMessage. Adding an entry with number 124
    // while the constant stays 123 would make the table builder write past its 124 cells, numbered
    // 0 to 123, and SlotFor would still answer null for 124. Raise the constant together with such
    // an entry.
    KV_GAME_MESSAGES(KV_GAME_MESSAGE_ENUM)
#undef KV_GAME_MESSAGE_ENUM
};

// The highest message type the protocol defines.
constexpr uint16_t kHighestGameMessage = 123;

// A scoped enum does not convert to an integer by itself, so this gives the wire number:
// TypeOf(GameMessage::Ping) is 82. The overload for GameRequest is chosen by the argument's type,
// and the two number ranges overlap: 8 is ObjectRemoved as a message but ObjectQuery as a request.
// Once converted, a number no longer tells its direction, so keep the enum value as long as that
// matters. The compression flag is not included; CompressedBuildPacket adds it, turning 82
// (0x0052) into 0x8052.
constexpr uint16_t TypeOf(GameMessage message)
{
    // The cast loses nothing, as uint16_t is the enum's underlying type. It does not check that
    // the value is listed either: a GameMessage made by casting 4 comes back as 4, a number for
    // which SlotFor returns null.
    return static_cast<uint16_t>(message);
}
