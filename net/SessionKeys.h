#pragma once

#include <cstdint>

// The scrambling state of one game session, kept by the client object because
// packets read it as they are built. All four values are clear until the log-in
// reply sets them and are cleared again when the game connection is dropped.
struct SessionKeys {
    // Masks the type of every outgoing message and scrambles its body.
    uint16_t sendKey = 0;
    bool sendScrambling = false;
    // Descrambles every incoming message.
    uint16_t receiveKey = 0;
    bool receiveScrambling = false;
};
