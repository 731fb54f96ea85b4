/*
 * Turns the purchase form's details into a small byte record and back, and keeps it in a file
 * named after the account. Save writes what Encode builds, and Load runs the file's bytes through
 * Decode, which accepts only an exact, complete record. An empty folder makes Load and Save fail
 * but Remove succeed.
 */
#include "screens/store/SavedPurchaseForm.h"

#include "platform/files/FileSystem.h"
#include "platform/files/FolderFile.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

#include <array>

namespace {

constexpr const char* kMagic = "KVPF";
constexpr uint8_t kVersion = 1;
constexpr size_t kSavedPurchaseFormMostNameBytes = 64;

bool SavedPurchaseFormIsSafeNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Fixes the order of the texts for both Encode and Decode; changing it would make existing files
// load into the wrong fields. The pointers lead into d, which must outlive them.
std::array<std::string*, 5> Texts(SavedPurchaseForm::Details& d)
{
    return {&d.name, &d.street, &d.city, &d.state, &d.zip};
}

}  // namespace

SavedPurchaseForm::SavedPurchaseForm(std::string folder, const std::string& accountName) : folder_(std::move(folder))
{
    std::string safe;
    for (unsigned char c : accountName) {
        if (safe.size() >= kSavedPurchaseFormMostNameBytes)
            break;
        safe.push_back(SavedPurchaseFormIsSafeNameByte(c) ? static_cast<char>(c) : '_');
    }
    fileName_ = (safe.empty() ? std::string("account") : safe) + "_AdmiralsClub.dat";
}

std::string SavedPurchaseForm::Encode(const Details& details)
{
    Details copy = details;
    std::string bytes = kMagic;
    bytes.push_back(static_cast<char>(kVersion));
    bytes.push_back(details.debit ? 1 : 0);
    for (std::string* text : Texts(copy)) {
        // The length must fit one byte, so longer texts are cut at 255 bytes. The largest record
        // is 6 + 5 * 256 = 1286 bytes, well inside kMostBytes.
        const size_t length = std::min<size_t>(text->size(), 255);
        bytes.push_back(static_cast<char>(static_cast<uint8_t>(length)));
        bytes.append(*text, 0, length);
    }
    return bytes;
}

bool SavedPurchaseForm::Decode(const std::string& bytes, Details& out)
{
    if (bytes.size() < 6 || bytes.compare(0, 4, kMagic) != 0 || static_cast<uint8_t>(bytes[4]) != kVersion
        || static_cast<uint8_t>(bytes[5]) > 1)
        return false;
    // Filled apart from out, so a record that breaks off halfway leaves the caller's details as
    // they were.
    Details details;
    details.debit = bytes[5] == 1;
    size_t at = 6;
    for (std::string* text : Texts(details)) {
        if (at >= bytes.size())
            return false;
        const size_t length = static_cast<uint8_t>(bytes[at++]);
        // Since at is never past the end here, the subtraction cannot wrap around.
        if (length > bytes.size() - at)
            return false;
        text->assign(bytes, at, length);
        at += length;
    }
    if (at != bytes.size())
        return false;
    out = std::move(details);
    return true;
}

bool SavedPurchaseForm::Load(Details& out) const
{
    if (folder_.empty())
        return false;
    std::string bytes;
    const std::string path = Platform::NativePath(folder_ + "/" + fileName_);
    if (Platform::IsLink(path) || Platform::ReadRegularFile(path, kMostBytes, bytes) != Platform::FileRead::kRead)
        return false;
    return Decode(bytes, out);
}

bool SavedPurchaseForm::Save(const Details& details) const
{
    int error = 0;
    return !folder_.empty() && Platform::WriteFolderFile(folder_, fileName_, Encode(details), true, error);
}

bool SavedPurchaseForm::Remove() const
{
    int error = 0;
    return folder_.empty() || Platform::RemoveFile(Platform::NativePath(folder_ + "/" + fileName_), error);
}
