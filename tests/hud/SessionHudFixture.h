#pragma once

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "protocol/roles/ShipClient.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"
#include "ui/text/RichTextSprite.h"

#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace HudTest {

// A real in-space session with its heads-up display built beside it as the client
// builds them, in a real window under SDL's dummy driver: what the session says ends
// in the HUD's own widgets (the status line above all). The ship record is the
// client's, of a Merchant Cruiser; the session's game connection is up.
class SessionHudFixture : public HudPanelFixture {
protected:
    void SetUp() override
    {
        HudPanelFixture::SetUp();
        ships_.record.SetModel(1);
        ships_.record.SetModeLevel(3.0f);
        session_->Step().SetGameConnected(true);
        BuildHud();
    }
    void TearDown() override
    {
        hud_.reset();
        session_.reset();
        HudPanelFixture::TearDown();
    }
    // The HUD as the client builds it; the setup's sources and hooks may be given.
    void BuildHud(GameHudSetup setup = {})
    {
        hud_.reset();
        setup.hudList = &session_->GetHudDrawList();
        setup.screens = &manager_;
        setup.options = &options_;
        setup.characterName = "Bob";
        setup.session = &sessionAccess_.view;
        setup.commands = &sessionAccess_.commands;
        if (!setup.statusSources.playerCloaked)
            setup.statusSources.playerCloaked = [this] { return session_->Flight().IsPlayerCloaked(); };
        if (!setup.statusSources.closeToPlanet)
            setup.statusSources.closeToPlanet = [this] { return session_->Flight().IsCloseToPlanet(); };
        hud_ = std::make_unique<GameHud>(setup);
        hud_->Build();
    }
    StatusBar& Status() const { return *hud_->GetStatusBar(); }
    // What the status line shows now ("" while hidden in a blink or cleared).
    std::string StatusText() const { return Status().IsMessageShown() ? Status().GetMessage() : std::string(); }
    // The mode labels' texts, the lowest kind first.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> texts;
        for (const auto& [kind, indicator] : Status().Indicators())
            texts.push_back(indicator.Label().GetText());
        return texts;
    }
    // Ticks the HUD's list as the frame does (the status line's timers run).
    void Run(double seconds)
    {
        for (int i = 0; i < int(seconds * 10.0 + 0.5); ++i)
            session_->GetHudDrawList().Update(0.1);
    }

    ClientOptions options_;
    SessionTimers timers_;
    UiTest::ManualUiClock clock_;
    std::vector<MovementReport> outbox_;
    KvTest::ShipRecordOnly ships_;
    Brisk::ScopedService<ShipClient> shipsInstalled_{ships_};
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> clientInstalled_{client_};
    std::unique_ptr<ArenaView> session_ = std::make_unique<ArenaView>(
        Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.options = &options_,
                                                                .controlOutbox = &outbox_,
                                                                .timers = &timers_,
                                                                .pointer = &manager_,
                                                                .keys = &keys_,
                                                                .popups = &manager_});
    ArenaSessionAccess sessionAccess_{[this] { return session_.get(); }};
    std::unique_ptr<GameHud> hud_;
};

}  // namespace HudTest
