// Runs the packet readers over arbitrary bytes in an arbitrary order: the first
// input byte says how many of the following bytes are reader choices, the rest is
// the message. No read may pass the message's end or claim more than it holds.
#include "net/PacketReader.h"
#include "tests/net/ReadByChoice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    size_t choices = std::min<size_t>(data[0] % 32, size - 1);
    const uint8_t* ops = data + 1;
    // An exactly sized copy, so that any read past the end is seen by the sanitizer.
    std::vector<uint8_t> message(data + 1 + choices, data + size);
    PacketReader reader(message.data(), message.size());
    for (size_t i = 0; i < choices; ++i) {
        const uint8_t op = ops[i];
        NetTest::ReadOutputs out;
        size_t before = reader.Position();
        NetTest::ReadByChoice(reader, op % 11, out, [op](unsigned choice) -> size_t {
            return choice == 8 ? op >> 4 : choice == 9 ? (op & 0x80 ? SIZE_MAX / 4 : 0) : op >> 5;
        });
        if (op % 11 == 6 && out.text.size() > 255)
            std::abort();
        if (reader.Position() < before || reader.Position() > reader.Length() || out.bytes.size() > message.size()
            || out.values.size() * 4 > message.size())
            std::abort();
    }
    return 0;
}
