/*
 * Turns the login server's galaxy list and account data into records. Fields are read in wire
 * order, and the reader's failure state is tested after a run of reads rather than after each one.
 * Both public functions fill local values first and hand them to the caller only after the last
 * check, so a failed message changes nothing outside.
 */
#include "client/frontend/LoginServerMessages.h"

#include "game/records/AccountInfo.h"
#include "game/records/CountFits.h"
#include "net/PacketReader.h"

namespace {

// A field the kind carries, or one read and not kept.
void ReadNumber(PacketReader& reader, int32_t& field, bool keep)
{
    // The number is read even when it is not kept, because the reader must move past its four
    // bytes for the next field to line up.
    int32_t value = 0;
    reader.ReadI32(value);
    if (keep)
        field = value;
}

// The order of the reads is the wire format and must not change. Galaxies of every kind share the
// fields up to the re-bang flag; a blitz galaxy adds three numbers after it.
bool ReadGalaxyRecord(PacketReader& reader, GalaxyRecord& record)
{
    reader.ReadU32(record.kind);
    const bool regular = record.kind == GalaxyRecord::kRegular;
    reader.ReadString(record.name);
    reader.ReadString(record.hostAddress);
    reader.ReadI32(record.port);
    reader.ReadString(record.statusText);
    ReadNumber(reader, record.npcCount, regular);
    ReadNumber(reader, record.fuelTime, regular);
    ReadNumber(reader, record.corporationSizeMaximum, regular);
    reader.Skip(4);
    reader.ReadI32(record.age);
    reader.ReadString(record.topPlayerName);
    reader.ReadI32(record.topPlayerScore);
    reader.ReadString(record.topCorporationName);
    reader.ReadI32(record.topCorporationScore);
    reader.ReadI32(record.playersOnline);
    reader.ReadI32(record.extraValue);
    ReadNumber(reader, record.colonyGrowth, regular);
    ReadNumber(reader, record.tourneyPointCost, regular);
    reader.ReadI32(record.length);
    reader.ReadI32(record.galaxyId);
    reader.ReadStringList(record.description);
    reader.ReadI32(record.accessValue);
    reader.ReadI32(record.bangingFlag);
    reader.ReadBool(record.rebangFlag);
    if (record.kind == GalaxyRecord::kBlitz) {
        reader.ReadI32(record.blitzState);
        reader.ReadI32(record.seasonStart);
        reader.ReadI32(record.seasonLength);
    }
    return !reader.Failed();
}

}  // namespace

bool ReadGalaxyList(PacketReader& reader, GalaxyListMessage& out)
{
    GalaxyListMessage list;
    reader.ReadU32(list.count);
    // A record takes at least 76 bytes, so 760 remaining bytes can hold no more than 10. A larger
    // count is refused before the loop starts.
    if (reader.Failed() || !CountFits(reader, list.count, kMinGalaxyRecordBytes))
        return false;
    for (uint32_t i = 0; i < list.count; ++i) {
        GalaxyRecord record;
        if (!ReadGalaxyRecord(reader, record))
            return false;
        // Wraps as the server's own 32-bit total would rather than overflow.
        list.playersOnline = static_cast<int32_t>(static_cast<uint32_t>(list.playersOnline) + static_cast<uint32_t>(record.playersOnline));
        // A record of another kind has still been read in full and its players added, so it is
        // missing only from the vector; count can therefore exceed the number of galaxies kept.
        if (record.kind == GalaxyRecord::kRegular || record.kind == GalaxyRecord::kBlitz)
            list.galaxies.push_back(std::move(record));
    }
    out = std::move(list);
    return true;
}

bool ReadAccountData(PacketReader& reader, AccountInfo& account)
{
    // Texts 3-11 are texts[2..10]; texts 12 and 13 are laterTexts[0..1].
    std::array<std::string, 11> texts;
    for (std::string& text : texts)
        reader.ReadString(text);
    uint8_t status = 0;
    uint32_t tourneyPoints = 0, creationTime = 0, pointsAchieved = 0, flagCount = 0;
    reader.ReadU8(status);
    reader.ReadU32(tourneyPoints);
    reader.ReadU32(creationTime);
    reader.ReadU32(pointsAchieved);
    reader.ReadU32(flagCount);
    // Each flag takes four bytes. The check has to come before the vector is sized, or a false
    // count could ask for gigabytes of memory.
    if (reader.Failed() || !CountFits(reader, flagCount, 4))
        return false;
    std::vector<int32_t> flags(flagCount);
    for (int32_t& flag : flags)
        reader.ReadI32(flag);
    if (reader.Failed())
        return false;

    // From here on nothing can fail to read, so the account is changed only now. Its texts[0] and
    // texts[1] are not part of this message and keep their values.
    for (size_t i = 0; i < 9; ++i)
        account.texts[i + 2] = std::move(texts[i]);
    account.laterTexts[0] = std::move(texts[9]);
    account.laterTexts[1] = std::move(texts[10]);
    account.status = status;
    account.tourneyPoints = static_cast<int32_t>(tourneyPoints);
    account.creationTime = static_cast<int32_t>(creationTime);
    account.pointsAchieved = static_cast<int32_t>(pointsAchieved);
    account.flags = std::move(flags);
    return true;
}
