/*
 * Forwards requests to the attached connection's channel, read afresh at each call, and answers
 * false or 0 when none is attached.
 */
#include "shell/services/RequestSender.h"

#include "engine/core/ServiceSlot.h"

bool RequestSender::Send(BuildPacket& packet)
{
    if (!current_) {
        Brisk::LogNotHandled("RequestChannel", "Send");
        return false;
    }
    return current_->Send(packet);
}

uint32_t RequestSender::NextViewRequestNumber()
{
    if (!current_) {
        Brisk::LogNotHandled("RequestChannel", "NextViewRequestNumber");
        return 0;
    }
    return current_->NextViewRequestNumber();
}
