#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

class BuildPacket;
class PacketReader;

namespace Common::Ship {

// A ship's paint: the main colour (red, green, blue and a fourth component), the
// paint style (an index into the hull's styles) and the finish (an index into the
// finishes). Six bytes on the wire and in a paint file. A message or file too short
// for all six leaves the paint job as it was.
class PaintJob {
public:
    static constexpr int kSize = 6;

    PaintJob() { Reset(); }
    virtual ~PaintJob() = default;

    // Colour black with a fourth component of 255, style and finish 0.
    virtual void Reset();
    // True when the colour is not black.
    virtual bool IsSet() const;
    virtual void SetColor(uint8_t red, uint8_t green, uint8_t blue);
    // Appends the six bytes; false when the packet could not take them.
    virtual bool Write(BuildPacket& packet) const;
    virtual void Read(PacketReader& reader);
    // Reads six bytes; answers 1 when all six were there, 0 at a short file.
    virtual int ReadFromFile(std::FILE* file);
    // Writes the six bytes; false when the file did not take them all.
    bool WriteToFile(std::FILE* file) const;

    uint8_t Red() const { return bytes_[0]; }
    uint8_t Green() const { return bytes_[1]; }
    uint8_t Blue() const { return bytes_[2]; }
    uint8_t Fourth() const { return bytes_[3]; }
    uint8_t Style() const { return bytes_[4]; }
    uint8_t Finish() const { return bytes_[5]; }
    void SetByte(int index, uint8_t value);
    const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }

private:
    std::array<uint8_t, kSize> bytes_ {};
};

}  // namespace Common::Ship
