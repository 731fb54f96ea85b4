// Feeds arbitrary bytes to the reader of the remembered accounts ("KVserver.dat"),
// in both its forms. Whatever reads stays within the table's limits, and a table that
// reads writes back to bytes that read to the same table.
#include "client/frontend/RememberedAccounts.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kMachine = 0x12345678u;

void CheckLimits(const RememberedAccounts& accounts)
{
    if (accounts.Count() > RememberedAccounts::kMostEntries || accounts.LastName().size() >= RememberedAccounts::kLastNameBytes
        || accounts.LastName().find('\0') != std::string::npos)
        std::abort();
    for (const RememberedAccounts::Entry& entry : accounts.Entries())
        if (entry.name.size() > RememberedAccounts::kMostTextLength || entry.password.size() > RememberedAccounts::kMostTextLength)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RememberedAccounts accounts;
    const bool read = accounts.Decode(bytes, kMachine);
    CheckLimits(accounts);
    if (!read)
        return 0;
    Brisk::Rand::RNG rng(static_cast<uint32_t>(size));
    RememberedAccounts again;
    if (!again.Decode(accounts.Encode(kMachine, rng), kMachine) || again.Count() != accounts.Count()
        || again.LastName() != accounts.LastName() || again.remember != accounts.remember
        || again.rememberClicked != accounts.rememberClicked)
        std::abort();
    for (int32_t i = 0; i < accounts.Count(); ++i) {
        const RememberedAccounts::Entry& a = accounts.Entries()[static_cast<size_t>(i)];
        const RememberedAccounts::Entry& b = again.Entries()[static_cast<size_t>(i)];
        if (a.name != b.name || a.password != b.password)
            std::abort();
    }
    return 0;
}
