#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// Turns a host name into its first IPv4 address without blocking the caller: Start
// runs the look-up on a detached thread that works on its own copy of the name and
// hands back an owned result, so the thread may outlive the resolver. At most one
// look-up runs at a time. A failed look-up leaves no address, and the next Start
// tries again. ResolveNow is the blocking form.
class HostResolver {
public:
    HostResolver();

    // Starts a look-up unless one is running; answers true when it started one.
    bool Start(const std::string& name);
    // The address (network byte order) once a look-up has succeeded.
    std::optional<uint32_t> Address() const;

    // The first IPv4 address of the name, or none. Blocks, except for a name under
    // the reserved "invalid" domain, which is refused at once without a look-up.
    static std::optional<uint32_t> ResolveNow(const std::string& name);
    // "invalid" itself or a name under it, in any letter case, with or without the
    // closing dot.
    static bool IsReservedInvalid(std::string_view name);

private:
    struct Shared {
        std::atomic<bool> resolving { false };
        mutable std::mutex mutex;
        std::optional<uint32_t> address;
    };
    std::shared_ptr<Shared> shared_;
};
