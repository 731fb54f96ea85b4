/*
 * Sets up the surroundings a HUD panel needs to be built, driven and drawn in a test, and compares
 * what it paints with stored pictures. Building the services points the engine's global back
 * surface and blit bounds at a private buffer; tearing them down empties the draw list and puts
 * the earlier surface back. In between, a test adds panels, draws the whole list and checks a
 * rectangle of the buffer. The panels either join the window manager of a real test window, so
 * that input reaches them, or a manager created here.
 */
#pragma once

#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/GoldenPng.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HudTest {

// What every HUD panel test needs besides a window: the toolkit's services, a
// recording request channel, the panels' skins as plain frames of known colours, a
// window manager over a draw list and a 1024 x 768 back buffer the list paints into.
class HudPanelServices {
public:
    // Over the given manager, or a manager of its own.
    explicit HudPanelServices(UiTest::TestWndManager* manager) : panels_(manager)
    {
        // A null manager means there is no window: one is made in place and lives as long as this
        // object. From here on panels_ is never null, which the other methods rely on.
        if (!panels_)
            panels_ = &ownManager_.emplace(1024, 768);
        Brisk::SetBackSurface(&back_);
        Brisk::SetBlitBounds(1024, 768);
    }
    ~HudPanelServices()
    {
        // The panels go first, while the manager, the services and the back buffer they were built
        // over still exist.
        panels_->List().DeleteAll();
        // The global pointer must leave back_ before that member is destroyed, or later drawing
        // would reach a dead surface.
        Brisk::SetBackSurface(saved_);
        Brisk::SetBlitBounds(0, 0);
    }

    // Adds a panel to the draw list as its owner does, then attaches its parts.
    template <typename Panel>
    Panel* Add(Panel* panel)
    {
        // The list holds the panel from here on and the destructor's DeleteAll clears it away, so
        // the caller must not delete the returned pointer.
        panels_->List().Add(panel, false);
        panel->OnAttached();
        return panel;
    }
    // Everything in the list drawn afresh over black.
    void DrawAll()
    {
        back_.FillAll(kBlack);
        // A step of 0.0 lets the panels update without moving their clocks on, so the picture
        // doesn't depend on timing.
        panels_->List().Update(0.0);
        // The buffer was just wiped, so a panel that thinks itself unchanged must be painted again
        // too.
        panels_->List().InvalidateAll();
        panels_->List().Draw();
    }
    KvTest::ScreenPixels Pixels(const Brisk::Rect& rect) const
    {
        // The copy is exactly as large as the rectangle, so golden pictures hold one panel's area
        // and not the whole screen.
        Platform::Surface part(rect.Width(), rect.Height());
        part.Blit(0, 0, back_, Platform::PixelRect{rect.left, rect.top, rect.Width(), rect.Height()}, false);
        return KvTest::SurfacePixels(part);
    }
    void ExpectGolden(const Brisk::Rect& rect, const std::string& name)
    {
        const KvTest::GoldenCheck check = KvTest::CompareWithGoldenPng(Pixels(rect), "tests/hud/golden/" + name);
        // A picture that was only just written has nothing to be compared with, so the test counts
        // as skipped, not passed. The skip returns from this helper only; the calling test's body
        // runs on.
        if (check.outcome == KvTest::GoldenCheck::Written)
            GTEST_SKIP() << check.message;
        EXPECT_EQ(check.outcome, KvTest::GoldenCheck::Matches) << check.message;
    }

