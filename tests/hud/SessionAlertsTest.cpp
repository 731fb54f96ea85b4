// The session's alerts as the HUD shows them: a trade offer's Comm alert blinks the
// quick buttons' Comm button twice a second in the drawn HUD and sounds once, until it
// is switched off; a docked screen takes the radar's tab away with the radar.
#include "hud/HudBarStates.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "tests/game/RecordingWorld.h"
#include "tests/hud/SessionHudFixture.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace FileSessionAlertsTest {
namespace {

class SessionAlertsTest : public HudTest::SessionHudFixture {
protected:
    // The colour at the Comm button's middle in the HUD drawn now.
    uint32_t CommPixel()
    {
        const ButtonWnd& comm = *hud_->GetQuickButtons()->GetButton(QuickButtonsInfoBar::kComm);
        back_.FillAll(kBlack);
        session_->GetHudDrawList().Update(0.0);
        session_->DrawHud();
        return back_.Pixel(comm.GetX() + comm.GetWidth() / 2, comm.GetY() + comm.GetHeight() / 2);
    }
    // The colours the Comm button shows over two seconds, drawn every quarter second.
    std::set<uint32_t> CommColoursOverTwoSeconds()
    {
        std::set<uint32_t> seen;
        for (int i = 0; i < 8; ++i) {
            clock_.Advance(250);
            seen.insert(CommPixel());
        }
        return seen;
    }

    GameTest::RecordingSounds sounds_;
};

TEST_F(SessionAlertsTest, ATradeOffersAlertBlinksTheCommButtonAndSoundsOnce)
{
    hud_->Bars().SetOpen(HudBarStates::kQuickButtons, true);
    ASSERT_NE(hud_->GetQuickButtons(), nullptr);
    EXPECT_EQ(CommColoursOverTwoSeconds().size(), 1u) << "no alert, no blink";

    session_->Step().SetCommAlert(true);
    session_->Step().SetCommAlert(true);
    EXPECT_EQ(sounds_.played, (std::vector<std::pair<int, int>>{{37, 175}})) << "once, as it starts";
    EXPECT_EQ(CommColoursOverTwoSeconds().size(), 2u) << "the Comm button blinks";
    const ButtonWnd& comm = *hud_->GetQuickButtons()->GetButton(QuickButtonsInfoBar::kComm);
    EXPECT_TRUE(comm.IsBlinking());

    session_->Step().SetCommAlert(false);
    EXPECT_EQ(CommColoursOverTwoSeconds().size(), 1u) << "answered, it rests";
    EXPECT_EQ(sounds_.played.size(), 1u);
}

TEST_F(SessionAlertsTest, TheRadarsTabGoesWithTheRadarWhileADockedScreenIsUp)
{
    const auto tabShown = [this] {
        for (Brisk::DrawListElement* element : session_->GetHudDrawList().Elements())
            if (auto* toggle = dynamic_cast<RadarToggleInfoBar*>(element))
                return !toggle->IsHidden() && !toggle->GetTab()->IsHidden();
        return false;
    };
    ASSERT_TRUE(tabShown());
    session_->Place().SetDockedScreenUp(true);
    hud_->SetDockedScreen(true);
    EXPECT_FALSE(tabShown());
    session_->Place().SetDockedScreenUp(false);
    hud_->SetDockedScreen(false);
    EXPECT_TRUE(tabShown());
}

}  // namespace
}  // namespace FileSessionAlertsTest
