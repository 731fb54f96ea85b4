/*
 * Prices a token purchase, decides whether it may be sent, and lays out the form's texts for the
 * request; the wipe functions overwrite those texts in place. The pricing functions keep no state,
 * so the caller carries the result of one to the next.
 */
#include "screens/store/TokenOrder.h"

#include <algorithm>
#include <cstdio>

void WipeText(std::string& text)
{
    // Through a volatile pointer, so the stores are not dropped as dead.
    volatile char* bytes = text.data();
    // The loop is bounded by size(), so it has to run before clear() makes that zero.
    for (size_t i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

void PurchaseFields::WipeCard()
{
    for (Index i : {kNumber, kMonth, kYear, kCvv})
        WipeText(text[i]);
}

void PurchaseFields::WipeAll()
{
    for (std::string& field : text)
        WipeText(field);
}

namespace TokenOrder {

int32_t Dollars(int32_t amount, bool tournament)
{
    // Negative amounts count as 0. The rest stays in 64 bits until it is capped, as five times a
    // large int32_t would overflow. In standard mode 12,999 tokens cost $12, and Charged turns
    // that back into 12,000.
    const int64_t value = std::max(amount, 0);
    return static_cast<int32_t>(tournament ? std::min<int64_t>(value * 5, INT32_MAX) : value / 1000);
}

int32_t Charged(int32_t dollars, bool tournament)
{
    const int64_t value = std::max(dollars, 0);
    return static_cast<int32_t>(tournament ? value / 5 : std::min<int64_t>(value * 1000, INT32_MAX));
}

std::string Refusal(int32_t dollars, int32_t paymentKind)
{
    if (dollars < kMinimumDollars) {
        char text[96];
        std::snprintf(text, sizeof text, "~{yellow}~Sorry, the minimum purchase is $%d.00", kMinimumDollars);
        return text;
    }
    if (paymentKind >= 2)
        return kPayPalRefusal;
    return "";
}

std::string Expiry(const std::string& month, const std::string& year)
{
    // Only a single character is padded: "7" and "29" give "0729", while an empty part stays
    // empty.
    const auto two = [](const std::string& part) { return part.size() == 1 ? "0" + part : part; };
    return two(month) + two(year);
}

std::array<std::string, 8> RequestTexts(const PurchaseFields& f)
{
    using F = PurchaseFields;
    return {f.text[F::kName], f.text[F::kNumber], Expiry(f.text[F::kMonth], f.text[F::kYear]), f.text[F::kCvv],
            f.text[F::kStreet], f.text[F::kCity], f.text[F::kState], f.text[F::kZip]};
}

}  // namespace TokenOrder
