/*
 * Assembles one outgoing message in a fixed-size buffer by appending fields at size_. The
 * constructor with a type writes four header bytes, with the length left at 0 until Finish fills
 * it in, so Finish belongs after the last append. PutU16At and PutBytes check no bounds themselves
 * and rely on room reserved beforehand. The bad_ flag is not cleared again here, and Finish does
 * not look at it.
 */
#include "net/BuildPacket.h"

#include "engine/core/Log.h"
#include "net/GameClient.h"
#include "net/NetManager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

BuildPacket::BuildPacket(uint16_t type, PacketForm form)
    : form_(form)
{
    AcquireBuffer();
    hasHeader_ = true;
    AddU16(0);
    AddU16(MaskedType(type));
}

BuildPacket::BuildPacket(PacketForm form)
    : form_(form)
{
    AcquireBuffer();
}

BuildPacket::~BuildPacket()
{
    // The block goes back only while the current manager is still the one it came from; otherwise
    // pool_ is not dereferenced, as that manager may be gone.
    if (poolIndex_ >= 0 && NetManager::Instance() == pool_)
        pool_->ReleaseBuffer(poolIndex_);
}

void BuildPacket::AcquireBuffer()
{
    pool_ = NetManager::Instance();
    poolIndex_ = pool_ ? pool_->AcquireBuffer() : -1;
    if (poolIndex_ >= 0) {
        data_ = pool_->BufferData(poolIndex_);
    } else {
        heap_.reset(new uint8_t[kCapacity]);
        data_ = heap_.get();
    }
}

uint16_t BuildPacket::MaskedType(uint16_t type) const
{
    // Only the game client's own requests look at its session: the servers' packets,
    // built on their own threads in the tests, never read the client's slot.
    if (form_ != PacketForm::Game)
        return type;
    GameClient* client = Brisk::ServiceSlot<GameClient>::Get();
    // XOR with the same key gives the type back: 0x0102 with key 0x00FF becomes 0x01FD.
    if (client && client->GetSessionKeys().sendScrambling)
        return type ^ client->GetSessionKeys().sendKey;
    return type;
}

bool BuildPacket::Reserve(size_t n)
{
    // size_ must not exceed kCapacity, or this subtraction wraps. Comparing this way round keeps a
    // huge n from overflowing a sum.
    if (n <= kCapacity - size_)
        return true;
    bad_ = true;
    return false;
}

void BuildPacket::PutU16At(size_t offset, uint16_t value)
{
    data_[offset] = static_cast<uint8_t>(value);
    data_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void BuildPacket::PutBytes(const uint8_t* bytes, size_t n)
{
    // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (n > 0)
        std::memcpy(data_ + size_, bytes, n);
    size_ += n;
}

void BuildPacket::AddBool(bool value)
{
    AddU8(value ? 1 : 0);
}

void BuildPacket::AddU8(uint8_t value)
{
    if (Reserve(1))
        data_[size_++] = value;
}

void BuildPacket::AddU16(uint16_t value)
{
    if (Reserve(2)) {
        PutU16At(size_, value);
        size_ += 2;
    }
}

void BuildPacket::AddU32(uint32_t value)
{
    if (Reserve(4)) {
        for (int i = 0; i < 4; ++i)
            data_[size_++] = static_cast<uint8_t>(value >> (8 * i));
    }
}

void BuildPacket::AddFloat(float value)
{
    AddU32(std::bit_cast<uint32_t>(value));
}

void BuildPacket::AddString(std::string_view text)
{
    if (text.size() > kMaxStringLength) {
        if (form_ != PacketForm::Launcher) {
            bad_ = true;
            return;
        }
        Brisk::AppendLogString("assert.log", "AddString had to truncate: " + std::string(text), false, false);
        text = text.substr(0, kMaxStringLength);
    }
    // Length byte and text are reserved together, so a length is not written without its text.
    if (Reserve(1 + text.size())) {
        data_[size_++] = static_cast<uint8_t>(text.size());
        PutBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
}

void BuildPacket::AddLongText(std::string_view text)
{
    // 600 bytes give 600 / 254 + 1 = 3 chunks of 254, 254 and 92, taking 2 + 3 + 600 = 605 bytes.
    size_t chunks = text.size() / kLongTextChunk + 1;
    if (chunks > 0xFFFF || !Reserve(2 + chunks + text.size()))
        return;
    AddU16(static_cast<uint16_t>(chunks));
    for (size_t i = 0; i < chunks; ++i)
        AddString(text.substr(std::min(i * kLongTextChunk, text.size()), kLongTextChunk));
}

void BuildPacket::AddNullLongText()
{
    AddU16(0);
}

void BuildPacket::AddBlob(std::span<const uint8_t> bytes)
{
    if (bytes.size() > 0xFFFF || !Reserve(2 + bytes.size())) {
        bad_ = true;
        return;
    }
    AddU16(static_cast<uint16_t>(bytes.size()));
    PutBytes(bytes.data(), bytes.size());
}

void BuildPacket::AddU32List(std::span<const uint32_t> values)
{
    // The count test comes first and so bounds the multiplication. After a 4-byte header at most
    // 15998 values fit.
    if (values.size() > 0xFFFF || !Reserve(2 + 4 * values.size())) {
        bad_ = true;
        return;
    }
    AddU16(static_cast<uint16_t>(values.size()));
    for (uint32_t value : values)
        AddU32(value);
}

void BuildPacket::AddBytes(std::span<const uint8_t> bytes)
{
    if (Reserve(bytes.size()))
        PutBytes(bytes.data(), bytes.size());
}

void BuildPacket::SetType(uint16_t type)
{
    // Masks with the key in force at this call, which may differ from the constructor's. Without a
    // header, offset 2 would belong to the body.
    if (hasHeader_)
        PutU16At(2, MaskedType(type));
}

void BuildPacket::Finish()
{
    if (!hasHeader_)
        return;
    PutU16At(0, static_cast<uint16_t>(size_));
    finished_ = true;
}
