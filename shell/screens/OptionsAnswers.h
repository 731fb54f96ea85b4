#pragma once

#include "client/settings/OptionFlagSender.h"
#include "engine/core/ServiceSlot.h"

class OptionsWnd;
class ScreenHost;

// The options record's e-mail alert switch, handed to the open options screen the
// host knows, which sends it to the galaxy. Installed by the client for its life; with
// no options screen open the switch is logged as not handled and stays a local one.
class OptionsAnswers final : public OptionFlagSender {
public:
    explicit OptionsAnswers(const ScreenHost& host);
    OptionsAnswers(const OptionsAnswers&) = delete;
    OptionsAnswers& operator=(const OptionsAnswers&) = delete;

    void SendOptionFlag(bool flag) override;

private:
    const ScreenHost& host_;
    Brisk::ScopedService<OptionFlagSender> installed_ {*this};
};
