/*
 * Passes the server's answers at a station to the screens that show them: port matters go to
 * PortScreens, trades and purchases to TradeScreens. A leading result or kind byte often decides
 * both which fields follow and which screen call is made, so the enums below are wire values. Data
 * is gathered in local records, and a message that failed to read does not reach a screen. Only
 * HandlePoliceResult also changes the player's character, by setting the credits.
 */
#include "protocol/messages/StationMessages.h"

#include "game/WorldClient.h"
#include "game/galaxy/LocationId.h"
#include "game/records/ClientCharacter.h"
#include "game/records/CountFits.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/roles/PortScreens.h"
#include "protocol/roles/TradeScreens.h"

#include <vector>

namespace {

// Only the codes that change the layout or the credits are named; other codes still reach the
// police screen with their value.
enum PoliceResultCode : uint8_t { BountyList = 2, CreditsOnly = 3, Sighting = 5 };
// These kinds choose both what HandleLoungeResult reads and the screen call it makes, so the read
// and the call for a kind must stay in step.
enum BarKind : uint8_t { Colonists = 0, ColonistsTaken = 1, Answer = 2, Recruit = 3, Dice = 4 };
enum BarAnswerCode : uint32_t { CaptainSeen = 4, PlainText = 5, Shipwreck = 6, Paradise = 7, Production = 13 };

PortScreens* Port(const char* call)
{
    return Reach<PortScreens>("PortScreens", call);
}

TradeScreens* Trade(const char* call)
{
    return Reach<TradeScreens>("TradeScreens", call);
}

// Fewest bytes of one bounty row (id, empty name, bounty, value) and of one planet row.
constexpr size_t kBountyBytes = 13;
// One bool, two 16-bit indexes and at least one byte for an empty system name: 1 + 2 + 2 + 1 = 6.
// A bounty row adds up the same way: 4 + 1 + 4 + 4 = 13.
constexpr size_t kPlanetBytes = 6;

void ReadBounties(PacketReader& message, PoliceResult& police)
{
    uint16_t count = 0;
    message.ReadU16(count);
    // Checked before the resize, so the number sent cannot by itself decide how much memory is
    // taken.
    if (!CountFits(message, count, kBountyBytes))
        return;
    police.bounties.resize(count);
    for (BountyEntry& entry : police.bounties) {
        message.ReadU32(entry.characterId);
        message.ReadString(entry.name);
        message.ReadFloat(entry.bounty);
        message.ReadU32(entry.value);
    }
}

void ReadSighting(PacketReader& message, PoliceResult& police)
{
    message.ReadString(police.criminalName);
    // The number of systems is fixed by the array in PoliceResult; no count is sent.
    for (int32_t& system : police.sightings)
        message.ReadI32(system);
}

void ReadBarAnswer(PacketReader& message, BarAnswer& answer)
{
    std::string ignored;
    uint32_t ignoredValue = 0;
    // The code has been read already and decides the layout of the rest. A code that is not listed
    // reads nothing more, and the answer goes to the screen with its other fields untouched.
    switch (answer.code) {
    case CaptainSeen:
    case PlainText:
        message.ReadString(answer.text);
        break;
    case Shipwreck:
    case Paradise:
        // Read only to move past it: the system and the other values come after this string.
        message.ReadString(ignored);
        message.ReadI32(answer.system);
        message.ReadU32(answer.second);
        message.ReadU32(answer.third);
        message.ReadString(answer.placeName);
        break;
    case Production:
        // The resource kind comes before the system here.
        message.ReadString(ignored);
        message.ReadU32(answer.second);
        message.ReadI32(answer.system);
        // Also skipped, because the place name comes after it.
        message.ReadU32(ignoredValue);
        message.ReadString(answer.placeName);
        break;
    default:
        break;
    }
}

}  // namespace

