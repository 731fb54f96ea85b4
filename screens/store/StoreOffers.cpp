/*
 * Holds the store's catalogue and its arithmetic as functions that work from their arguments and
 * keep no state. Rows lists the offers of a galaxy kind, and the offer number in each row is what
 * Configure and IsPortOnly take. Configure combines that number with the player's figures into a
 * quantity limit, a price and a description. PromoDollarsLeft and Bonus work out the extra tokens
 * on a card purchase, and ResultText turns the server's answer code into the message to show. An
 * offer that is added needs a row as well as a case in Configure.
 */
#include "screens/store/StoreOffers.h"

#include "engine/core/MathUtil.h"
#include "game/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace StoreOffers {

namespace {

constexpr float kFuelPrice = 1.5f;
constexpr int32_t kMostFuel = 5000;
constexpr int32_t kMostCredits = 200000000;
constexpr int32_t kMostAugments = 3;

// The pattern must hold exactly one %d, and a literal percent sign must be doubled. Text beyond
// 511 characters is cut off.
std::string StoreOffersFormat(const char* pattern, int32_t value)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The pattern must hold %d and then %s, in that order. One slot reads "1 module slot", while 0 and
// 2 take "slots".
std::string Slots(const char* pattern, int32_t slots)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, slots, slots == 1 ? "slot" : "slots");
    return text;
}

}  // namespace

// A row's position is not its offer number, so callers must go through the row. "Nukes" is offer 1
// in both lists but stands at index 1 in the normal list and at index 6 in the Blitzkrieg list,
// after the six rows that exist only there.
std::vector<StoreRow> Rows(bool blitzkrieg)
{
    std::vector<StoreRow> rows;
    if (blitzkrieg) {
        rows = {{"Reset Blitzkrieg Rating", 9}, {"Artifact: Oracle of Wonders", 10}, {"Artifact: IG Suit", 11},
                {"Artifact: Aura Necklace", 12}, {"Artifact: Superconductor", 13}, {"Artifact: Shield Emanator", 14}};
    } else {
        rows.push_back({"Warp Fuel", 0});
    }
    // The two rows flagged true, offers 1 and 3, are the same two that IsPortOnly names, so a
    // change to one has to be made in the other.
    const std::vector<StoreRow> common = {{"Nukes", 1, true},
                                          {"Intergalactics' Ship", 3, true},
                                          {"Credits", 2},
                                          {"Re-create Character", 4},
                                          {"Tourney Points", 5},
                                          {"Convert Tourney Points", 6},
                                          {"Dexterity Bolt", 8},
                                          {"~{yellow}~Super Cargo Bulkhead", 18},
                                          {"~{yellow}~Upgraded Hardware Bay Module", 16},
                                          {"~{green}~Weed Leaf", 19},
                                          {"Name Color", 20}};
    rows.insert(rows.end(), common.begin(), common.end());
    if (!blitzkrieg) {
        for (StoreRow row : {StoreRow {"Corp All Planets", 7}, {"Double Dome", 15}, {"Ship Color", 21}, {"Galactic Janitors", 22}})
            rows.push_back(row);
    }
    return rows;
}

bool IsPortOnly(int32_t offer)
{
    return offer == 1 || offer == 3;
}

