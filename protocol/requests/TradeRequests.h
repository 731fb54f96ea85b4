#pragma once

#include <array>
#include <cstdint>
#include <string>

class RequestChannel;

// The requests of the port and trading screens: trading goods and hardware, the
// bank, the police, the bar, player-to-player trade, station information, the
// holdings, the ship's name and status, and the premium store. One function per
// request; each answers whether it was sent.
// Each comes twice: through the channel the caller holds, and through the installed
// one (without one the call is logged as not handled and nothing is sent).
namespace TradeRequests {

enum class TradeKind : uint8_t { Buy = 0, Sell = 1, Haggle = 2 };
enum class BankOperation : uint8_t { Deposit = 0, Withdraw = 1 };

// The amount of a haggle is its price step in percent; the fast buttons send -1.
// Only the request: the screen that makes the trade notes the purchase itself.
bool SendTradeRequest(RequestChannel& channel, TradeKind kind, uint16_t itemCode, int32_t amount, uint8_t value);
bool SendTradeRequest(TradeKind kind, uint16_t itemCode, int32_t amount, uint8_t value);
bool SendBankTransaction(RequestChannel& channel, BankOperation operation, uint32_t amount);
bool SendBankTransaction(BankOperation operation, uint32_t amount);
bool SendPoliceRequest(RequestChannel& channel, uint8_t subKind, uint32_t value);
bool SendPoliceRequest(uint8_t subKind, uint32_t value);
// The police screen's requests that carry two values (adding to a bounty: the
// character and the amount).
bool SendPoliceRequest(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b);
bool SendPoliceRequest(uint8_t subKind, uint32_t a, uint32_t b);
bool SendBounty(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b, const std::string& name);
bool SendBounty(uint8_t subKind, uint32_t a, uint32_t b, const std::string& name);
// The name in the player's ship record; only while an in-space session exists.
bool SendShipName(RequestChannel& channel, bool flag);
bool SendShipName(bool flag);
bool SendTradeOffer(RequestChannel& channel, uint8_t kind, uint8_t value, uint32_t a, uint32_t b, const std::string& text);
bool SendTradeOffer(uint8_t kind, uint8_t value, uint32_t a, uint32_t b, const std::string& text);
bool SendTradeCancel(RequestChannel& channel);
bool SendTradeCancel();
bool SendLoungeRequest(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b);
bool SendLoungeRequest(uint8_t subKind, uint32_t a, uint32_t b);
bool SendLoungeListRequest(RequestChannel& channel);
bool SendLoungeListRequest();
// Robs the port's cash of the amount.
bool SendPortInfoRequest(RequestChannel& channel, uint32_t value);
bool SendPortInfoRequest(uint32_t value);
// Steals cargo from the port: a flag, the item code and the amount.
bool SendStealCargo(RequestChannel& channel, uint8_t value, uint32_t a, uint32_t b);
bool SendStealCargo(uint8_t value, uint32_t a, uint32_t b);
bool SendStoreRequest(RequestChannel& channel, uint8_t kind, uint32_t value);
bool SendStoreRequest(uint8_t kind, uint32_t value);
// The purchase form's eight fields, a flag and a code (sent upper-cased); the last
// flag is true when `last` is 1.
bool SendTokenPurchase(RequestChannel& channel, uint32_t amount, const std::array<std::string, 8>& fields, bool flag, const std::string& code,
                       int last);
bool SendTokenPurchase(uint32_t amount, const std::array<std::string, 8>& fields, bool flag, const std::string& code,
                       int last);
bool SendAdmiralReset(RequestChannel& channel);
bool SendAdmiralReset();
// The promo code, sent upper-cased.
bool SendReferralCode(RequestChannel& channel, const std::string& code);
bool SendReferralCode(const std::string& code);
// Asks for the whole holdings list.
bool SendHoldingsListRequest(RequestChannel& channel);
bool SendHoldingsListRequest();
bool SendHoldingsRequest(RequestChannel& channel, uint32_t value);
bool SendHoldingsRequest(uint32_t value);
// The player's own id is sent as 0, which asks for the own ship.
bool SendShipStatusRequest(RequestChannel& channel, uint32_t characterId);
bool SendShipStatusRequest(uint32_t characterId);

}  // namespace TradeRequests
