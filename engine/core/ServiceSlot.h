#pragma once

namespace Brisk {

// Records in "debug.log" that a call went to a service that is not installed (no
// session, no sound manager yet), so it did nothing.
void LogNotHandled(const char* role, const char* call);

// The one way a lower layer reaches a higher one. The lower layer declares a small role
// interface in its own terms (what the draw list needs of "the client", say); the
// composition root installs the object that implements it, and callers ask the slot.
// While nothing is installed `Get` answers null, and each role interface states what
// its callers do then (draw unscaled, stay silent, log the call as not handled); a
// caller never pretends that a missing service answered. One slot per interface type,
// shared by the whole program. Main thread only.
template <typename Role>
class ServiceSlot {
public:
    static Role* Get() { return installed_; }
    // Installing null removes the service.
    static void Install(Role* service) { installed_ = service; }
    // Removes `service` if it is the one installed; an object calls this as it dies,
    // so a later installation by someone else is left alone.
    static void Remove(const Role* service)
    {
        if (installed_ == service)
            installed_ = nullptr;
    }

private:
    static inline Role* installed_ = nullptr;
};

// Installs a service for the life of a scope and puts back whatever was installed
// before: the composition root's owned objects and every test use it.
template <typename Role>
class ScopedService {
public:
    explicit ScopedService(Role& service)
        : previous_(ServiceSlot<Role>::Get())
    {
        ServiceSlot<Role>::Install(&service);
    }
    ~ScopedService() { ServiceSlot<Role>::Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Role* previous_;
};

}  // namespace Brisk