// Returns false for an unknown offer number and leaves out untouched; otherwise out is replaced as
// a whole. The second value of each offer is the most that can be ordered. It comes from the
// balance, from the room the player has left, or from both, and 0 means none can be had.
bool Configure(int32_t offer, const StoreFigures& f, StoreOffer& out)
{
    // A NaN or infinite balance counts as no tokens, so the divisions below start from a usable
    // number.
    const double balance = std::isfinite(f.tokens) ? f.tokens : 0.0;
    // How many units the balance pays for, held between 0 and INT32_MAX. The bound matters for
    // cheap units: 3,000,000 tokens at 0.001 each would be 3,000,000,000 credits, more than an
    // int32_t holds.
    const auto byPrice = [balance](double price) { return Brisk::SaturatingInt(balance / price, 0, INT32_MAX); };
    // One allowance shared by the artifact offers 10 to 14: with 1 augment active, each of them
    // allows 2. The floor keeps a count above 3 from giving a negative limit.
    const int32_t augments = std::max(kMostAugments - f.activeAugments, 0);
    const int32_t slots = std::max(f.freeModuleSlots, 0);
    StoreOffer o;
    switch (offer) {
    case 0:
        // The smaller of what the tokens buy and what still fits: 30 tokens pay for 20 gallons,
        // but with 4,990 aboard only 10 are allowed.
        o = {"Warp Fuel", std::min(byPrice(kFuelPrice), std::max(kMostFuel - f.fuel, 0)), kFuelPrice, 1, true, ""};
        {
            char text[128];
            std::snprintf(text, sizeof text, "The price of fuel is %.1f tokens per gallon. How much fuel can I get you, boss?", kFuelPrice);
            o.description = text;
        }
        break;
    case 1:
        // Each nuke needs an empty hold: 250 tokens and 5 empty holds allow 2, while 900 tokens
        // and the same holds allow 5.
        o = {"Nukes", std::min(byPrice(100.0), std::max(f.emptyHolds, 0)), 100.0f, 1, true,
             "Ah yes, the always popular Nuke, a fine one-shot combat weapon with auto-targetting."};
        break;
    case 2:
        // The credits already held count against the cap of 200,000,000, so a player with
        // 199,999,500 can buy at most 500 however many tokens there are.
        o = {"Credits", std::min(byPrice(0.001), std::max(kMostCredits - f.credits, 0)), 0.001f, 1000, true,
             "1 token buys you 1,000 credits. How many credits would you like, captain?"};
        break;
    // The test starts slightly below the price, at 9998.1 rather than 10000, and reads the raw
    // token figure instead of the cleaned balance.
    case 3: o = {"Intergalactics' Ship", f.tokens >= 9998.1f ? 1 : 0, 10000.0f, 1, true, "An excellent ship of alien technology."}; break;
    case 4:
        // The conditional binds looser than ||, so this reads as (free or enough tokens) ? 1 : 0.
        // A free re-creation therefore needs no tokens at all.
        o = {"Re-create Character", f.freeRecreate || f.tokens >= 2998.1f ? 1 : 0, 3000.0f, 1, true,
             "Here you can change character name, character attributes (dex,wis,cha), and portrait picture. But experience and rep are not "
             "changed."};
        break;
    case 5:
        o = {"Tourney Points", byPrice(5000.0), 5000.0f, 1, true,
             "Tourney points are account-wide so they can be used in any galaxy. They cost 5,000 tokens to buy."};
        break;
    case 6:
        // This offer runs the other way, so the limit is the points held and not the token
        // balance. The price is 1 / 4000 of a point per token, which matches the 4,000 tokens a
        // point brings.
        o = {"Convert Points to Tokens", std::max(f.tourneyPoints, 0), 0.00025f, 1, true,
             "Here you can trade in tourney points for 4,000 admiral tokens each."};
        break;
    case 7: {
        const int32_t planets = std::max(f.personalColonies, 0);
        // The whole set is sold as a single unit, which is how "all or none" is kept: 12 planets
        // give a limit of 1 at a price of 480. With no planets both limit and price are 0.
        o = {"Corp All Planets", std::min(planets, 1), static_cast<float>(40.0 * planets), 1, true,
             StoreOffersFormat("Converts all your personal planets into corporate holdings for %d tokens each. You must convert all or none.", 40)};
        // This sentence depends on announcedColonies, while the limit and price above come from
        // personalColonies.
        if (f.announcedColonies < 1)
            o.description += " You don't own any colonies yet.";
        break;
    }
    // The limit drops to 0 once the bit with value 4 is set in badges. The description is taken
    // from the player's figures rather than from a fixed text.
    case 8: o = {"Purchase Dex Bolt", (f.badges & 4) != 0 ? 0 : 1, 3500.0f, 1, false, f.specialItemNames[0]}; break;
    case 9: o = {"Reset Blitzkrieg Rating", 1, 5000.0f, 1, true, "Sets your character's Blitzkrieg rating back up to 1,000"}; break;
    case 10:
        o = {"Purchase Oracle", augments, 4000.0f, 1, false,
             "Purchase your very own Oracle of Wonders! This oracle increases your character's wisdom score by 2."};
        break;
    case 11:
        o = {"Purchase IGSuit", augments, 4000.0f, 1, false,
             "Purchase your very own Intergalactic Space Suit! This suit increases your character's dexterity score by 2."};
        break;
    case 12:
        o = {"Purchase Necklace", augments, 4000.0f, 1, false,
             "Purchase your very own Beautiful Aura Neclace! This necklace increases your character's charisma score by 2."};
        break;
    case 13:
        o = {"Purchase Superconductor", augments, 4000.0f, 1, false,
             "Purchase your very own Superconductor! This superconductor increases ship's energy generation rate."};
        break;
    case 14:
        o = {"Purchase Emanator", augments, 4000.0f, 1, false,
             "Purchase your very own Shield Emanator! This emanator increases effectiveness of the ship's shields."};
        break;
    case 15:
        // Only the balance limits this one; the credits already held appear in the text but do not
        // lower the quantity.
        o = {"Purchase Double Dome", byPrice(6000.0), 6000.0f, 1, false,
             StoreOffersFormat("A double dome credit will be added to your character's double dome credit count. This will allow you to lay a 2nd "
                    "dome on any planet. You have %d double dome credits, currently.",
                    f.doubleDomeCredits)};
        break;
    case 16:
        // Offers 16 to 18 draw on the same free module slots: 6,000 tokens would pay for 4 of
        // these, but 2 free slots allow 2.
        o = {"Purchase Hardware Bay Module", std::min(byPrice(1500.0), slots), 1500.0f, 1, false,
             Slots("Purchase the Upgraded Hardware Bay Module to have 2 extra hardware bays on your ship, for missiles etc.. You have %d "
                   "module %s available now.",
                   slots)};
        break;
    case 17:
        o = {"Purchase Upgd Shields Module", std::min(byPrice(1000.0), slots), 1000.0f, 1, false,
             Slots("An upgraded shields module provides 2,000 extra shields capacity for your ship. You have %d module %s available now.",
                   slots)};
        break;
    case 18:
        o = {"Purchase Super Bulkhead", std::min(byPrice(2500.0), slots), 2500.0f, 1, false,
             Slots("A super bulkhead provides space for 100 more cargo holds on your ship. It takes up 1 module slot on your ship. You "
                   "currently have %d module %s available.",
                   slots)};
        break;
    case 19: o = {"Purchase Weed Leaf", f.ownsWeedLeaf ? 0 : 1, 15000.0f, 1, false, f.specialItemNames[1]}; break;
    case 20:
        o = {"Change Name Color", 1, 25000.0f, 1, false,
             StoreOffersFormat("Choose a new custom color for your name to be displayed in the chat, in all galaxies, until January 1st. You have "
                    "%d name-color change credits right now. You'll receive 5 change credits.",
                    f.nameColorCredits)};
        break;
    case 21:
        o = {"Choose Ship Color", 1, 4700.0f, 1, false,
             StoreOffersFormat("Choose a new custom color for your ship in this galaxy. You have %d ship-color credits right now. You will have "
                    "unlimited changes for 2 hours after you choose a color on the Ship Status page.",
                    f.shipColorCredits)};
        if (f.blitzkrieg)
            o.description += " In Blitz, ship color lasts for the season.";
        break;
    case 22: {
        // Priced as one lot like "Corp All Planets": 4 colonies give a limit of 1 at 60 tokens,
        // and none give 0 for both.
        const int32_t colonies = std::max(f.cleanableColonies, 0);
        o = {"Clean Pollution", std::min(colonies, 1), static_cast<float>(15.0 * colonies), 1, true,
             StoreOffersFormat("Cleans all colonies OWNED by you to under 10%% pollution if possible. %d tokens per colony. The colonies must have all "
                    "requirements to clean, this only saves you the trip. 1st Galactic bank may be used.",
                    15)};
        break;
    }
    default: return false;
    }
    out = o;
    return true;
}

