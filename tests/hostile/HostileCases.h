#pragma once

#include "tools/servers/ServerScript.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace HostileTest {

// One message a hostile game server sends: its type, its body and what was done to
// the sample message it came from, for the report of a case that fails. The cases of
// one change (the values of one field, the cuts of one body) share a group number,
// counted from 0 in the order of the list; `firstOfType` marks one case of each
// message type, its empty body where it has one.
struct HostileCase {
    uint16_t type = 0;
    std::vector<uint8_t> body;
    std::string what;
    size_t group = 0;
    bool firstOfType = false;
};

// The messages of the sample galaxy's script (every distinct body it sends), each
// changed one field at a time to the values a hostile server picks (0, 1, the
// extremes, NaN and the infinities, an empty, an overlong and a marked-up text, a run
// of 0x00 or 0xFF), cut short at its field boundaries and run on past its end.
std::vector<HostileCase> ScriptCases(const TestServers::ServerScript& script);

// For every message type that has a handler and no body in the script: the seed
// bodies of the dispatcher's fuzz corpus (fuzz/corpus/protocol_dispatch) with each of
// their first words set to 0, 0x7FFFFFFF and 0xFFFFFFFF, cut short and run on, or,
// for a type with no seed either, short runs of 0x00, 0x7F and 0xFF.
std::vector<HostileCase> UnscriptedCases(const TestServers::ServerScript& script, const std::string& corpusFolder);

// The cases of both lists in that order, with their groups numbered.
std::vector<HostileCase> AllHostileCases(const TestServers::ServerScript& script, const std::string& corpusFolder);

}  // namespace HostileTest
