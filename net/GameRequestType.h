#pragma once

#include <cstdint>

// The request types of the game protocol (client to game server), named by what the
// request asks for. Several requests share a type and differ by a leading sub-kind
// byte; the senders in protocol/ write it.
enum class GameRequest : uint16_t {
    GameLogin = 0,
    EnterGame = 1,
    CreateCharacter = 3,
    UnknownObject = 4,
    LeaveLocation = 6,
    ObjectQuery = 8,
    ChatLine = 9,
    GalaxyData = 12,
    StarSystem = 13,
    Colony = 15,
    CharacterText = 17,
    WhoList = 22,
    Corporation = 23,
    Trade = 25,
    Bank = 26,
    Police = 27,
    UseHardware = 28,
    ShipName = 31,
    ShipCommand = 36,
    View = 38,
    TradeOffer = 45,
    TradeCancel = 46,
    CargoAction = 48,
    BeaconText = 51,
    RetrieveObject = 52,
    TouchPickup = 53,
    ViewEvents = 54,
    Lounge = 59,
    GameAction = 60,
    SystemFlag = 64,
    Scan = 66,
    PortInfo = 67,
    Mail = 69,
    Store = 70,
    Mission = 76,
    SystemInfo = 77,
    SystemNote = 78,
    ClientReport = 79,
    ShipState = 81,
    PingAnswer = 82,
    ClearAllMarks = 85,
    OptionFlag = 88,
    AdmiralReset = 90,
    ReferralCode = 91,
    Beacon = 95,
    ColorChoice = 100,
    TimeReply = 101,
    SpectateVote = 104,
    Lookup = 106,
    Rankings = 110,
    CorpScreenOpened = 111,
    CorpInfo = 112,
    CharacterTextById = 113,
    Holdings = 114,
    RankingsList = 115,
    LoungeList = 116,
    MonthlyRankings = 117,
    ShipStatus = 118,
    PlayerInfo = 119,
};

constexpr uint16_t TypeOf(GameRequest request)
{
    return static_cast<uint16_t>(request);
}
