#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/servers/LoginServer.h"
#include "tools/servers/RecentItems.h"

namespace TestServers {

// One update as the server sends it: the update file's name and its bytes, and the
// faults of a damaged or failing server that the launcher must survive: a begin that
// announces another size than the bytes have, and a transfer that never ends (the
// server closes the connection or falls silent after the chunks).
struct UpdatePackage {
    enum class Ending { End, Close, Silence };

    UpdatePackage(std::string name = {}, std::string bytes = {}, std::optional<uint32_t> announcedSize = {},
                  Ending ending = Ending::End)
        : name(std::move(name)), bytes(std::move(bytes)), announcedSize(announcedSize), ending(ending)
    {
    }

    std::string name;
    std::string bytes;
    // The size the begin announces; the bytes' own size when unset.
    std::optional<uint32_t> announcedSize;
    Ending ending = Ending::End;
};

// The login server's update dialogue for a local launcher: to a version check at or
// above the current version it answers "up to date"; to one for which it holds an
// update it sends that update (begin, chunks of at most `chunkSize` bytes, end);
// to any other it answers that the version can no longer be updated. It keeps the
// last kKeptChecks version checks, with the version and the constant each carried,
// beyond the life of their connections (tests read them after the launcher ended).
// A peer that keeps asking costs it no memory that stays.
//
// Runs on the thread that steps it with Poll; `VersionChecks` may be read from
// another thread while it runs.
class UpdateServer : public LoginServer {
public:
    struct Plan {
        int32_t currentVersion = 0;
        std::map<int32_t, UpdatePackage> updates;
        size_t chunkSize = 16000;
    };

    struct VersionCheck {
        int32_t version = 0;
        uint32_t constant = 0;
    };

    static constexpr size_t kKeptChecks = 64;

    explicit UpdateServer(Plan plan);

    std::vector<VersionCheck> VersionChecks() const;

    void OnMessage(ScriptedConnection& connection, uint16_t type, PacketReader& body) override;

private:
    void SendUpdate(ScriptedConnection& connection, const UpdatePackage& update);

    Plan plan_;
    mutable std::mutex mutex_;
    RecentItems<VersionCheck> checks_{kKeptChecks};
};

}  // namespace TestServers
