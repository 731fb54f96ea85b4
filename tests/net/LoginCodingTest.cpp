// The login server's request codes, written by the client and read by the test login
// server: every draw of the generator must give a body both ends agree on.
#include "net/LoginCoding.h"

#include "engine/core/CRand.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using LoginCoding::NewAccountFields;

// The three texts that come before the coded body in the frame. Their lengths decide how much of
// the fixed frame size is left for that body.
struct Strings {
    std::string name, password, email;
};

// A new-account frame; false when the body did not fit.
bool NewAccountFrame(const Strings& s, const NewAccountFields& fields, Brisk::CRand& random, std::vector<uint8_t>& frame)
{
    BuildPacket packet(5, PacketForm::Plain);
    packet.AddString(s.name);
    packet.AddString(s.password);
    packet.AddString(s.email);
    // A refused body must leave the packet at the size it had here, with no half-written fields
    // behind. On refusal the caller's frame also keeps its old content.
    const size_t before = packet.Size();
    if (!LoginCoding::AddNewAccountBody(packet, fields, random)) {
        EXPECT_EQ(packet.Size(), before);
        return false;
    }
    packet.Finish();
    frame.assign(packet.Data(), packet.Data() + packet.Size());
    return true;
}

// Reads the three strings only to move the cursor to the coded body; their results are dropped, so
// a cut inside them has to surface through ReadNewAccountBody. The length counts the header and
// must not be below kHeaderSize, or the subtraction wraps to a huge size.
bool DecodeNewAccount(const std::vector<uint8_t>& frame, size_t length, NewAccountFields& out)
{
    PacketReader reader(frame.data() + BuildPacket::kHeaderSize, length - BuildPacket::kHeaderSize);
    std::string text;
    for (int i = 0; i < 3; ++i)
        reader.ReadString(text);
    return LoginCoding::ReadNewAccountBody(reader, out);
}

TEST(LoginCodingTest, NewAccountBodyFillsTheFrameAndDecodesForEveryDraw)
{
    // The seed modulo four picks the entry, so each one gets 100 of the 400 seeds. They run from
    // no characters to 130 (40 + 40 + 50), and the frame must come out at the same size for all of
    // them.
    const std::vector<Strings> strings = {{"", "", ""}, {"Vexa", "hunter22", "vexa@example.org"},
        {std::string(15, 'n'), std::string(15, 'p'), std::string(32, 'e')}, {std::string(40, 'n'), std::string(40, 'p'), std::string(50, 'e')}};
    std::set<int> fourthCounts;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        Brisk::CRand random(seed);
        // The products wrap at 32 bits, which spreads the small seeds over the whole word, so high
        // bits are tested as well as low ones.
        const NewAccountFields fields{seed * 0x9E3779B1u, ~seed * 0x85EBCA6Bu, seed * 0xC2B2AE35u};
        const Strings& s = strings[seed % strings.size()];
        std::vector<uint8_t> frame;
        ASSERT_TRUE(NewAccountFrame(s, fields, random, frame)) << seed;
        ASSERT_EQ(frame.size(), LoginCoding::kNewAccountFrameSize);
        NewAccountFields decoded;
        ASSERT_TRUE(DecodeNewAccount(frame, frame.size(), decoded)) << seed;
        EXPECT_EQ(decoded.wordA, fields.wordA);
        EXPECT_EQ(decoded.wordB, fields.wordB);
        EXPECT_EQ(decoded.buildValue, fields.buildValue);
        // The fourth number is the seed's fourth draw; its filler count decides the layout.
        Brisk::CRand replay(seed);
        // The same seed repeats the draws the body was built with. Dropping three leaves the
        // fourth next, and its bits 4 to 7 give the count: a draw ending in 0xA7 gives 10.
        for (int i = 0; i < 3; ++i)
            replay.Next();
        fourthCounts.insert((replay.Next() >> 4) & 0xF);
    }
    // All sixteen values, 0 to 15, must have turned up; otherwise the loop has left some layout
    // untried.
    EXPECT_EQ(fourthCounts.size(), 16u);
}

