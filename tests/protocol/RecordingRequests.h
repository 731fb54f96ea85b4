#pragma once

#include "engine/core/ServiceSlot.h"
#include "net/BuildPacket.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/roles/RequestClient.h"

#include <cstdint>
#include <string>
#include <vector>

// Recording stand-ins for the game connection and the client object as the request
// senders see them: the channel keeps every finished frame, the client what the
// senders kept with it.
namespace ProtocolTest {

class RecordingChannel : public RequestChannel {
public:
    bool Send(BuildPacket& packet) override
    {
        packet.Finish();
        frames.emplace_back(packet.Data(), packet.Data() + packet.Size());
        return true;
    }
    uint32_t NextViewRequestNumber() override { return ++viewRequests; }

    std::vector<std::vector<uint8_t>> frames;
    uint32_t viewRequests = 0;

private:
    Brisk::ScopedService<RequestChannel> installed_ {*this};
};

class RecordingRequestClient : public RequestClient {
public:
    void SetLeavePending(bool pending) override { leavePending = pending; }
    void SetLastFireTime(int64_t tickMs) override { lastFire = tickMs; }
    void SetLastCargoActionTime(int64_t unixSeconds) override { lastCargo = unixSeconds; }
    int64_t LastCargoActionTime() const override { return lastCargo; }
    bool CanInspectOtherPlayer(int32_t characterId) const override { return characterId != hiddenId; }
    bool SessionShipName(std::string& name) const override
    {
        name = shipName;
        return inSession;
    }

    bool leavePending = false;
    int64_t lastFire = -1;
    int64_t lastCargo = -1;
    int32_t hiddenId = 99;
    bool inSession = true;
    std::string shipName = "Kestrel";

private:
    Brisk::ScopedService<RequestClient> installed_ {*this};
};

}  // namespace ProtocolTest
