#pragma once

#include <cstdint>

class PacketReader;

// Every server message type of the game protocol that has a handler, with the
// handler's name, in type order. Types 1 to 123 not listed here, type 0 and types
// above 123 have none and are ignored.
#define KV_GAME_MESSAGE_HANDLERS(X)                                                                                                        \
    X(1, HandleLoginOK)                                                                                                                    \
    X(2, HandleLoginFailed)                                                                                                                \
    X(3, HandleCharacterCreateResult)                                                                                                      \
    X(5, HandleMessage5)                                                                                                                   \
    X(6, HandleMessage6)                                                                                                                   \
    X(7, HandleNewObject)                                                                                                                  \
    X(8, HandleMessage8)                                                                                                                   \
    X(9, HandleCommunication)                                                                                                              \
    X(10, HandleMessage10)                                                                                                                 \
    X(11, HandleMessage11)                                                                                                                 \
    X(12, HandleGalaxyData)                                                                                                                \
    X(13, HandleStarSystemUpdate)                                                                                                          \
    X(14, HandlePlanetUpdate)                                                                                                              \
    X(15, HandleColonyInfo)                                                                                                                \
    X(16, HandlePlayerStats)                                                                                                               \
    X(17, HandleCharacterUpdate)                                                                                                           \
    X(18, HandleCharacterList)                                                                                                             \
    X(19, HandleCorpAffiliation)                                                                                                           \
    X(20, HandleMessage20)                                                                                                                 \
    X(21, HandleMessage21)                                                                                                                 \
    X(23, HandleMessage23)                                                                                                                 \
    X(24, HandleEmployers)                                                                                                                 \
    X(25, HandleResourceConversion)                                                                                                        \
    X(26, HandleMessage26)                                                                                                                 \
    X(27, HandleMessage27)                                                                                                                 \
    X(30, HandleShipEquipment)                                                                                                             \
    X(31, HandleMessage31)                                                                                                                 \
    X(32, HandlePaintJob)                                                                                                                  \
    X(33, HandleMessage33)                                                                                                                 \
    X(34, HandleReputationChange)                                                                                                          \
    X(35, HandleMessage35)                                                                                                                 \
    X(36, HandleMessage36)                                                                                                                 \
    X(39, HandleEscapePod)                                                                                                                 \
    X(40, HandleMessage40)                                                                                                                 \
    X(41, HandlePickups)                                                                                                                   \
    X(42, HandleMessage42)                                                                                                                 \
    X(43, HandleMessage43)                                                                                                                 \
    X(44, HandleMessage44)                                                                                                                 \
    X(45, HandleTradeOffer)                                                                                                                \
    X(46, HandleMessage46)                                                                                                                 \
    X(47, HandleColonyData)                                                                                                                \
    X(49, HandleMessage49)                                                                                                                 \
    X(50, HandleServerNotice)                                                                                                              \
    X(51, HandleMessage51)                                                                                                                 \
    X(52, HandleMessage52)                                                                                                                 \
    X(55, HandleMessage55)                                                                                                                 \
    X(56, HandleSeasonStandings)                                                                                                           \
    X(57, HandleLowFuelWarning)                                                                                                            \
    X(58, HandlePortData)                                                                                                                  \
    X(59, HandleLoungeResult)                                                                                                              \
    X(61, HandleMessage61)                                                                                                                 \
    X(62, HandleMessage62)                                                                                                                 \
    X(63, HandleStarSystemRecord)                                                                                                          \
    X(65, HandleCombatLog)                                                                                                                 \
    X(66, HandleScanResults)                                                                                                               \
    X(67, HandleMessage67)                                                                                                                 \
    X(68, HandleViewMode)                                                                                                                  \
    X(69, HandleMessage69)                                                                                                                 \
    X(70, HandleNameResponse)                                                                                                              \
    X(71, HandleMessage71)                                                                                                                 \
    X(73, HandleModeMessage)                                                                                                               \
    X(76, HandleMissionData)                                                                                                               \
    X(77, HandleMessage77)                                                                                                                 \
    X(78, HandleMessage78)                                                                                                                 \
    X(81, HandleMessage81)                                                                                                                 \
    X(82, HandlePing)                                                                                                                      \
    X(83, HandleMessage83)                                                                                                                 \
    X(84, HandlePlaySound)                                                                                                                 \
    X(85, HandleMessage85)                                                                                                                 \
    X(87, HandleMessage87)                                                                                                                 \
    X(88, HandleOptionFlag)                                                                                                                \
    X(90, HandleMessage90)                                                                                                                 \
    X(92, HandleMessage92)                                                                                                                 \
    X(93, HandleMessage93)                                                                                                                 \
    X(94, HandleMessage94)                                                                                                                 \
    X(96, HandleJoinGamePrompt)                                                                                                            \
    X(97, HandleSoundQueue)                                                                                                                \
    X(98, HandleMessage98)                                                                                                                 \
    X(99, HandleMessage99)                                                                                                                 \
    X(102, HandleTimeRequest)                                                                                                              \
    X(103, HandleMessage103)                                                                                                               \
    X(105, HandleMessage105)                                                                                                               \
    X(107, HandleAssetDownload)                                                                                                            \
    X(108, HandleMessage108)                                                                                                               \
    X(109, HandleBulkBullets)                                                                                                              \
    X(120, HandleMessage120)                                                                                                               \
    X(121, HandleTurrets)                                                                                                                  \
    X(123, HandleNoticeText)

// The handler slots of the game connection's dispatcher: one virtual operation per
// server message type that has a handler, reading the message body from the reader
// it is given. A slot whose handler is not overridden ignores its message, as the
// protocol treats any type without a handler; the game connection overrides the
// slots as their handlers are built.
class GameMessageHandlers {
public:
    static constexpr uint16_t kHighestType = 123;

    using Handler = void (GameMessageHandlers::*)(PacketReader& message);
    // The slot of a type, or null for a type without a handler.
    static Handler SlotFor(uint16_t type);

protected:
    virtual ~GameMessageHandlers() = default;

#define KV_DECLARE_HANDLER(type, name) virtual void name(PacketReader& message);
    KV_GAME_MESSAGE_HANDLERS(KV_DECLARE_HANDLER)
#undef KV_DECLARE_HANDLER
};
