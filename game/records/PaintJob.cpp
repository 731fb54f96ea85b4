/*
 * Keeps a ship's paint as six bytes in one fixed order and moves them unchanged to and from
 * packets and files. Both readers fill a local array first and copy it over bytes_ only when all
 * six bytes have arrived, so a paint job is never half replaced.
 */
#include "game/records/PaintJob.h"

#include "net/BuildPacket.h"
#include "net/PacketReader.h"

namespace Common::Ship {

void PaintJob::Reset()
{
    bytes_ = {0, 0, 0, 255, 0, 0};
}

// Only the three colour bytes count: black with style 3 still answers false.
bool PaintJob::IsSet() const
{
    return bytes_[0] != 0 || bytes_[1] != 0 || bytes_[2] != 0;
}

void PaintJob::SetColor(uint8_t red, uint8_t green, uint8_t blue)
{
    bytes_[0] = red;
    bytes_[1] = green;
    bytes_[2] = blue;
}

// An index outside 0..5 is ignored without notice.
void PaintJob::SetByte(int index, uint8_t value)
{
    if (index >= 0 && index < kSize)
        bytes_[static_cast<size_t>(index)] = value;
}

bool PaintJob::Write(BuildPacket& packet) const
{
    for (uint8_t byte : bytes_)
        packet.AddU8(byte);
    // Asked once after the loop, so a false answer does not tell how many bytes were added.
    return !packet.IsBad();
}

void PaintJob::Read(PacketReader& reader)
{
    std::array<uint8_t, kSize> read {};
    for (uint8_t& byte : read) {
        if (!reader.ReadU8(byte))
            return;
    }
    bytes_ = read;
}

int PaintJob::ReadFromFile(std::FILE* file)
{
    if (!file)
        return 0;
    std::array<uint8_t, kSize> read {};
    // With an element size of 1, fread returns the number of bytes, so a file holding 5 gives 5
    // and is refused.
    if (std::fread(read.data(), 1, read.size(), file) != read.size())
        return 0;
    bytes_ = read;
    return 1;
}

bool PaintJob::WriteToFile(std::FILE* file) const
{
    return file && std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
}

}  // namespace Common::Ship
