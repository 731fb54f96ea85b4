/*
 * Holds the state behind a galaxy map: the selected system, its note and holdings, the custom flag
 * colours and what is shown or hidden. Changes to what is drawn set dirty_, and Render clears it
 * after which it copies the state into a scene for the renderer. The same class serves as the
 * radar map, which follows a selection but does not switch the note or ask the server about the
 * system. Answers to those requests come back through UpdateSystemData and SetAnnotation.
 */
#include "hud/map/GalaxyMap.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyFlagColors.h"
#include "hud/map/GalaxyMapEditor.h"
#include "hud/map/TypedCommandText.h"
#include "protocol/requests/ColonyRequests.h"

GalaxyMap::GalaxyMap(bool radarMap) : radar_(radarMap)
{
    // One entry per flag value, the same length as FlagColorCount; SetCustomColors restores that
    // whenever the list changes.
    hiddenRows_.assign(static_cast<size_t>(FlagColorCount()), false);
    // Only the full map offers itself as the service, so a radar map does not take its place.
    if (!radar_) {
        Brisk::ServiceSlot<GalaxyMapView>::Install(this);
        Brisk::ServiceSlot<GalaxyMapPanels>::Install(this);
    }
}

GalaxyMap::~GalaxyMap()
{
    // The last chance to save: a modified note would otherwise be lost with the map.
    if (!radar_)
        note_.SaveIfModified();
    Brisk::ServiceSlot<GalaxyMapPanels>::Remove(this);
    Brisk::ServiceSlot<GalaxyMapView>::Remove(this);
}

void GalaxyMap::SetSelectedSystem(int systemId)
{
    const bool changed = systemId != selected_;
    // Must be stored before RequestSelectedData, which reads it.
    selected_ = systemId;
    dirty_ = true;
    // A selection made elsewhere (a travel command, the player flying on from the shown
    // system, the system removed) is shown like a click's: the note follows it (a
    // modified note of the old system saved first) and the new system's information
    // and note are asked for.
    if (!changed || radar_)
        return;
    if (systemId < 0)
        note_.Show(-1);
    else
        RequestSelectedData();
}

void GalaxyMap::UpdateSystemData(int systemNumber, int personal, int corporate)
{
    // Counts are kept for the note's system as well as the selected one, but only an answer for
    // the selected system decides whether holdings are shown. A late answer for an earlier system
    // is dropped.
    if (systemNumber == note_.System() || systemNumber == selected_) {
        personal_ = personal;
        corporate_ = corporate;
    }
    if (systemNumber == selected_)
        holdingsShown_ = personal != 0 || corporate != 0;
}

void GalaxyMap::SetAnnotation(int systemNumber, const std::string& note)
{
    note_.OnAnswer(systemNumber, note);
}

// Colour 0 clears every mark; any other clears only the marks whose low byte equals it. This
// method sends no request itself, unlike MarkSystem.
void GalaxyMap::ClearSystemFlags(uint32_t color)
{
    ClientGalaxy* galaxy = GetClientGalaxy();
    // Without a galaxy the count is 0, so the loop never reaches the null pointer.
    const int count = galaxy ? galaxy->GetStarSystemCount(false) : 0;
    for (int id = 0; id < count; ++id) {
        ClientStarSystem* system = galaxy->GetStarSystem(id);
        if (system && (color == 0 || (system->GetMapMark() & 0xFF) == static_cast<int>(color & 0xFF)))
            system->SetMapMark(0);
    }
    dirty_ = true;
}

// Returns true when the click should set a course: a user's second click on the selected system,
// strictly between the two double-click limits. A click that selects a new system always returns
// false.
bool GalaxyMap::OnSystemClicked(const ClientStarSystem& system, bool fromUser, int nowMs)
{
    const int id = system.GetId();
    bool course = false;
    if (id == selected_) {
        // Time runs from the click that selected the system and is not restarted by further clicks
        // on it.
        const int since = nowMs - selectedAtMs_;
        course = fromUser && since > kDoubleClickMinMs && since < kDoubleClickMaxMs;
    } else {
        selectedAtMs_ = nowMs;
        selected_ = id;
        if (!radar_) {
            // The note moves to the new system before its text is requested, so the answer finds
            // it already there. Holdings go by the last counts received until UpdateSystemData
            // brings new ones.
            note_.Show(id);
            holdingsShown_ = personal_ >= 1 || corporate_ >= 1;
            ColonyRequests::SendSystemInfoRequest(static_cast<uint16_t>(id));
            ColonyRequests::SendSystemNoteRequest(static_cast<uint16_t>(id));
        }
    }
    dirty_ = true;
    return course;
}

void GalaxyMap::RequestSelectedData()
{
    if (radar_ || selected_ < 0)
        return;
    note_.Show(selected_);
    ColonyRequests::SendSystemInfoRequest(static_cast<uint16_t>(selected_));
    ColonyRequests::SendSystemNoteRequest(static_cast<uint16_t>(selected_));
}

