#pragma once

#include "engine/core/ServiceSlot.h"

// What the options record needs of the game connection: the e-mail alert switch is
// kept in step with the galaxy server (request type 88). The client object installs
// the implementation while it holds a game connection; while nothing is installed
// the change stays local and the call is logged as not handled.
class OptionFlagSender {
public:
    virtual ~OptionFlagSender() = default;
    virtual void SendOptionFlag(bool flag) = 0;
};
