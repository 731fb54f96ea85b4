#pragma once

#include "tests/screens/port/PortTestBytes.h"

#include <string>
#include <vector>

// The corporation messages and requests the corporation screens' tests build, from
// the layouts of the corporation protocol.
namespace CorpTest {

using PortTest::B;
using PortTest::Bytes;
using PortTest::F32;
using PortTest::Frame;
using PortTest::Join;
using PortTest::Str;
using PortTest::U16;
using PortTest::U32;

struct Member {
    std::string name;
    uint32_t number;
    uint32_t characterId;
    bool highlight = false;
};

inline Bytes Members(const std::vector<Member>& members)
{
    Bytes bytes;
    for (const Member& m : members) {
        const Bytes one = Join({Str(m.name), U32(m.number), U32(m.characterId), B({m.highlight ? 1 : 0})});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

struct Info {
    uint32_t open = 0;
    uint32_t id = 0;
    std::string name;
    std::vector<Member> members;
    float experience = 0.0f;
    float worth = 0.0f;
    std::vector<Member> contractors;
    uint32_t logo = 0;
    uint32_t primary = 0;
    uint32_t secondary = 0;
    float followers = 0.0f;
    std::string motto;
    std::string quote;
};

// The corporation information message (one string in each text list).
inline Bytes InfoMessage(const Info& i)
{
    return Join({U32(i.open), U32(i.id), Str(i.name), B({0}), B({static_cast<int>(i.members.size())}), Members(i.members), F32(i.experience),
                 F32(i.worth), U32(static_cast<uint32_t>(i.contractors.size())), Members(i.contractors), U32(i.logo), U32(i.primary),
                 U32(i.secondary), F32(i.followers), U16(1), Str(i.motto), U16(1), Str(i.quote)});
}

// The corporation request in its names form.
inline Bytes NamesRequest(int sub, const std::string& first, const std::string& second, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    return Frame(23, {B({sub}), Str(first), Str(second), U32(a), U32(b), U32(c)});
}

// The corporation request in its text form, with a short text.
inline Bytes TextRequest(int sub, uint32_t a, uint32_t b, const std::string& text)
{
    return Frame(23, {B({sub}), U32(a), U32(b), U16(1), Str(text)});
}

}  // namespace CorpTest
