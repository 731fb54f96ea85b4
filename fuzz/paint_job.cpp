// Feeds arbitrary bytes to the paint job readers: as a paint file and as a message.
// Either all six bytes are taken or the paint job stays as it was.
#include "fuzz/MemoryFile.h"
#include "game/records/PaintJob.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFile file(data, size);
    Common::Ship::PaintJob fromFile;
    const int read = fromFile.ReadFromFile(file.Get());
    if ((read == 1) != (size >= 6) || (read == 0 && fromFile.Bytes() != Common::Ship::PaintJob().Bytes()))
        std::abort();

    std::vector<uint8_t> message(data, data + size);
    PacketReader reader(message.data(), message.size());
    Common::Ship::PaintJob fromMessage;
    fromMessage.Read(reader);
    if (!reader.Failed() && fromMessage.Bytes() != fromFile.Bytes())
        std::abort();
    return 0;
}
