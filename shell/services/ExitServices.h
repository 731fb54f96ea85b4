#pragma once

#include "client/SessionExit.h"
#include "engine/core/ServiceSlot.h"
#include "screens/player/LogOutSession.h"

class KVClient;

// The way out of the game: the log-out (with or without a reconnect) the dialogs ask
// for, and what the log-out screen asks before it: where the ship is parked and the
// chat log written. It installs itself as SessionExit and LogOutSession for its life.
// Outside the game world there is no place (every parking flag false) and no chat log
// to write (the write answers false).
class ExitServices : public SessionExit, public LogOutSession {
public:
    explicit ExitServices(KVClient& client);
    ExitServices(const ExitServices&) = delete;
    ExitServices& operator=(const ExitServices&) = delete;

    // SessionExit.
    void RequestLogOut(bool reconnect) override;

    // LogOutSession.
    ShipParking GetParking() const override;
    bool WriteChatLog() override;

private:
    KVClient& client_;

    Brisk::ScopedService<SessionExit> exitInstalled_;
    Brisk::ScopedService<LogOutSession> logOutInstalled_;
};
