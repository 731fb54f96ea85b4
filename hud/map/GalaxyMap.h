#pragma once

#include "game/galaxy/GalaxyMapView.h"
#include "hud/map/GalaxyMapRenderer.h"
#include "hud/map/SystemNote.h"
#include "protocol/roles/GalaxyMapPanels.h"

#include <cstdint>
#include <string>
#include <vector>

class ClientGalaxy;
class ClientStarSystem;

// The galaxy map's state behind its window: the selected system and when it was
// selected, the redraw flag, the flag colours and switches, the selected system's
// colony counts and note, and the editor target. It answers the galaxy model
// (`GalaxyMapView`) and the galaxy handlers (`GalaxyMapPanels`) and sends the map's
// requests: the system's information and note when the selection changes, flags,
// notes and the editor's commands. Installed as both roles for its life.
//
// It works on the galaxy installed at each call (`GetClientGalaxy`); without one,
// clicks and marks do nothing. Requests without a connection are logged as not
// handled by the request layer.
class GalaxyMap final : public GalaxyMapView, public GalaxyMapPanels {
public:
    // A click on the selected system counts again (sets the course) between these.
    static constexpr int kDoubleClickMinMs = 40;
    static constexpr int kDoubleClickMaxMs = 500;

    explicit GalaxyMap(bool radarMap = false);
    ~GalaxyMap() override;
    GalaxyMap(const GalaxyMap&) = delete;
    GalaxyMap& operator=(const GalaxyMap&) = delete;

    // GalaxyMapView
    int SelectedSystem() const override { return selected_; }
    void SetSelectedSystem(int systemId) override;
    void MarkDirty() override { dirty_ = true; }

    // GalaxyMapPanels
    void UpdateSystemData(int systemNumber, int personal, int corporate) override;
    void SetAnnotation(int systemNumber, const std::string& note) override;
    void ClearSystemFlags(uint32_t color) override;

    bool IsDirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

    // A click on a system at `nowMs`: true when it sets the course there (a second
    // click on the selected system within the double-click window, from the user).
    // A new selection on the full map asks for the system's information and note.
    bool OnSystemClicked(const ClientStarSystem& system, bool fromUser, int nowMs);
    // The full map has opened: the selected system's information and note are asked
    // for, as a new selection asks for them. Nothing without a selection.
    void RequestSelectedData();

    // Flags.
    void MarkSystem(ClientStarSystem* system, int color);
    int FlagColorCount() const;
    int SelectedFlagColor() const { return selectedFlagColor_; }
    void SetSelectedFlagColor(int color) { selectedFlagColor_ = color; }
    void SetCustomColors(std::vector<uint32_t> colors);
    const std::vector<uint32_t>& CustomColors() const { return customColors_; }
    void ToggleRowHidden(int color);
    bool IsRowHidden(int color) const;
    void SetShowFlags(bool on);
    void SetShowOwnColonies(bool on);
    void SetShowCorpColonies(bool on);
    bool ShowFlags() const { return showFlags_; }
    bool ShowOwnColonies() const { return showOwnColonies_; }
    bool ShowCorpColonies() const { return showCorpColonies_; }
    // How many systems carried each colour at the last render.
    int FlagCount(int color) const;

    // The selected system's panel data.
    int PersonalColonies() const { return personal_; }
    int CorporateColonies() const { return corporate_; }
    bool HoldingsButtonShown() const { return holdingsShown_; }
    SystemNote& Note() { return note_; }

    // The moderator's editor: the star under the press or right click (-1 none), and
    // the commands of the map's menus at the right-click point.
    void SetEditorTarget(int system) { editorTarget_ = system; }
    int EditorTarget() const { return editorTarget_; }
    bool SendEditorCommand(int kind, float popupX, float popupY);
    // Enter in the system panel's name field while editing: the rename command.
    static bool SendSystemName(int system, const std::string& typed);

    // Renders the chart with the map's state; the flag counts are kept.
    void Render(Brisk::Bitmap& bitmap, const GalaxyMapGeometry& view, const Brisk::Sprite* icons, int shownSystem,
                std::vector<int> panelRoute, std::vector<int> autopilotRoute);

private:
    bool radar_;
    int selected_ = -1;
    int selectedAtMs_ = 0;
    bool dirty_ = true;
    int personal_ = 0;
    int corporate_ = 0;
    bool holdingsShown_ = false;
    SystemNote note_;
    std::vector<uint32_t> customColors_;
    std::vector<bool> hiddenRows_;
    std::vector<int> flagCounts_;
    int selectedFlagColor_ = 0;
    bool showFlags_ = true;
    bool showOwnColonies_ = true;
    bool showCorpColonies_ = false;
    int editorTarget_ = -1;
};
