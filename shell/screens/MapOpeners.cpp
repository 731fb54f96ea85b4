// The galaxy's screens: the galaxy map and the galaxy information screen.
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "hud/GameHud.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "screens/galaxy/GalaxyInfoWnd.h"
#include "screens/guide/TutorialManager.h"
#include "screens/player/ColorPickerWnd.h"
#include "shell/services/ClientGameServices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/ClientGuide.h"
#include "shell/session/GalaxyEditSwitch.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionModes.h"

#include <memory>
#include <string>

namespace {

// The quick-buttons bar's map button shows whether the galaxy map is open; the HUD and
// its bar may be gone (or not built yet), and then there is nothing to light.
void LightGalaxyMapButton(const GameHud* hud, bool lit)
{
    // A null hud skips the lookup, so callers can pass client.Hud() unchecked.
    if (QuickButtonsInfoBar* bar = hud ? hud->GetQuickButtons() : nullptr)
        bar->SetGalaxyMapLit(lit);
}

}  // namespace

void AddMapOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    // The openers run long after this function returns. They copy the context but refer to the
    // client itself, which must therefore outlive them.
    KVClient& client = context.client;
    host.AddOpener(ScreenKind::GalaxyMap, Needs::Session, [context, &client](const ScreenHistoryEntry& entry, bool push) {
        // The tutorial is told before the window is built, so it hears of the opening even if Show
        // then answers null.
        if (TutorialManager* tutorial = client.Guide().Tutorial())
            tutorial->OnGalaxyMapOpened();
        GalaxyWndSetup setup;
        ArenaView* arena = client.World().Arena();
        // The arena's modes hold the zoom level; without an arena the map starts at its own
        // default.
        setup.zoomLevel = arena ? arena->Modes().GetGalaxyMapZoom(false) : GalaxyWnd::kDefaultZoomLevel;
        setup.session = &context.session.view;
        setup.commands = &context.session.commands;
        setup.options = client.Options();
        // Without a player character the setup keeps the custom colours it was constructed with.
        if (const ClientCharacter* player = client.GameServices().GetPlayerCharacter())
            setup.customColors = player->GetCustomFlagColors();
        setup.saveOptions = [&client] { client.Options()->Store(); };
        setup.addChatLine = [&client](const std::string& text) { client.AddChatLine(text); };
        // The editing state is asked for through callbacks, so a change made while the map is open
        // is seen at the next call.
        setup.mayEditGalaxy = [&client] { return client.GalaxyEdit().MayEditGalaxy(); };
        setup.isEditingGalaxy = [&client] { return client.GalaxyEdit().IsGalaxyEditing(); };
        setup.setEditingGalaxy = [&client](bool on) { client.GalaxyEdit().SetGalaxyEditMode(on); };
        setup.makeColorPicker = [&client](int32_t x, int32_t y, int32_t start, const std::string& hint) -> std::unique_ptr<Wnd> {
            auto picker = std::make_unique<ColorPickerWnd>(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor,
                                                           ColorPickerLayout::Standard(x, y), &client.GameServices().Player());
            // A negative start means no colour is preset. Otherwise the top byte is filled in:
            // 0x336699 becomes 0xFF336699, and 0 is a valid start that gives 0xFF000000.
            if (start >= 0)
                picker->SetPackedColor(0xFF000000u | static_cast<uint32_t>(start));
            picker->SetHintText(hint);
            return picker;
        };
        // The HUD is looked up when the map lets go of the button, not now, because it may have
        // been replaced or dropped by then.
        setup.releaseMapButton = [&client] { LightGalaxyMapButton(client.Hud(), false); };
        Wnd* map = context.Show(std::make_unique<GalaxyWnd>(std::move(setup)), entry, push);
        // Lit only for a map that was really shown, and after Show, so that if an earlier map's
        // release runs during Show the button still ends up lit.
        if (map)
            LightGalaxyMapButton(client.Hud(), true);
        return map;
    });
    // The host itself serves as the window's commands, so it is captured by reference. The galaxy
    // settings are fetched afresh at each opening.
    host.AddOpener(ScreenKind::GalaxyInfo, Needs::Session, [context, &host](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<GalaxyInfoWnd>(GalaxyInfoWndSetup {.settings = Brisk::ServiceSlot<GalaxySettings>::Get(),
                                                                                .chat = context.chat,
                                                                                .commands = host}),
                            entry, push);
    });
}
