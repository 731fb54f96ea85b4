/*
 * Builds a chat message's text, flags and number from plain text or from a catalog template whose
 * "%s" places are filled in order. Each public way of setting a text resets the message first, so
 * nothing of the previous one survives. Catalog values replace the defaults only once an entry is
 * found. The version with arguments also limits the length and puts an error text in place of an
 * unusable template.
 */
#include "game/text/ChatMessage.h"

#include "engine/core/ServiceSlot.h"
#include "game/tables/MessageCatalog.h"

namespace {

constexpr const char* kTruncated = "~{pink}~---transmission truncated!";
constexpr std::string_view kPlaceholder = "%s";

// Null when there is no catalog, so callers handle that case like a failed lookup.
const MessageCatalogEntry* FindEntry(int index)
{
    const MessageCatalog* catalog = Brisk::ServiceSlot<const MessageCatalog>::Get();
    return catalog ? catalog->Lookup(index) : nullptr;
}

// The part of a template from `from` on, its placeholders left out.
void AppendWithoutPlaceholders(std::string& out, const std::string& pattern, size_t from)
{
    for (size_t found = pattern.find(kPlaceholder, from); found != std::string::npos; found = pattern.find(kPlaceholder, from)) {
        out.append(pattern, from, found - from);
        from = found + kPlaceholder.size();
    }
    out.append(pattern, from);
}

}  // namespace

void ChatMessage::Reset()
{
    flags_ = kSystemFlags;
    text_.clear();
    number_ = 0;
}

void ChatMessage::SetText(std::string_view text)
{
    Reset();
    // An empty or overlong text leaves the message as Reset made it; it is not cut to fit.
    if (!text.empty() && text.size() <= kMaxPlainText)
        text_ = text;
}

void ChatMessage::FromCatalog(int index)
{
    Reset();
    // An unknown index leaves an empty message with the system flags, whereas FromCatalogArgs
    // reports an error.
    if (const MessageCatalogEntry* entry = FindEntry(index)) {
        AppendWithoutPlaceholders(text_, entry->text, 0);
        number_ = entry->number;
        flags_ = entry->flags;
    }
}

void ChatMessage::SetError(int index, size_t length)
{
    text_ = "~{red}~Chat Message Error " + std::to_string(index) + "! len: " + std::to_string(length);
    flags_ = kErrorFlags;
    number_ = 1;
}

void ChatMessage::FromCatalogArgs(int index, const std::vector<std::string>& strings)
{
    Reset();
    const MessageCatalogEntry* entry = FindEntry(index);
    // A reported length of 0 means that no entry was found; an overlong template reports its real
    // size.
    if (!entry || entry->text.size() >= kTextLimit) {
        SetError(index, entry ? entry->text.size() : 0);
        return;
    }
    const std::string& pattern = entry->text;
    std::string result;
    // Estimates the final length, starting from the whole template with its placeholders. "Hi %s"
    // with "Bob" gives 5 + 3 - 2 = 6, the length of "Hi Bob".
    size_t running = pattern.size();
    size_t position = 0;
    if (strings.empty())
        AppendWithoutPlaceholders(result, pattern, 0);
    for (size_t i = 0; i < strings.size(); ++i) {
        const std::string& inserted = strings[i];
        // The check runs before the string is added; on failure the rest of the template is
        // dropped too.
        if (inserted.size() + running > kTextLimit) {
            result += kTruncated;
            break;
        }
        const size_t found = pattern.find(kPlaceholder, position);
        // More strings than placeholders: the rest of the template is added and the surplus
        // strings are ignored.
        if (found == std::string::npos) {
            result.append(pattern, position);
            break;
        }
        result.append(pattern, position, found - position);
        result += inserted;
        // The template holds the placeholder, so running stays at least its length.
        running = running + inserted.size() - kPlaceholder.size();
        position = found + kPlaceholder.size();
        // After the last string the remaining text follows, with unfilled placeholders removed.
        if (i + 1 == strings.size())
            AppendWithoutPlaceholders(result, pattern, position);
    }
    // The truncation notice is added without a length check, so the limit is enforced once more
    // here.
    if (result.size() >= kTextLimit)
        result.resize(kTextLimit - 1);
    text_ = std::move(result);
    flags_ = entry->flags;
    number_ = entry->number;
}