    static constexpr uint32_t kBlack = 0xFF000000;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::HeldUiKeys keys_;
    // Frames pile up during a test, so note their count before an action and compare it
    // afterwards.
    ProtocolTest::RecordingChannel channel_;
    // Tests depend on these sizes: menu clicks step 224 across and 24 down, so item 2 of menu 1 is
    // clicked at x 274, y 84. Labels that could be mistaken for one another differ slightly in
    // colour, which makes a swapped one show in the pixels.
    UiTest::SkinRegistry skins_ {{
        {"EnergyBarCap", 1, 140, 18, 0, 0, 0xFF6A6A6Au},
        {"EnergyBarRight", 2, 287, 16, 0, 0, 0xFF20C020u},
        {"EnergyBarLeft", 2, 287, 16, 0, 0, 0xFF2060E0u},
        {"WarpFuelBarLeft", 2, 150, 12, 0, 0, 0xFFA08020u},
        {"WarpFuelBarRight", 2, 150, 12, 0, 0, 0xFFA08020u},
        {"LeftButtonPurple", 4, 32, 32, 0, 0, 0xFF602080u},
        {"RightButtonPurple", 4, 32, 32, 0, 0, 0xFF602080u},
        {"InfoBarBack300", 1, 300, 32, 0, 0, 0xFF303040u},
        {"QuickButton", 4, 36, 36, 0, 0, 0xFF304050u},
        {"QuickButtonLabelGoTo", 1, 20, 20, 0, 0, 0xFF00FF10u},
        {"QuickButtonLabelAnchor", 1, 20, 20, 0, 0, 0xFF00FF20u},
        {"QuickButtonLabelEnter", 1, 20, 20, 0, 0, 0xFF00FF30u},
        {"QuickButtonLabelGalMap", 1, 20, 20, 0, 0, 0xFF00FF40u},
        {"QuickButtonLabelPersonal", 1, 20, 20, 0, 0, 0xFF00FF50u},
        {"QuickButtonLabelComm", 4, 36, 36, 0, 0, 0xFF00FF60u},
        {"CargoInfoBarNew", 3, 38, 49, 0, 0, 0xFF404050u},
        {"Pickups", 8, 28, 28, 0, 0, 0xFF8000A0u},
        {"ColonistIcon", 1, 28, 28, 0, 0, 0xFFA0A000u},
        {"CargoIcon", 1, 56, 56, 0, 0, 0xFF00A0A0u},
        {"PulldownMenuTitleGame", 2, 224, 24, 0, 0, 0xFF203050u},
        {"PulldownMenuTitleComputer", 2, 224, 24, 0, 0, 0xFF203050u},
        {"PulldownMenuTitleOrders", 2, 224, 24, 0, 0, 0xFF203050u},
        {"PulldownMenuItem", 2, 224, 24, 0, 0, 0xFF102040u},
        {"UseIcons", 13, 64, 64, 0, 0, 0xFF405060u},
        {"HardwareHUDhoriz", 1, 67, 4, 0, 0, 0xFF808080u},
        {"HardwareHUDvert", 1, 3, 580, 0, 0, 0xFF909090u},
        {"RadarButton", 4, 24, 24, 0, 0, 0xFF304060u},
        {"RadarLabelRadar", 1, 16, 16, 0, 0, 0xFF00C000u},
        {"RadarLabelGalMap", 1, 16, 16, 0, 0, 0xFF00C010u},
        {"RadarLabelPortrait", 1, 16, 16, 0, 0, 0xFF00C020u},
        {"RadarLabelUndecided", 1, 16, 16, 0, 0, 0xFF00C030u},
        {"RadarBorderTop", 1, 258, 3, 0, 0, 0xFF5060A0u},
        {"RadarBorderBottom", 1, 258, 4, 0, 0, 0xFF5060A0u},
        {"RadarBorderLeft", 1, 4, 300, 0, 0, 0xFF5060A0u},
        {"RadarBorderRight", 1, 4, 300, 0, 0, 0xFF5060A0u},
        {"InterfaceIcons", 6, 12, 12, 0, 0, 0xFFF0F000u},
        {"BluePlasma384", 1, 64, 64, 0, 0, 0xFF101830u},
        {"BlueScrollBarInteriorVert", 1, 16, 16, 0, 0, 0xFF202040u},
        {"BlueScrollBarThumbVert", 1, 16, 16, 0, 0, 0xFF404080u},
        {"BlueUpArrowButton32", 4, 16, 16, 0, 0, 0xFF303060u},
        {"BlueDownArrowButton32", 4, 16, 16, 0, 0, 0xFF303060u},
        {"Portrait0003", 6, 250, 300, 0, 0, 0xFF203040u},
    }};
    Platform::Surface back_ {1024, 768};
    // Read while the members are initialised, before the constructor's body replaces the surface.
    Platform::Surface* saved_ = Brisk::GetBackSurface();

private:
    std::optional<UiTest::TestWndManager> ownManager_;

protected:
    UiTest::TestWndManager* panels_;
};

// The HUD's panels in a real window under SDL's dummy driver: input goes through the
// window's events to the test manager's windows.
class HudPanelFixture : public UiTest::WindowFixture, public HudPanelServices {
protected:
    // WindowFixture must stay the first base: its manager is then built before the services take
    // its address and outlives their destructor, which still uses it.
    HudPanelFixture() : WindowFixture(1024, 768), HudPanelServices(&manager_) {}
};

}  // namespace HudTest
