#pragma once

#include <bitset>
#include <cstdint>

// The keys a window has seen go down and not yet come up, by virtual-key number, so
// that the system's auto-repeat of a held key can be told from a new press (a held
// Ctrl+V pastes once). A window that loses the focus forgets what it saw, since the
// release then goes elsewhere. Numbers outside 0..255 are never held.
class KeyDownTable {
public:
    // Marks the key down; answers whether it already was.
    bool Press(int32_t key)
    {
        if (key < 0 || key >= kKeys)
            return false;
        const bool was = down_.test(static_cast<size_t>(key));
        down_.set(static_cast<size_t>(key));
        return was;
    }
    void Release(int32_t key)
    {
        if (key >= 0 && key < kKeys)
            down_.reset(static_cast<size_t>(key));
    }
    void Clear() { down_.reset(); }

private:
    static constexpr int32_t kKeys = 256;
    std::bitset<kKeys> down_;
};
