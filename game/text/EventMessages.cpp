/*
 * Turns an event kind into a filled-in catalogue message. EventLogText gathers the strings in one
 * fixed order and passes them to MakeEventMessage, which reorders or drops them for the kind,
 * picks the entry number from a table and lets ChatMessage fill the placeholders. A caller that
 * goes to MakeEventMessage directly must supply that same order, since the reshaping works by
 * position alone.
 */
#include "game/text/EventMessages.h"

#include "engine/core/TimeText.h"
#include "engine/core/MathUtil.h"
#include "game/text/NumberFormat.h"
#include "ui/text/RichTextMarkup.h"

#include <utility>

namespace {

constexpr int kGenericEntry = 82;

struct EventEntry {
    int kind;
    int entry;
};

constexpr EventEntry kEntries[] = {
    {0, 68},   {20, 544}, {1, 66},   {3, 70},   {4, 75},   {5, 74},   {7, 73},   {8, 71},   {9, 77},
    {10, 76},  {11, 67},  {12, 72},  {13, 69},  {14, 78},  {15, 79},  {16, 81},  {17, 80},  {18, 512},
    {19, 514}, {21, 545}, {22, 549}, {23, 550}, {24, 576}, {25, 577},
};
constexpr int kVariantEntry = 530;

bool IsKillKind(int kind)
{
    return kind == 0 || kind == 20;
}

// A variant kill is answered before the table is searched, so kinds 0 and 20 reach 68 and 544 only
// without the variant; for other kinds the flag changes nothing.
int EntryFor(int kind, bool variant)
{
    if (IsKillKind(kind) && variant)
        return kVariantEntry;
    for (const EventEntry& entry : kEntries) {
        if (entry.kind == kind)
            return entry.entry;
    }
    return kGenericEntry;
}

// Needs a below b, since the size is checked against b alone; a shorter list is left as it is.
void SwapIfPresent(std::vector<std::string>& strings, size_t a, size_t b)
{
    if (strings.size() > b)
        std::swap(strings[a], strings[b]);
}

void Reshape(int kind, std::vector<std::string>& strings)
{
    // EventLogText lists a kill as time, "The", first name, second name, so the swap puts the
    // second name ahead of the first. For kinds 3, 8, 12 and 14 only the time stays.
    switch (kind) {
    case 0:
    case 20:
        SwapIfPresent(strings, 2, 3);
        break;
    case 3:
    case 8:
    case 12:
    case 14:
        if (strings.size() > 1)
            strings.resize(1);
        break;
    case 4:
    case 5:
    case 10:
        SwapIfPresent(strings, 1, 2);
        break;
    case 11:
        if (!strings.empty())
            strings.pop_back();
        break;
    case 13:
        if (strings.size() > 1)
            strings.erase(strings.begin() + 1);
        break;
    default:
        break;
    }
}

std::string ExperienceSentence(float experienceLost)
{
    const int lost = Brisk::SaturatingInt(experienceLost);
    // The blank still takes up a place in the list, so an extra text pushed after it keeps its
    // position.
    if (lost == 0)
        return " ";
    return "You lost ~{white}~" + FormatNumber(lost) + "~{red}~ experience.";
}

}  // namespace

std::unique_ptr<ChatMessage> MakeEventMessage(int kind, std::vector<std::string>& strings, bool variant)
{
    Reshape(kind, strings);
    auto message = std::make_unique<ChatMessage>();
    message->FromCatalogArgs(EntryFor(kind, variant), strings);
    return message;
}

std::string EventLogText(int kind, int64_t time, const std::string& firstName, const std::string& secondName, bool variant,
                         const std::string& extraText, float experienceLost)
{
    std::vector<std::string> strings;
    if (kind == 24 || kind == 25) {
        strings.push_back(RichTextMarkup::Escape(secondName));
    } else {
        Brisk::TimeTextOptions options;
        options.numericDate = true;
        options.colour = true;
        strings.push_back(Brisk::FormatTimeText(time, options));
        if (IsKillKind(kind))
            strings.push_back("The");
        strings.push_back(RichTextMarkup::Escape(firstName));
        strings.push_back(RichTextMarkup::Escape(secondName));
        if (IsKillKind(kind) && !variant)
            strings.push_back(ExperienceSentence(experienceLost));
        if (!extraText.empty())
            strings.push_back(extraText);
    }
    return MakeEventMessage(kind, strings, variant)->Text();
}
