/*
 * Turns sample messages into a list of altered ones, each with a text that says what was altered.
 * Scripted messages are changed field by field, since the script gives their field layout. Handled
 * types the script never sends are built from seed files, changed in 4-byte words, or from plain
 * fills when no seed gives a body. Both routes except the fills end in the same truncation and
 * run-on step. The joined list is then numbered into groups by comparing those texts, so the
 * wording and the order of the cases matter as much as the bytes.
 */
#include "tests/hostile/HostileCases.h"

#include "net/GameMessageType.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

namespace HostileTest {

namespace {

using TestServers::BodyField;
using TestServers::ScriptAction;
using Bytes = std::vector<uint8_t>;

// A body cut short at this many of its field boundaries at most, spread over the body.
constexpr size_t kMostCuts = 12;
// The seed bodies' words changed: the first this many.
constexpr size_t kSeedWords = 16;

// Lowest byte first, keeping only the low `bytes` bytes: 0x8000 in two bytes becomes 00 80.
Bytes LittleEndian(uint32_t value, size_t bytes)
{
    Bytes out;
    for (size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return out;
}

// One length byte, then the characters with no terminator. The length byte holds at most 255, so a
// longer text would get a length that doesn't match its characters.
Bytes Text(const std::string& text)
{
    Bytes out{static_cast<uint8_t>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// The values a hostile server puts in a field of the kind, each with its name.
std::vector<std::pair<Bytes, std::string>> HostileValues(const BodyField& field)
{
    std::vector<std::pair<Bytes, std::string>> values;
    auto integers = [&](size_t bytes) {
        // Four bytes are a case apart because shifting a 32-bit value by 32 is undefined. For one
        // byte the values come out as 0, 1, 0x7F, 0x80 and 0xFF: both sides of the sign change and
        // both ends.
        const uint32_t top = bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
        const uint32_t half = top >> 1;
        for (uint32_t value : {0u, 1u, half, half + 1, top}) {
            char name[16];
            std::snprintf(name, sizeof name, "0x%X", value);
            values.emplace_back(LittleEndian(value, bytes), name);
        }
    };
    switch (field.kind) {
    case BodyField::Kind::U8:
        integers(1);
        break;
    case BodyField::Kind::U16:
        integers(2);
        break;
    case BodyField::Kind::U32:
    case BodyField::Kind::I32:
        integers(4);
        break;
    case BodyField::Kind::F32: {
        const std::pair<float, const char*> floats[] = {{0.0f, "0"},
            {-1.0f, "-1"},
            {std::numeric_limits<float>::quiet_NaN(), "NaN"},
            {std::numeric_limits<float>::infinity(), "inf"},
            {-std::numeric_limits<float>::infinity(), "-inf"},
            {std::numeric_limits<float>::max(), "3.4e38"},
            {-std::numeric_limits<float>::max(), "-3.4e38"},
            {std::numeric_limits<float>::denorm_min(), "1e-45"}};
        for (const auto& [value, name] : floats)
            values.emplace_back(LittleEndian(std::bit_cast<uint32_t>(value), 4), name);
        break;
    }
    case BodyField::Kind::Str: {
        values.emplace_back(Text(""), "empty text");
        values.emplace_back(Text(std::string(255, 'W')), "255 characters");
        // The zero byte is appended as a string of its own, because building a string from a
        // literal stops at the first zero.
        values.emplace_back(Text(std::string("~{link}usr:~~{red}~%s%n\xff\xfe") + std::string(1, '\0') + "~{"), "markup, format and bad bytes");
        // A length that runs past the end of the message.
        Bytes overlong = field.bytes;
        // Only the length byte changes; the text keeps its real size, so the fields after it stay
        // at their offsets. The field must hold at least its length byte.
        overlong[0] = 0xFF;
        values.emplace_back(std::move(overlong), "length 255");
        break;
    }
    case BodyField::Kind::Hex:
        // As many bytes as the sample's field has, so only the content changes and not the layout
        // behind it.
        values.emplace_back(Bytes(field.bytes.size(), 0x00), "all 0x00");
        values.emplace_back(Bytes(field.bytes.size(), 0xFF), "all 0xFF");
        break;
    }
    // A value equal to the sample's own is no change.
    std::erase_if(values, [&](const auto& value) { return value.first == field.bytes; });
    return values;
}

const char* KindName(BodyField::Kind kind)
{
    switch (kind) {
    case BodyField::Kind::U8:
        return "u8";
    case BodyField::Kind::U16:
        return "u16";
    case BodyField::Kind::U32:
        return "u32";
    case BodyField::Kind::I32:
        return "i32";
    case BodyField::Kind::F32:
        return "f32";
    case BodyField::Kind::Str:
        return "str";
    case BodyField::Kind::Hex:
        break;
    }
    return "hex";
}

// Every message the script sends, timed actions' and rules' too, in script order.
std::vector<const ScriptAction*> Sends(const TestServers::ServerScript& script)
{
    // The pointers lead into the script itself, so the script must outlive the list and stay
    // unchanged while it is used.
    std::vector<const ScriptAction*> sends;
    auto add = [&](const std::vector<ScriptAction>& actions) {
        for (const ScriptAction& action : actions) {
            // A timed action stands for the first action it repeats; later ones in `repeated` are
            // not looked at. Both branches are references into the script, which keeps the address
            // taken below valid.
            const ScriptAction& sent = action.kind == ScriptAction::Kind::Every && !action.repeated.empty() ? action.repeated.front() : action;
            if (sent.kind == ScriptAction::Kind::Send || sent.kind == ScriptAction::Kind::SendCompressed)
                sends.push_back(&sent);
        }
    };
    add(script.onConnect);
    for (const auto& [type, actions] : script.onMessage)
        add(actions);
    for (const TestServers::ScriptRule& rule : script.onMessageStarting)
        add(rule.actions);
    return sends;
}

// The truncations and the run-on of a body whose field boundaries are given.
void AddCutsAndRunOn(uint16_t type, const Bytes& body, std::vector<size_t> boundaries, const std::string& name, std::vector<HostileCase>& cases)
{
    boundaries.push_back(0);
    // One byte short of whole cuts into the last field. A one-byte body needs no such entry, as
    // its cut to 0 is already there.
    if (body.size() > 1)
        boundaries.push_back(body.size() - 1);
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    // A cut at the body's full length would be the sample unchanged. An empty body loses every
    // boundary here and gets the run-on alone.
    std::erase_if(boundaries, [&](size_t at) { return at >= body.size(); });
    // Rounded up so that the cuts never exceed the limit: 12 boundaries give step 1 and 12 cuts,
    // 13 give step 2 and 7 cuts. Index 0 is always taken, so every body that isn't empty yields
    // its empty cut.
    const size_t step = std::max<size_t>(1, (boundaries.size() + kMostCuts - 1) / kMostCuts);
    for (size_t i = 0; i < boundaries.size(); i += step)
        cases.push_back({type, Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(boundaries[i])),
                         name + " cut to " + std::to_string(boundaries[i]) + " bytes"});
    Bytes longer = body;
    longer.insert(longer.end(), 16, 0xFF);
    cases.push_back({type, std::move(longer), name + " with 16 bytes 0xFF after it"});
}

}  // namespace

std::set<uint16_t> HandledTypes()
{
    // The message table is expanded with a macro that keeps only each entry's type, so a message
    // added to the table joins the sweep by itself.
    return {
#define KV_HOSTILE_TYPE(type, name) type,
        KV_GAME_MESSAGES(KV_HOSTILE_TYPE)
#undef KV_HOSTILE_TYPE
    };
}

std::vector<HostileCase> ScriptCases(const TestServers::ServerScript& script)
{
    std::vector<HostileCase> cases;
    std::set<std::pair<uint16_t, Bytes>> seen;
    for (const ScriptAction* send : Sends(script)) {
        // The type is part of the key: equal bodies under two types are both kept, while a
        // repeated send adds nothing.
        if (!seen.insert({send->type, send->body}).second)
            continue;
        const std::string name = "message " + std::to_string(send->type) + " (" + std::to_string(send->body.size()) + " bytes)";
        std::vector<size_t> boundaries;
        size_t offset = 0;
        for (size_t i = 0; i < send->fields.size(); ++i) {
            const BodyField& field = send->fields[i];
            for (auto& [value, valueName] : HostileValues(field)) {
                Bytes body(send->body.begin(), send->body.begin() + static_cast<std::ptrdiff_t>(offset));
                body.insert(body.end(), value.begin(), value.end());
                // The tail resumes after the sample's field, not after the new value, so a value
                // of another length shifts what follows. A 6-byte text replaced by the empty
                // text's single byte makes the body 5 bytes shorter. This relies on the fields'
                // bytes, laid end to end, matching the body.
                body.insert(body.end(), send->body.begin() + static_cast<std::ptrdiff_t>(offset + field.bytes.size()), send->body.end());
                cases.push_back({send->type, std::move(body),
                                 name + " field " + std::to_string(i) + " (" + KindName(field.kind) + " at byte " + std::to_string(offset) + ") = " + valueName});
            }
            boundaries.push_back(offset);
            offset += field.bytes.size();
        }
        AddCutsAndRunOn(send->type, send->body, std::move(boundaries), name, cases);
    }
    return cases;
}

std::vector<HostileCase> UnscriptedCases(const TestServers::ServerScript& script, const std::string& corpusFolder)
{
    std::set<uint16_t> missing = HandledTypes();
    for (const ScriptAction* send : Sends(script))
        missing.erase(send->type);
    std::vector<HostileCase> cases;
    std::set<uint16_t> seeded;
    std::vector<std::string> seeds = Platform::ListDirectory(corpusFolder, "*");
    // Sorted because the cases and their group numbers follow this order, which should not depend
    // on how the folder is listed.
    std::sort(seeds.begin(), seeds.end());
    for (const std::string& seed : seeds) {
        std::string text;
        // A seed must be readable within 64 KiB and hold the two bytes of its message type; others
        // are passed over.
        if (Platform::ReadRegularFile(corpusFolder + "/" + seed, 1 << 16, text) != Platform::FileRead::kRead || text.size() < 2)
            continue;
        // The type is stored low byte first: 2C 01 is 300. The casts to unsigned keep a byte above
        // 0x7F from spreading its sign into the high byte.
        const uint16_t type = static_cast<uint16_t>(static_cast<uint8_t>(text[0]) | static_cast<uint8_t>(text[1]) << 8);
        if (!missing.count(type))
            continue;
        // Marked even when nothing follows the type bytes; such a seed yields just the run-on case
        // and the type gets no fills below.
        seeded.insert(type);
        const Bytes body(text.begin() + 2, text.end());
        const std::string name = "seed " + seed + " (message " + std::to_string(type) + ")";
        std::vector<size_t> words;
        // Whole words only, so one to three bytes at the end are left as they are. With 16 words
        // the changes reach the first 64 bytes.
        for (size_t at = 0; at + 4 <= body.size() && words.size() < kSeedWords; at += 4) {
            words.push_back(at);
            for (uint32_t value : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
                Bytes changed = body;
                const Bytes word = LittleEndian(value, 4);
                std::copy(word.begin(), word.end(), changed.begin() + static_cast<std::ptrdiff_t>(at));
                char valueName[16];
                std::snprintf(valueName, sizeof valueName, "0x%X", value);
                cases.push_back({type, std::move(changed), name + " word at byte " + std::to_string(at) + " = " + valueName});
            }
        }
        // The word offsets serve as boundaries here, since a seed has no field layout. A 10-byte
        // body has words at 0 and 4 and is cut to 0, 4 and 9 bytes.
        AddCutsAndRunOn(type, body, std::move(words), name, cases);
    }
    for (uint16_t type : missing) {
        if (seeded.count(type))
            continue;
        const std::string name = "message " + std::to_string(type) + " (no sample)";
        // Worded with " = " like the fills below, so all ten cases of the type fall into one
        // group.
        cases.push_back({type, {}, name + " body = empty"});
        for (uint8_t fill : {0x00, 0x7F, 0xFF})
            for (size_t length : {1, 8, 64}) {
                char fillName[8];
                std::snprintf(fillName, sizeof fillName, "0x%02X", fill);
                cases.push_back({type, Bytes(length, fill), name + " body = " + std::to_string(length) + " bytes " + fillName});
            }
    }
    return cases;
}

std::vector<HostileCase> AllHostileCases(const TestServers::ServerScript& script, const std::string& corpusFolder)
{
    std::vector<HostileCase> cases = ScriptCases(script);
    std::vector<HostileCase> more = UnscriptedCases(script, corpusFolder);
    cases.insert(cases.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // A change is the run of cases that differ only in the value: the same text up
    // to the " = ", or the cuts and run-on of one body.
    auto changeOf = [](const HostileCase& hostile) {
        // These markers must match the texts built in the functions above; rewording one there
        // changes the grouping without any error.
        const size_t value = hostile.what.rfind(" = ");
        if (value != std::string::npos)
            return hostile.what.substr(0, value);
        const size_t cut = hostile.what.find(" cut to ");
        const size_t runOn = hostile.what.find(" with 16 bytes");
        // A marker that isn't found gives `npos`, the largest value, so the smaller of the two is
        // the one present. "message 12 (30 bytes) cut to 4 bytes" becomes "message 12 (30 bytes)".
        return hostile.what.substr(0, std::min(cut, runOn));
    };
    size_t group = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Only neighbours are compared, so the cases of one change must stand next to each other;
        // sorting or shuffling the list before this would split groups.
        if (i > 0 && changeOf(cases[i]) != changeOf(cases[i - 1]))
            ++group;
        cases[i].group = group;
    }
    // Each type's empty body where it has one (a log-in reply that is whole starts a
    // new log-in, which costs a second), else its first case.
    std::set<uint16_t> typesMarked;
    for (HostileCase& hostile : cases)
        if (hostile.body.empty() && typesMarked.insert(hostile.type).second)
            hostile.firstOfType = true;
    // The set carries over from the first pass, so this one marks only types that had no empty
    // body, and no type is marked twice.
    for (HostileCase& hostile : cases)
        if (typesMarked.insert(hostile.type).second)
            hostile.firstOfType = true;
    return cases;
}

}  // namespace HostileTest
