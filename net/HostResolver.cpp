/*
 * Resolves a name off the caller's thread and keeps the latest success for polling. Start claims
 * the resolving flag and launches a thread around ResolveNow; the thread stores the address under
 * the mutex that Address also takes, then clears the flag. Both sides hold the Shared block
 * through a shared_ptr, so whichever ends last frees it.
 */
#include "net/HostResolver.h"

#include <algorithm>
#include <cctype>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

HostResolver::HostResolver()
    : shared_(std::make_shared<Shared>())
{
}

bool HostResolver::Start(const std::string& name)
{
    // The exchange tests and claims the flag in one step, so two simultaneous callers cannot both
    // start a thread.
    if (shared_->resolving.exchange(true))
        return false;
    std::thread([shared = shared_, name]() {
        std::optional<uint32_t> address = ResolveNow(name);
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            // A failure keeps the address of an earlier success.
            if (address)
                shared->address = address;
        }
        // Cleared only after the result is stored, so an older look-up cannot overwrite a newer
        // one.
        shared->resolving.exchange(false);
    }).detach();
    return true;
}

std::optional<uint32_t> HostResolver::Address() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->address;
}

bool HostResolver::IsReservedInvalid(std::string_view name)
{
    // "invalid" and the names under it never exist: resolvers are to refuse them at
    // once rather than ask a name server, which may be far away or not answer at all.
    if (!name.empty() && name.back() == '.')
        name.remove_suffix(1);
    constexpr std::string_view kLabel = "invalid";
    if (name.size() < kLabel.size())
        return false;
    const std::string_view last = name.substr(name.size() - kLabel.size());
    const bool matches = std::equal(last.begin(), last.end(), kLabel.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    // The character before the label decides: "my.invalid" has a dot there and matches,
    // "notinvalid" has a 't' and does not.
    return matches && (name.size() == kLabel.size() || name[name.size() - kLabel.size() - 1] == '.');
}

std::optional<uint32_t> HostResolver::ResolveNow(const std::string& name)
{
    if (IsReservedInvalid(name))
        return std::nullopt;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &results) != 0 || !results)
        return std::nullopt;
    std::optional<uint32_t> address;
    for (addrinfo* entry = results; entry && !address; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET)
            address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
    }
    freeaddrinfo(results);
    return address;
}
