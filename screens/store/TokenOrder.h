#pragma once

#include <array>
#include <cstdint>
#include <string>

// The nine texts of the purchase form, in the order the focus ring walks them.
struct PurchaseFields {
    enum Index { kNumber = 0, kMonth, kYear, kCvv, kName, kStreet, kCity, kState, kZip, kCount };
    std::array<std::string, kCount> text;

    // Overwrites every byte of the card number, expiry and security code, then empties
    // them; the name and address stay.
    void WipeCard();
    // Overwrites and empties all nine.
    void WipeAll();
};

// Overwrites a text's bytes before it is emptied, so a card number does not linger in
// freed memory.
void WipeText(std::string& text);

// A token purchase as the form makes it: the dollars charged, the check against the
// minimum and the payment kind, and the eight texts the purchase request carries
// (card holder name, card number, expiry as month then year, each two digits, CVV,
// street, city, state, zip). Standard mode charges a dollar per 1,000 tokens (integer
// division, so the tokens bought are the dollars charged x 1,000); tournament mode $5
// a point.
namespace TokenOrder {

constexpr int32_t kMinimumDollars = 10;
constexpr const char* kPayPalRefusal
    = "~{yellow}~Buying tokens with Paypal is done in your web browser, by logging on to your paypal account.";

int32_t Dollars(int32_t amount, bool tournament);
// The tokens (or points) the dollars buy: what the player is charged for.
int32_t Charged(int32_t dollars, bool tournament);
// The refusal shown instead of sending, or "" when the order may go.
std::string Refusal(int32_t dollars, int32_t paymentKind);
std::string Expiry(const std::string& month, const std::string& year);
std::array<std::string, 8> RequestTexts(const PurchaseFields& fields);

}  // namespace TokenOrder