TEST(LoginCodingTest, NewAccountBodyRefusesWhatDoesNotFitOrDoesNotDecode)
{
    Brisk::CRand random(7);
    std::vector<uint8_t> frame;
    // Two strings of 255 characters, the longest a one-byte length can announce, leave no room for
    // the body.
    EXPECT_FALSE(NewAccountFrame({std::string(255, 'n'), std::string(255, 'p'), ""}, {}, random, frame));

    ASSERT_TRUE(NewAccountFrame({"Vexa", "hunter22", "vexa@example.org"}, {1, 2, 3}, random, frame));
    NewAccountFields decoded;
    // A cut anywhere before the magic value fails; nothing is read past the end.
    for (size_t length = BuildPacket::kHeaderSize; length < frame.size(); ++length) {
        // The frame carries 1, 2 and 3, so a 9 still in wordA shows that a failed decode did not
        // write it. A cut that still decodes is accepted.
        NewAccountFields out{9, 9, 9};
        if (!DecodeNewAccount(frame, length, out)) {
            EXPECT_EQ(out.wordA, 9u) << length;
        }
    }
    // Filler where the magic value should be.
    std::vector<uint8_t> zeros(LoginCoding::kNewAccountFrameSize, 0);
    // Each zero byte reads as the length of an empty string, so the three strings succeed and the
    // refusal has to come from the body.
    EXPECT_FALSE(DecodeNewAccount(zeros, zeros.size(), decoded));
}

TEST(LoginCodingTest, LoginFieldsUnmask)
{
    for (uint32_t seed : {1u, 2u, 99u, 31337u}) {
        Brisk::CRand random(seed);
        const uint32_t machineId = seed * 0x01000193u;
        const uint32_t build = ~seed;
        BuildPacket packet(0, PacketForm::Plain);
        LoginCoding::AddLoginFields(packet, machineId, build, random);
        packet.Finish();
        PacketReader reader(packet.Data() + BuildPacket::kHeaderSize, packet.Size() - BuildPacket::kHeaderSize);
        uint32_t maskedBuild = 0;
        // Looks at the raw bytes of the frame, past ReadLoginFields, to show that the build value
        // does not travel in the clear.
        PacketReader(packet.Data() + 12, 4).ReadU32(maskedBuild);
        EXPECT_NE(maskedBuild, build);
        LoginCoding::LoginFields fields;
        ASSERT_TRUE(LoginCoding::ReadLoginFields(reader, fields));
        EXPECT_EQ(fields.machineId, machineId);
        EXPECT_EQ(fields.buildValue, build);
        EXPECT_LE(fields.key, LoginCoding::kLoginKeyBits);
    }
    // An empty message over a null pointer: the read has to fail on the length alone, before it
    // touches the data.
    PacketReader cut(nullptr, 0);
    LoginCoding::LoginFields fields;
    EXPECT_FALSE(LoginCoding::ReadLoginFields(cut, fields));
}

TEST(LoginCodingTest, MachineWordsCarryTheIdentifierUnderRandomFiller)
{
    Brisk::CRand random(5);
    // No bits, all bits, a mixed pattern, and only the top and bottom bits, so an identifier bit
    // lost at either edge shows up.
    for (uint32_t machineId : {0u, 0xFFFFFFFFu, 0x12345678u, 0x80000001u}) {
        uint32_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;
        LoginCoding::MakeMachineWords(machineId, random, a1, b1);
        LoginCoding::MakeMachineWords(machineId, random, a2, b2);
        EXPECT_EQ(LoginCoding::MachineIdFromWords(a1, b1), machineId);
        EXPECT_EQ(LoginCoding::MachineIdFromWords(a2, b2), machineId);
        // Both pairs come from one running generator, so the filler must differ although the
        // identifier is the same. One differing word is enough.
        EXPECT_TRUE(a1 != a2 || b1 != b2);
    }
}

}  // namespace
