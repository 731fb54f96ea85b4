#pragma once

#include <cstdint>
#include <optional>

// Every full-size screen the client opens by a window command, with the number the
// links, the server and the screen history carry for it, in number order. 29 is a
// number the server may send that opens nothing but is still answered as handled.
#define KV_SCREEN_KINDS(X)                                                                                             \
    X(1, Bank)                                                                                                          \
    X(2, Biodome)                                                                                                       \
    X(3, Character)                                                                                                     \
    X(4, CorporationRegister)                                                                                           \
    X(5, Holdings)                                                                                                      \
    X(6, Jettison)                                                                                                      \
    X(7, MyCorporation)                                                                                                 \
    X(8, Options)                                                                                                       \
    X(9, Encyclopedia)                                                                                                  \
    X(10, Rankings)                                                                                                     \
    X(11, Police)                                                                                                       \
    X(12, Shipyard)                                                                                                     \
    X(13, PortInfo)                                                                                                     \
    X(14, Trade)                                                                                                        \
    X(15, WhoList)                                                                                                      \
    X(16, GalaxyMap)                                                                                                    \
    X(17, About)                                                                                                        \
    X(18, Bar)                                                                                                          \
    X(19, Refinery)                                                                                                     \
    X(20, WeaponFactory)                                                                                                \
    X(21, News)                                                                                                         \
    X(22, Mail)                                                                                                         \
    X(23, ShipStatus)                                                                                                   \
    X(24, NewUser)                                                                                                      \
    X(25, AtomSmasher)                                                                                                  \
    X(26, Inn)                                                                                                          \
    X(27, LogOut)                                                                                                       \
    X(28, PremiumStore)                                                                                                 \
    X(29, Unused)                                                                                                       \
    X(30, MissionsAvailable)                                                                                            \
    X(31, MissionsActive)                                                                                               \
    X(32, MissionOffer)                                                                                                 \
    X(33, MissionComplete)                                                                                              \
    X(34, RecreateCharacter)                                                                                            \
    X(35, SolarCannon)                                                                                                  \
    X(36, Radio)                                                                                                        \
    X(37, BlitzSummary)                                                                                                 \
    X(38, GalaxyInfo)                                                                                                   \
    X(39, GenericBuilding)

// A screen the client opens by a window command. The numbers stay on the wire, in
// links and in the screen history (`ScreenHistoryEntry::kind`); code names a screen
// by its kind and turns a number into one only through `ScreenKindFromNumber`.
enum class ScreenKind : int32_t {
#define KV_SCREEN_KIND_ENUM(number, name) name = number,
    KV_SCREEN_KINDS(KV_SCREEN_KIND_ENUM)
#undef KV_SCREEN_KIND_ENUM
};

constexpr int32_t NumberOf(ScreenKind kind)
{
    return static_cast<int32_t>(kind);
}

// The kind of a number from a link, the server or the history; none for a number no
// screen has (0, negative ones, 40 and above).
std::optional<ScreenKind> ScreenKindFromNumber(int32_t number);

// The kind's name as the list spells it, for the logs.
const char* NameOf(ScreenKind kind);
