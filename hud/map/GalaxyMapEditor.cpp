/*
 * Builds the editor's two pop-up menus as pairs of text and kind, and packs a chosen kind into the
 * record to be sent. All of it is worked out from the arguments, and MakeEdit stores the kind as
 * the record's action.
 */
#include "hud/map/GalaxyMapEditor.h"

#include "game/galaxy/ClientStarSystem.h"

namespace GalaxyMapEditor {

namespace {
constexpr int kBlackHole = 8;
}

std::vector<MenuEntry> SpaceMenu()
{
    return {{"Create Star", CreateStar}, {"Create Linked Star", CreateLinkedStar}};
}

std::vector<MenuEntry> StarMenu(const ClientStarSystem& star, const ClientStarSystem* selected)
{
    std::vector<MenuEntry> entries;
    // Compared by address, so both must be the same record; a copy would fall through to the link
    // test.
    if (selected == &star) {
        entries.push_back({"Link", Link});
        if (!star.GetLinks().empty())
            entries.push_back({"Un-Link", Unlink});
    } else if (selected && selected->FindLink(star.GetId()) >= 0) {
        entries.push_back({"Un-Link", Unlink});
    } else {
        entries.push_back({"Link", Link});
    }
    entries.push_back({star.IsProtectedSpace() ? "Remove U.N. Control" : "Make U.N. Space", ToggleUNSpace});
    if (star.GetStarType() == kBlackHole)
        entries.push_back({"Set Destination", SetDestination});
    entries.push_back({"Delete Star System", DeleteStar});
    return entries;
}

GalaxyEdit MakeEdit(int kind, int editorTarget, int selectedSystem, float popupX, float popupY)
{
    GalaxyEdit edit;
    edit.action = kind;
    // With target 12 and selection 5, system is 12 and targetSystem 5; with target -1, both are 5.
    edit.system = editorTarget >= 0 ? editorTarget : selectedSystem;
    edit.targetSystem = selectedSystem;
    edit.kind = 0;
    edit.size = 1.0f;
    edit.x = popupX;
    edit.y = popupY;
    edit.z = 0.0f;
    return edit;
}

}  // namespace GalaxyMapEditor
