#include "client/settings/ClientOptions.h"
#include "hud/GameHud.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "hud/panels/TextInfoBar.h"
#include "space/arena/ArenaView.h"
#include "tests/hud/HudPanelFixture.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace FileHudPanelPartsTest {
namespace {

// The HUD built beside a session as the client builds it: its instruments are parts
// of it, in its draw list, and their side bars answer the HUD's bar states.
class HudPanelPartsTest : public HudTest::HudPanelFixture {
protected:
    GameHud& Make()
    {
        GameHudSetup setup;
        setup.hudList = &manager_.List();
        setup.options = &options_;
        setup.characterName = "Bob";
        setup.toggleScreen = [this](int32_t kind) { toggled_.push_back(kind); };
        setup.session = session_.get();
        hud_ = std::make_unique<GameHud>(setup);
        hud_->Build();
        return *hud_;
    }
    template <typename Panel>
    std::vector<Panel*> Find()
    {
        std::vector<Panel*> found;
        for (Brisk::DrawListElement* element : manager_.List().Elements())
            if (auto* panel = dynamic_cast<Panel*>(element))
                found.push_back(panel);
        return found;
    }

    ClientOptions options_;
    SessionTimers timers_;
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_ {client_};
    std::unique_ptr<ArenaView> session_ =
        std::make_unique<ArenaView>(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {.timers = &timers_});
    std::unique_ptr<GameHud> hud_;
    std::vector<int32_t> toggled_;
};

TEST_F(HudPanelPartsTest, InstrumentsArePartsOfTheHud)
{
    GameHud& hud = Make();
    EXPECT_EQ(Find<TextInfoBar>().size(), 4u);
    ASSERT_EQ(Find<CargoInfoBar>().size(), 1u);
    ASSERT_EQ(Find<QuickButtonsInfoBar>().size(), 1u);
    EXPECT_EQ(Find<MenuWnd>().size(), 1u);
    EXPECT_EQ(Find<EnergyBar>().size(), 1u);
    ASSERT_EQ(Find<Radar>().size(), 1u);
    ASSERT_EQ(Find<RadarToggleInfoBar>().size(), 1u);

    // The HUD's bar states open and close the side bars.
    CargoInfoBar* cargo = Find<CargoInfoBar>()[0];
    EXPECT_TRUE(hud.Bars().IsOpen(HudBarStates::kCargo));
    hud.Bars().SetOpen(HudBarStates::kCargo, false);
    EXPECT_FALSE(cargo->IsOpen());
    EXPECT_FALSE(hud.Bars().IsOpen(HudBarStates::kCargo));
    hud.Bars().SetOpen(HudBarStates::kCargo, true);
    EXPECT_TRUE(cargo->IsOpen());

    // The galaxy-map quick button opens the map through the window commands.
    QuickButtonsInfoBar* quick = Find<QuickButtonsInfoBar>()[0];
    ButtonWnd* map = quick->GetButton(QuickButtonsInfoBar::kGalaxyMap);
    Click(map->GetX() + 10, map->GetY() + 10);
    EXPECT_EQ(toggled_, (std::vector<int32_t> {16}));

    // The radar's tab hides the radar.
    Find<RadarToggleInfoBar>()[0]->Toggle();
    EXPECT_TRUE(Find<Radar>()[0]->IsCollapsed());
}

}  // namespace
}  // namespace FileHudPanelPartsTest
