#pragma once

#include "net/GameRequestType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class NetManager;

// How a packet writes its header and its short strings.
enum class PacketForm {
    // The game client's requests: the type is masked with the session's send key
    // while send scrambling is on; a short string over 255 bytes makes the packet bad.
    Game,
    // Unmasked type (the servers' messages, datagrams); long strings make it bad.
    Plain,
    // The launcher's requests: unmasked type; a short string over 255 bytes is cut
    // to 255.
    Launcher,
};

// One outgoing message, built on the sender's stack: a u16 total length, a u16
// type, then the fields in the order they are appended, all little-endian. The
// buffer comes from the building thread's NetManager pool, or from the heap when
// that thread has none or every block is held. Every append is checked against the
// 64000-byte capacity: a field that does not fit is not written and marks the
// packet bad, and a bad packet is never sent, so the receiver never reads a body
// with a field missing.
class BuildPacket {
public:
    static constexpr size_t kCapacity = 64000;
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kMaxStringLength = 255;
    static constexpr size_t kLongTextChunk = 254;

    explicit BuildPacket(uint16_t type, PacketForm form = PacketForm::Game);
    // A game request of the named type.
    explicit BuildPacket(GameRequest request)
        : BuildPacket(TypeOf(request))
    {
    }
    virtual ~BuildPacket();
    BuildPacket(const BuildPacket&) = delete;
    BuildPacket& operator=(const BuildPacket&) = delete;

    void AddBool(bool value);
    void AddU8(uint8_t value);
    void AddU16(uint16_t value);
    // Signed values are written as their 32-bit two's complement.
    void AddU32(uint32_t value);
    void AddFloat(float value);
    // A length byte and the bytes, no terminator.
    void AddString(std::string_view text);
    // A u16 chunk count c = length / 254 + 1, then c strings of at most 254 bytes;
    // a length that is a multiple of 254 (the empty text too) ends with an empty chunk.
    void AddLongText(std::string_view text);
    // The long text of an absent text: the count 0 alone.
    void AddNullLongText();
    // A u16 length and the bytes.
    void AddBlob(std::span<const uint8_t> bytes);
    // A u16 count and the values.
    void AddU32List(std::span<const uint32_t> values);
    // The bytes as they are, for a body made elsewhere.
    void AddBytes(std::span<const uint8_t> bytes);

    // Rewrites the type field with the same masking rule as the constructor.
    void SetType(uint16_t type);
    // Writes the total length into the header.
    virtual void Finish();

    const uint8_t* Data() const { return data_; }
    uint8_t* Data() { return data_; }
    // Bytes written so far, the header included.
    size_t Size() const { return size_; }
    bool IsBad() const { return bad_; }
    bool IsFinished() const { return finished_; }
    // The pool block held, or -1 for a heap buffer.
    int PoolIndex() const { return poolIndex_; }

protected:
    // A packet without the TCP header (datagrams, the compressed form).
    explicit BuildPacket(PacketForm form);

    // True when n more bytes fit; otherwise marks the packet bad.
    bool Reserve(size_t n);
    void PutU16At(size_t offset, uint16_t value);
    void PutBytes(const uint8_t* bytes, size_t n);
    void MarkBad() { bad_ = true; }
    void SetSize(size_t size) { size_ = size; }
    void SetFinished() { finished_ = true; }
    bool HasHeader() const { return hasHeader_; }

private:
    void AcquireBuffer();
    uint16_t MaskedType(uint16_t type) const;

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    int poolIndex_ = -1;
    NetManager* pool_ = nullptr;
    std::unique_ptr<uint8_t[]> heap_;
    PacketForm form_;
    bool hasHeader_ = false;
    bool finished_ = false;
    bool bad_ = false;
};
