/*
 * Turns a character's award entries into one readable sentence. AwardsText collects phrases in two
 * passes, first the titled entries through AwardTitle and then the counted placings by category,
 * and JoinPhrases makes them a sentence for the catalogue message. The placing codes 7-9 and 34-39
 * have no title, so no entry is listed twice.
 */
#include "game/records/CharacterAwards.h"

#include "game/records/ClientCharacter.h"
#include "ui/text/RichTextMarkup.h"

#include <array>
#include <vector>

namespace {

constexpr int kAwardsEntry = 152;
constexpr int kNoAwardsEntry = 153;
constexpr int kFirstYear = 2006;
constexpr int kLaterYearBase = 2010;

// The three titles of a year, each in an ordinary and a Pax form.
std::string TitleText(int year, int place, bool pax)
{
    const std::string prefix = pax ? "Pax " : "";
    const std::string yearText = "~{normal}~" + std::to_string(year) + " ";
    switch (place) {
    case 0:
        return yearText + "Wharfhold " + prefix + "Champion~{normal}~";
    case 1:
        return yearText + prefix + "Championships Runner-Up~{normal}~";
    default:
        return yearText + prefix + "Championships Top-Ten~{normal}~";
    }
}

struct Category {
    int firstCode;  // first place; second place and top ten follow; 0 for the re-bangs
    const char* suffix;
};

constexpr std::array<Category, 4> kCategories = {{
    {7, " in extended galaxies"},
    {34, " in Blitzkrieg seasons"},
    {37, " in permas"},
    {0, " in Re-bangs"},
}};

int CountCode(const ClientCharacter& character, int code)
{
    int count = 0;
    for (int32_t entry : character.GetAwards())
        count += (entry & 0xFF) == code;
    return count;
}

void AddPlacings(std::vector<std::string>& phrases, const std::array<int, 3>& counts, const char* suffix)
{
    static constexpr std::array<const char*, 3> kSingular = {" first place finish", " second place finish", " top ten finish"};
    static constexpr std::array<const char*, 3> kPlural = {" first place finishes", " second place finishes", " top ten finishes"};
    // A placing with a count of zero gives no phrase, so a character without any leaves the list
    // empty for AwardsText to test.
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0)
            phrases.push_back(std::to_string(counts[i]) + (counts[i] >= 2 ? kPlural[i] : kSingular[i]) + suffix);
    }
}

std::string JoinPhrases(const std::vector<std::string>& phrases)
{
    std::string sentence;
    for (size_t i = 0; i < phrases.size(); ++i) {
        // Two phrases become "a and b.", three become "a, b, and c."; an empty list would give a
        // lone full stop, so AwardsText calls this only with phrases.
        if (i > 0)
            sentence += i + 1 < phrases.size() ? ", " : phrases.size() == 2 ? " and " : ", and ";
        sentence += phrases[i];
    }
    return sentence + ".";
}

}  // namespace

std::string AwardTitle(int32_t entry)
{
    const int code = entry & 0xFF;
    // Three ordinary places, then three Pax ones: code 5 is place 1 with Pax, the 2006 Pax
    // Championships Runner-Up.
    if (code >= 1 && code <= 6)
        return TitleText(kFirstYear, (code - 1) % 3, code >= 4);
    if (code >= 10 && code <= 33) {
        // Six codes to a year from 2007 on: code 26 is 16 past the start, so 16 / 6 = 2 gives 2009
        // and 16 % 6 = 4 gives the Pax runner-up.
        const int position = (code - 10) % 6;
        return TitleText(kFirstYear + 1 + (code - 10) / 6, position % 3, position >= 3);
    }
    // Here the year and form lie above the code: entry 0x10329 has code 41, year offset 3 and the
    // Pax bit, so it is the 2013 Pax runner-up.
    if (code >= 40 && code <= 42)
        return TitleText(kLaterYearBase + ((entry >> 8) & 0xFF), code - 40, (entry & 0x10000) != 0);
    return "";
}

std::unique_ptr<ChatMessage> AwardsText(const ClientCharacter& character)
{
    std::vector<std::string> phrases;
    for (int32_t entry : character.GetAwards()) {
        std::string title = AwardTitle(entry);
        if (!title.empty())
            phrases.push_back(std::move(title));
    }
    for (const Category& category : kCategories) {
        std::array<int, 3> counts {};
        if (category.firstCode == 0) {
            counts = {character.GetRebangFirstPlaces(), character.GetRebangSecondPlaces(), character.GetRebangTopTenFinishes()};
        } else {
            for (int place = 0; place < 3; ++place)
                counts[static_cast<size_t>(place)] = CountCode(character, category.firstCode + place);
        }
        AddPlacings(phrases, counts, category.suffix);
    }
    auto message = std::make_unique<ChatMessage>();
    const std::string name = RichTextMarkup::Escape(character.GetName());
    if (phrases.empty())
        message->FromCatalogArgs(kNoAwardsEntry, {name});
    else
        message->FromCatalogArgs(kAwardsEntry, {name, JoinPhrases(phrases)});
    return message;
}
