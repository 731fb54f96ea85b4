#include "net/HostResolver.h"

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
    if (shared_->resolving.exchange(true))
        return false;
    std::thread([shared = shared_, name]() {
        std::optional<uint32_t> address = ResolveNow(name);
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (address)
                shared->address = address;
        }
        shared->resolving.exchange(false);
    }).detach();
    return true;
}

std::optional<uint32_t> HostResolver::Address() const
{
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->address;
}

std::optional<uint32_t> HostResolver::ResolveNow(const std::string& name)
{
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