void GalaxyMap::MarkSystem(ClientStarSystem* system, int color)
{
    if (!system)
        return;
    // Marking a system that carries flag 3 with colour 3 gives 0, and that 0 is sent to remove the
    // flag.
    const int flag = GalaxyFlagColors::NextFlag(system->GetMapMark() & 0xFF, color, FlagColorCount());
    system->SetMapMark(flag);
    ColonyRequests::SendSystemFlag(static_cast<uint32_t>(system->GetId()), static_cast<uint8_t>(flag));
    // Flags and the marking colour's row are switched back on, so that a new mark is not hidden by
    // an earlier filter.
    SetShowFlags(true);
    if (color >= 0 && static_cast<size_t>(color) < hiddenRows_.size())
        hiddenRows_[static_cast<size_t>(color)] = false;
    dirty_ = true;
}

int GalaxyMap::FlagColorCount() const
{
    return GalaxyFlagColors::Count(customColors_);
}

void GalaxyMap::SetCustomColors(std::vector<uint32_t> colors)
{
    if (colors.size() > GalaxyFlagColors::kMaxCustomColors)
        colors.resize(GalaxyFlagColors::kMaxCustomColors);
    // The list has to be in place before hiddenRows_ is sized from it. Three colours give 11
    // entries, all visible again, since an index may now mean another colour.
    customColors_ = std::move(colors);
    hiddenRows_.assign(static_cast<size_t>(FlagColorCount()), false);
    dirty_ = true;
}

void GalaxyMap::ToggleRowHidden(int color)
{
    // Row 0 switches the whole flag display, so its own entry is never set to hidden here.
    if (color == 0) {
        SetShowFlags(!showFlags_);
        return;
    }
    if (color > 0 && static_cast<size_t>(color) < hiddenRows_.size()) {
        hiddenRows_[static_cast<size_t>(color)] = !hiddenRows_[static_cast<size_t>(color)];
        dirty_ = true;
    }
}

bool GalaxyMap::IsRowHidden(int color) const
{
    // An index outside the list counts as visible.
    return color >= 0 && static_cast<size_t>(color) < hiddenRows_.size() && hiddenRows_[static_cast<size_t>(color)];
}

void GalaxyMap::SetShowFlags(bool on)
{
    showFlags_ = on;
    dirty_ = true;
}

void GalaxyMap::SetShowOwnColonies(bool on)
{
    showOwnColonies_ = on;
    dirty_ = true;
}

void GalaxyMap::SetShowCorpColonies(bool on)
{
    showCorpColonies_ = on;
    dirty_ = true;
}

// Counts come from the last Render, so marks changed since then are not included. A colour without
// a count gives 0.
int GalaxyMap::FlagCount(int color) const
{
    return color >= 0 && static_cast<size_t>(color) < flagCounts_.size() ? flagCounts_[static_cast<size_t>(color)] : 0;
}

// True means only that a galaxy was there and the edit was passed on, not that it was accepted.
bool GalaxyMap::SendEditorCommand(int kind, float popupX, float popupY)
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    if (!galaxy)
        return false;
    ::SendEditorCommand(*galaxy, GalaxyMapEditor::MakeEdit(kind, editorTarget_, selected_, popupX, popupY));
    return true;
}

// The name travels as a chat command, so without a chat sender nothing is sent and the result is
// false.
bool GalaxyMap::SendSystemName(int system, const std::string& typed)
{
    ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
    if (!chat) {
        Brisk::LogNotHandled("ChatLineSender", "SendChatLine");
        return false;
    }
    chat->SendChatLine(TypedCommandText::NameSystemCommand(system, typed));
    return true;
}

void GalaxyMap::Render(Brisk::Bitmap& bitmap, const GalaxyMapGeometry& view, const Brisk::Sprite* icons, int shownSystem,
                       std::vector<int> panelRoute, std::vector<int> autopilotRoute)
{
    dirty_ = false;
    ClientGalaxy* galaxy = GetClientGalaxy();
    // Returning here leaves the flag counts of the previous render in place.
    if (!galaxy)
        return;
    GalaxyMapScene scene;
    scene.radarMap = radar_;
    scene.shownSystem = shownSystem;
    scene.selectedSystem = selected_;
    scene.showFlags = showFlags_;
    scene.showOwnColonies = showOwnColonies_;
    scene.showCorpColonies = showCorpColonies_;
    scene.customColors = customColors_;
    scene.hiddenRows = hiddenRows_;
    scene.flagRows = FlagColorCount();
    scene.panelRoute = std::move(panelRoute);
    scene.autopilotRoute = std::move(autopilotRoute);
    // The renderer counts flags while drawing; keeping its result here is what FlagCount reads.
    flagCounts_ = GalaxyMapRenderer().Render(bitmap, *galaxy, view, icons, scene).flagCounts;
}
