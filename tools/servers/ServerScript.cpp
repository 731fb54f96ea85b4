/*
 * Turns the text of a script into the action lists a server runs. Parse joins continued lines,
 * splits each at its first colon into trigger and action, and files the action under its trigger.
 * ParseAction reads the action's words and passes body text to ParseBody, which collects hex
 * digits and typed values as fields and then strings their bytes together. The helpers answer only
 * true or false; Parse alone turns a failure into a message with the line number.
 */
#include "tools/servers/ServerScript.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace TestServers {

namespace {

bool ParseNumber(const std::string& word, uint32_t limit, uint32_t& out)
{
    // strtoul accepts a minus sign and wraps the result around, so signs are refused before it
    // sees them.
    if (word.empty() || word[0] == '-' || word[0] == '+')
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16.
    unsigned long value = std::strtoul(word.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value > limit)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

void AddLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    // The lowest byte goes first: 7001 is 0x1B59, so two bytes give 59 1B.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// "now", "now-N" or "now+N": the wall clock's seconds when the script is read, and N
// seconds before or after; false for any other word.
bool ParseNow(const std::string& word, uint32_t& out)
{
    if (word.rfind("now", 0) != 0)
        return false;
    // Kept in 64 bits so that an offset reaching before 1970 or past the 32-bit range shows up in
    // the check below instead of wrapping to a plausible time.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    int64_t offset = 0;
    if (word.size() > 3) {
        const char sign = word[3];
        uint32_t amount = 0;
        // A bare "now-" fails here too: substr(4) is then empty, and ParseNumber refuses an empty
        // word.
        if ((sign != '-' && sign != '+') || !ParseNumber(word.substr(4), 0xFFFFFFFFu, amount))
            return false;
        offset = sign == '-' ? -int64_t(amount) : int64_t(amount);
    }
    const int64_t value = now + offset;
    if (value < 0 || value > 0xFFFFFFFFll)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// One typed value ("u32:7001", "f32:-2.5", "str:\"Two words\"", "u32:now-86400"),
// appended to the body.
bool AddTypedValue(const std::string& name, const std::string& value, std::vector<uint8_t>& out)
{
    uint32_t number = 0;
    // A u32 that is not a "now" word falls through to the plain number below.
    if (name == "u32" && ParseNow(value, number)) {
        AddLittleEndian(out, number, 4);
        return true;
    }
    if (name == "u8" || name == "u16" || name == "u32") {
        const int bytes = name == "u8" ? 1 : name == "u16" ? 2 : 4;
        // The limit for u8 is (1 << 8) - 1 = 255 and for u16 65535. Four bytes need their own
        // constant, since shifting a 32-bit value by 32 is undefined.
        if (!ParseNumber(value, bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1, number))
            return false;
        AddLittleEndian(out, number, bytes);
        return true;
    }
    if (name == "i32") {
        if (value.empty())
            return false;
        char* end = nullptr;
        errno = 0;
        const long long parsed = std::strtoll(value.c_str(), &end, 0);
        if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
            return false;
        // The cast to unsigned keeps the two's complement bits, so -2 becomes FE FF FF FF.
        AddLittleEndian(out, static_cast<uint32_t>(static_cast<int32_t>(parsed)), 4);
        return true;
    }
    if (name == "f32") {
        if (value.empty())
            return false;
        char* end = nullptr;
        const float parsed = std::strtof(value.c_str(), &end);
        // strtof also reads "inf" and "nan" and turns a number too large into infinity; isfinite
        // refuses all three.
        if (*end != '\0' || !std::isfinite(parsed))
            return false;
        // The float's bits are written as they are: -2.5 is 0xC0200000 and gives 00 00 20 C0.
        AddLittleEndian(out, std::bit_cast<uint32_t>(parsed), 4);
        return true;
    }
    if (name == "str") {
        // The size test comes first so that a lone quote cannot count as both the opening and the
        // closing one. 255 is the most that the single length byte can hold.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"' || value.size() - 2 > 255)
            return false;
        out.push_back(static_cast<uint8_t>(value.size() - 2));
        out.insert(out.end(), value.begin() + 1, value.end() - 1);
        return true;
    }
    return false;
}

// Hex digits gathered across blanks until a typed value or the end: an odd count is
// refused.
bool FlushHex(std::string& digits, std::vector<BodyField>& fields)
{
    if (digits.size() % 2 != 0)
        return false;
    // No digits means no field, so two typed values side by side get no empty Hex field between
    // them.
    if (digits.empty())
        return true;
    BodyField& field = fields.emplace_back();
    // stoul cannot throw here, because ParseBody lets only hex digits into the string.
    for (size_t i = 0; i < digits.size(); i += 2)
        field.bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    digits.clear();
    return true;
}

BodyField::Kind KindOf(const std::string& name)
{
    static const std::pair<const char*, BodyField::Kind> kKinds[] = {{"u8", BodyField::Kind::U8}, {"u16", BodyField::Kind::U16},
        {"u32", BodyField::Kind::U32}, {"i32", BodyField::Kind::I32}, {"f32", BodyField::Kind::F32}, {"str", BodyField::Kind::Str}};
    for (const auto& [word, kind] : kKinds)
        if (name == word)
            return kind;
    // Also the answer for an unknown name, but AddTypedValue refuses such a name, so the field
    // never reaches the list.
    return BodyField::Kind::Hex;
}

// The body's values one by one; `out` gets their bytes together.
bool ParseBody(const std::string& text, std::vector<uint8_t>& out, std::vector<BodyField>& fields)
{
    // Traced on 0 1 u16:7001 str:"a b": the digits "0" and "1" gather to "01" and are flushed as a
    // Hex field when u16 comes; then follow a U16 field 59 1B and a Str field 03 61 20 62. `out`
    // gets 01 59 1B 03 61 20 62.
    std::string digits;
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \t\r", i);
        std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        const size_t colon = word.find(':');
        // A word without a colon is hex digits. They are only gathered here, so a byte may be
        // split between two words.
        if (colon == std::string::npos) {
            for (char c : word) {
                if (!std::isxdigit(static_cast<unsigned char>(c)))
                    return false;
            }
            digits += word;
            i += word.size();
            continue;
        }
        const std::string name = word.substr(0, colon);
        // A text runs to its closing quote, blanks and all.
        if (name == "str" && colon + 1 < word.size() && word[colon + 1] == '"') {
            // The search starts behind the opening quote. There is no escape, so a text cannot
            // contain a quote itself.
            const size_t close = text.find('"', i + colon + 2);
            if (close == std::string::npos)
                return false;
            word = text.substr(i, close + 1 - i);
        }
        // Digits gathered so far belong in front of this value; flushing them later would swap the
        // order of the bytes.
        if (!FlushHex(digits, fields))
            return false;
        BodyField field{KindOf(name), {}};
        if (!AddTypedValue(name, word.substr(colon + 1), field.bytes))
            return false;
        fields.push_back(std::move(field));
        i += word.size();
    }
    if (!FlushHex(digits, fields))
        return false;
    // Bytes are appended only after the whole text has parsed, so a failure leaves `out` as it
    // was, though `fields` may be partly filled.
    for (const BodyField& field : fields)
        out.insert(out.end(), field.bytes.begin(), field.bytes.end());
    return true;
}

bool ParseBody(const std::string& text, std::vector<uint8_t>& out)
{
    std::vector<BodyField> fields;
    return ParseBody(text, out, fields);
}

// Takes the first two words as name and argument and leaves the rest of the line to the action's
// kind. `nested` is true for the action inside an "every" and bars a second "every" there, which
// also keeps the recursion to one level.
bool ParseAction(std::istringstream& words, ScriptAction& action, bool nested)
{
    std::string name, argument;
    words >> name >> argument;
    std::string rest;
    std::getline(words, rest);
    uint32_t number = 0;
    if (name == "send" || name == "send-compressed") {
        action.kind = name == "send" ? ScriptAction::Kind::Send : ScriptAction::Kind::SendCompressed;
        if (!ParseNumber(argument, 0xFFFF, number))
            return false;
        action.type = static_cast<uint16_t>(number);
        return ParseBody(rest, action.body, action.fields);
    }
    if (name == "scramble-out" || name == "unscramble-in") {
        action.kind = name == "scramble-out" ? ScriptAction::Kind::ScrambleOut : ScriptAction::Kind::UnscrambleIn;
        // ParseBody serves as a test that nothing but blanks follows the key: any digit or value
        // would either fail or leave the body non-empty.
        if (!ParseNumber(argument, 0xFFFF, number) || !ParseBody(rest, action.body) || !action.body.empty())
            return false;
        action.key = static_cast<uint16_t>(number);
        return true;
    }
    if (name == "every" && !nested) {
        action.kind = ScriptAction::Kind::Every;
        // For "every 1000 500 close", `argument` is 1000 and `first` 500, and the stream then
        // stands before "close", which the nested call reads as an action of its own. A period of
        // 0 is refused, a first delay of 0 is not.
        std::istringstream more(rest);
        std::string first;
        more >> first;
        ScriptAction repeated;
        if (!ParseNumber(argument, 0xFFFFFFFFu, action.periodMs) || action.periodMs == 0
            || !ParseNumber(first, 0xFFFFFFFFu, action.firstMs) || !ParseAction(more, repeated, true))
            return false;
        action.repeated.push_back(std::move(repeated));
        return true;
    }
    // An unknown name gets the kind Close here as well, but the next line answers false for it and
    // Parse drops the action.
    action.kind = name == "stop" ? ScriptAction::Kind::Stop : ScriptAction::Kind::Close;
    return (name == "close" || name == "stop") && argument.empty() && rest.find_first_not_of(" \t\r") == std::string::npos;
}

// The script's lines with the continued ones joined, each with the number of the
// line it starts on.
std::vector<std::pair<int, std::string>> JoinLines(const std::string& text)
{
    std::vector<std::pair<int, std::string>> joined;
    std::istringstream lines(text);
    std::string line;
    bool continues = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        // The carriage return must go before the backslash test, or lines ending in CR LF would
        // never continue.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool next = !line.empty() && line.back() == '\\';
        // The backslash becomes a blank, so the words on either side of the line break stay apart.
        if (next)
            line.back() = ' ';
        if (continues)
            joined.back().second += line;
        else
            joined.emplace_back(number, line);
        continues = next;
    }
    return joined;
}

}  // namespace