namespace StationMessages {

void HandleResourceConversion(PacketReader& message)
{
    uint8_t result = 0;
    uint32_t value = 0;
    message.ReadU8(result);
    message.ReadU32(value);
    PortScreens* port = Port("HandleResourceConversion");
    if (message.Failed() || !port)
        return;
    // The first open screen takes it.
    if (!port->ShowStationTradeResult(result, value) && !port->ShowShipyardResult(result, value)
        && !port->ShowAtomSmasherResult(result))
        port->ShowRefinerySellResult(result, value);
}

void HandleBankResult(PacketReader& message)
{
    uint8_t result = 0;
    uint32_t value = 0;
    message.ReadU8(result);
    message.ReadU32(value);
    if (message.Failed())
        return;
    if (PortScreens* port = Port("HandleBankResult"))
        port->ShowBankResult(result, value);
}

void HandlePoliceResult(PacketReader& message)
{
    PoliceResult police;
    message.ReadU8(police.result);
    // A bounty list has no value field: its row count follows the result byte directly. Reading a
    // value here would swallow the count and the start of the first row.
    if (police.result != BountyList)
        message.ReadU32(police.value);
    if (police.result == BountyList)
        ReadBounties(message, police);
    else if (police.result == Sighting)
        ReadSighting(message, police);
    PortScreens* port = Port("HandlePoliceResult");
    // The conditions run from left to right, so the screen is called only with a whole message. If
    // it does not take the result, the credits below stay unchanged.
    if (message.Failed() || !port || !port->ShowPoliceResult(police))
        return;
    // For these two results the value is the player's new credit total, not a difference, so it
    // replaces the old amount.
    if (police.result == CreditsOnly || police.result == Sighting) {
        if (ClientCharacter* player = World::PlayerCharacter())
            player->SetCredits(static_cast<int32_t>(police.value));
    }
}

void HandleTradeOffer(PacketReader& message)
{
    TradeOffer offer;
    message.ReadU8(offer.kind);
    message.ReadU32(offer.partnerId);
    message.ReadU8(offer.value);
    message.ReadU32(offer.amount);
    message.ReadString(offer.partnerName);
    message.ReadBool(offer.flag);
    message.ReadU32(offer.second);
    TradeScreens* trade = Trade("HandleTradeOffer");
    // The layout is the same for every kind, so all fields are read before the kind is looked at,
    // and kind 0 must carry them too.
    if (message.Failed() || !trade)
        return;
    // Kind 0 only raises an alert and passes on none of the offer. Kind 1 opens the trade, and any
    // other kind is treated as a step of one.
    if (offer.kind == 0)
        trade->SetCommAlert();
    else if (offer.kind == 1)
        trade->OpenTrade(offer);
    else
        trade->HandleTradeStep(offer);
}

void HandleTradeablePlanets(PacketReader& message)
{
    uint32_t count = 0;
    message.ReadU32(count);
    // The count has 32 bits, so this check must come before the vector is sized by it.
    if (message.Failed() || !CountFits(message, count, kPlanetBytes))
        return;
    std::vector<TradeablePlanet> planets(count);
    for (TradeablePlanet& planet : planets) {
        bool ignored = false;
        uint16_t planetIndex = 0, moonIndex = 0;
        std::string systemName;
        message.ReadBool(ignored);
        message.ReadU16(planetIndex);
        message.ReadU16(moonIndex);
        message.ReadString(systemName);
        planet.label = PlanetLabel(systemName, planetIndex, moonIndex);
        // Packs both indexes into one number, the moon in the upper 16 bits: moon 2 and planet 5
        // give 2 * 65536 + 5 = 131077. The cast comes before the shift so that a large moon index
        // does not reach the sign bit of an int.
        planet.code = static_cast<uint32_t>(moonIndex) << 16 | planetIndex;
    }
    // The rows are not checked one by one; a failure in any of them drops the whole list, so no
    // half-read planet is shown.
    if (message.Failed())
        return;
    if (TradeScreens* trade = Trade("HandleTradeablePlanets"))
        trade->ShowTradeablePlanets(planets);
}

void HandleLoungeResult(PacketReader& message)
{
    uint8_t kind = 0;
    uint32_t value = 0;
    BarAnswer answer;
    DiceGame dice;
    message.ReadU8(kind);
    message.ReadU32(value);
    // The meaning of the value depends on the kind: here it is the answer code that picks the rest
    // of the layout, for dice it is the game's state, and for the other kinds it goes to the
    // screen directly.
    if (kind == Answer) {
        answer.code = value;
        ReadBarAnswer(message, answer);
    } else if (kind == Dice) {
        dice.state = value;
        for (uint32_t& die : dice.dice)
            message.ReadU32(die);
        for (uint32_t& gameValue : dice.values)
            message.ReadU32(gameValue);
    }
    PortScreens* port = Port("HandleLoungeResult");
    // The body is read in full before this check, so a dice game or an answer that is cut short
    // shows nothing at all.
    if (message.Failed() || !port)
        return;
    switch (kind) {
    case Colonists:
        port->OfferColonists(value);
        break;
    case ColonistsTaken:
        port->SetColonistsTaken(value);
        break;
    case Answer:
        port->ShowBarAnswer(answer);
        break;
    case Recruit:
        port->ShowRecruitResult(value);
        break;
    case Dice:
        port->ShowDiceGame(dice);
        break;
    default:
        break;
    }
}

void HandleRobberyResult(PacketReader& message)
{
    uint8_t result = 0;
    if (!message.ReadU8(result))
        return;
    if (PortScreens* port = Port("HandleRobberyResult"))
        port->ShowRobberyResult(result);
}

void HandleNameResponse(PacketReader& message)
{
    uint8_t result = 0;
    float amount = 0.0f;
    uint32_t value = 0;
    message.ReadU8(result);
    message.ReadFloat(amount);
    message.ReadU32(value);
    TradeScreens* trade = Trade("HandleNameResponse");
    if (message.Failed() || !trade)
        return;
    // Both calls are made for each response, unlike the resource conversion, where the first
    // screen to take the result ends the search. The value goes only to the purchase result.
    trade->ShowPurchaseResult(result, amount, value);
    trade->ShowRecreateResult(result, amount);
}

void HandleStoreMinimumPurchase(PacketReader& message)
{
    // A single byte, so the minimum lies between 0 and 255.
    uint8_t amount = 0;
    if (!message.ReadU8(amount))
        return;
    if (TradeScreens* trade = Trade("HandleStoreMinimumPurchase"))
        trade->SetMinimumPurchase(amount);
}

void HandleReferralCodeResult(PacketReader& message)
{
    uint8_t result = 0;
    if (!message.ReadU8(result))
        return;
    if (TradeScreens* trade = Trade("HandleReferralCodeResult"))
        trade->ShowReferralResult(result);
}

// Ties each message type to its handler; a handler that is not listed here is not called for its
// message.
void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::ResourceConversion, HandleResourceConversion);
    dispatcher.Attach(GameMessage::BankResult, HandleBankResult);
    dispatcher.Attach(GameMessage::PoliceResult, HandlePoliceResult);
    dispatcher.Attach(GameMessage::TradeOffer, HandleTradeOffer);
    dispatcher.Attach(GameMessage::TradeablePlanets, HandleTradeablePlanets);
    dispatcher.Attach(GameMessage::LoungeResult, HandleLoungeResult);
    dispatcher.Attach(GameMessage::RobberyResult, HandleRobberyResult);
    dispatcher.Attach(GameMessage::NameResponse, HandleNameResponse);
    dispatcher.Attach(GameMessage::StoreMinimumPurchase, HandleStoreMinimumPurchase);
    dispatcher.Attach(GameMessage::ReferralCodeResult, HandleReferralCodeResult);
}

}  // namespace StationMessages