// Never negative, even when more than the allowance has been used, so Bonus cannot turn into a
// deduction.
int32_t PromoDollarsLeft(int32_t used)
{
    return std::max(kPromoDollars - used, 0);
}

// A quarter of the amount, counted only up to 1,000 tokens for each promo dollar left. With 10
// dollars left the cap is 10,000: an amount of 8,000 earns 2,000, and 20,000 earns 2,500.
// Fractions are dropped, and a negative amount earns nothing.
int32_t Bonus(int32_t amount, int32_t used)
{
    const int64_t cap = static_cast<int64_t>(PromoDollarsLeft(used)) * 1000;
    return static_cast<int32_t>(std::min<int64_t>(std::max(amount, 0), cap) / 4);
}

// The balance and amount matter only for codes 0 and 16; the other known codes have fixed texts.
// Codes without a case, such as 4 or 10, get the text that names the support address, and so does
// code 0 in a tournament.
std::string ResultText(int32_t code, float balance, float amount, bool tournament, const std::string& supportAddress)
{
    const std::string unknown = "Unrecognized server response, contact " + supportAddress;
    switch (code) {
    case 0:
        if (tournament)
            return unknown;
        return "You have spent ~{yellow}~" + FormatNumber(Brisk::SaturatingInt(amount)) + "~{normal}~ tokens. You now have ~{green}~" + FormatNumber(Brisk::SaturatingInt(balance))
               + "~{normal}~ tokens remaining.";
    case 1: return "You do not have enough tokens to make that purchase.";
    case 2: return "Your ship cannot hold that many Nukes.";
    case 3: return "You already have the Intergalactics' Ship.";
    case 5:
        return "~{yellow}~Sorry, your credit card was declined. Check to make sure all boxes are filled in to the best of your ability, and "
               "try both credit and debit tabs.";
    case 6:
        return "~{yellow}~Transaction Declined: ~{white}~Your credit card has reached its daily, weekly, or monthly spending limit. You "
               "need to wait a day or two to make another transaction.";
    case 7:
        return "~{yellow}~Transaction Declined: ~{white}~Information entry error. Please verify all input boxes are correctly filled out "
               "and try both credit and debit tabs.";
    case 8: return "~{yellow}~Transaction Declined: ~{white}~You are attempting to purchase tokens too frequently. Please stop for now.";
    case 9:
        return "~{yellow}~Transaction Declined: ~{white}~You have attempted to purchase already in the last 20 seconds. Please wait 20 "
               "seconds to purchase again. If it's been more than 20 seconds, please log out and back in to try your purchase request "
               "again.";
    case 11: return "You successfully re-create your character.";
    case 14: return "You do not have enough tourney points for that purchase.";
    case 16: {
        // A conversion's amount counts as negative spending, so the sign is flipped: -8000 becomes
        // 8000 tokens gained, shown as 8000 / 4000 = 2 points. Rounding comes before the
        // whole-number division because 7999.9 cut to 7999 would show 1 point.
        const float spent = std::isfinite(amount) ? -amount : 0.0f;
        char text[256];
        std::snprintf(text, sizeof text,
                      "You have converted ~{yellow}~%d~{normal}~ tourney points to ~{green}~%.0f~{normal}~ admiral tokens. You now have "
                      "~{green}~%.0f~{normal}~ tokens remaining.",
                      Brisk::SaturatingInt(std::round(spent)) / 4000, static_cast<double>(spent), std::isfinite(balance) ? static_cast<double>(balance) : 0.0);
        return text;
    }
    case 17: return "~{yellow}~Sorry, this item is not available for purchase just yet.";
    default: return unknown;
    }
}

}  // namespace StoreOffers