bool ServerScript::Parse(const std::string& text, ServerScript& script, std::string& error)
{
    // Whatever the script held is dropped first. After a failure it holds the actions of the lines
    // before the bad one.
    script = {};
    for (const auto& [number, line] : JoinLines(text)) {
        size_t first = line.find_first_not_of(" \t");
        // The test sees the joined line, so a comment that ends in a backslash takes the next line
        // with it.
        if (first == std::string::npos || line[first] == '#')
            continue;
        // The first colon ends the trigger, so a typed value cannot stand in a rule's body start;
        // colons in the action stay with the action.
        size_t colon = line.find(':');
        std::istringstream trigger(line.substr(0, colon == std::string::npos ? 0 : colon));
        std::istringstream words(colon == std::string::npos ? "" : line.substr(colon + 1));
        std::string kind, typeWord, bodyStart;
        trigger >> kind >> typeWord;
        std::getline(trigger, bodyStart);
        uint32_t type = 0;
        ScriptAction action;
        std::vector<uint8_t> start;
        const bool valid = colon != std::string::npos && ParseAction(words, action, false);
        const bool hexOnly = bodyStart.find(':') == std::string::npos && ParseBody(bodyStart, start);
        if (valid && kind == "connect" && typeWord.empty() && bodyStart.find_first_not_of(" \t") == std::string::npos) {
            script.onConnect.push_back(std::move(action));
        } else if (valid && kind == "on" && ParseNumber(typeWord, 0xFFFF, type) && hexOnly) {
            if (start.empty()) {
                script.onMessage[static_cast<uint16_t>(type)].push_back(std::move(action));
            } else if (!script.onMessageStarting.empty() && script.onMessageStarting.back().type == type
                       && script.onMessageStarting.back().bodyStart == start) {
                script.onMessageStarting.back().actions.push_back(std::move(action));
            } else {
                script.onMessageStarting.push_back({static_cast<uint16_t>(type), std::move(start), {std::move(action)}});
            }
        } else {
            error = "line " + std::to_string(number) + ": not understood: " + line;
            return false;
        }
    }
    return true;
}

}  // namespace TestServers
