// The moderator's edits in the in-space view: the body or belt a press picks, its drag
// shown at once and its new place sent on release, the right-click menus, the chosen
// entries and the two mass sliders. Every edit goes to the server as a chat-line
// command (the galaxy model formats it); the server decides whether it is made.
#include "space/arena/GalaxyEditor.h"
#include "space/arena/ViewCamera.h"

#include "space/arena/ArenaInput.h"
#include "space/arena/ArenaView.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GalaxyEditorCommand.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaEditorMenus.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "ui/PopupMenus.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kGalaxyEditorStarType = 0;
constexpr int32_t kGalaxyEditorPlanetType = 1;
constexpr int32_t kGalaxyEditorTunnelType = 3;
constexpr int32_t kPortType = 4;
constexpr int32_t kBeltType = 16;
// The port's key: planet slot 10, no moon.
constexpr int kPortPlanetSlot = 10;
// Also the highest id EditorMenuCommand accepts. It comes from the menu side or from
// EditorSliderChanged when the slider is released.
constexpr int kCloseSlider = 57;

// Keeps the items' order and carries each id along, since the id is what EditorMenuCommand later
// acts on.
std::vector<PopupMenuItem> Rows(const std::vector<ArenaEditorMenus::Item>& items)
{
    std::vector<PopupMenuItem> rows;
    rows.reserve(items.size());
    for (const ArenaEditorMenus::Item& item : items)
        rows.push_back({item.text, item.id});
    return rows;
}

}  // namespace

// Both picks are cleared first, so a press on empty space leaves nothing for a drag to move. At
// most one of the two is set afterwards. An object of another kind still returns true, but with
// neither set a drag or release does nothing.
bool GalaxyEditor::EditorPickObject(float x, float y, float pickFactor)
{
    record_.bodyKey = -1;
    record_.beltObject = -1;
    GObj* picked = input_.PickObjectAt(x, y, pickFactor, false);
    if (picked == nullptr)
        return false;
    input_.NoteClickedObject(picked->GetId());
    if (picked->State().objectType == kGalaxyEditorPlanetType) {
        if (const auto* planet = dynamic_cast<const GPlanet*>(picked))
            record_.bodyKey = PackOrbitSlot(planet->GetPlanetIndex(), planet->GetMoonIndex());
    } else if (picked->State().objectType == kPortType) {
        record_.bodyKey = PackOrbitSlot(kPortPlanetSlot, -1);
    } else if (picked->Is(ObjectKind::AsteroidBelt)) {
        // The belt is found again by its object id, which stays while the system is shown.
        record_.beltObject = picked->GetId();
    }
    return true;
}

// Turns a drag in screen pixels into world units for EditorMoveSelection: at a zoom of 2, ten
// pixels are five units.
void GalaxyEditor::EditorDragSelection(int32_t dx, int32_t dy, int32_t screenX, int32_t screenY)
{
    const float zoom = view_.GetZoom();
    // Written as a negation so that a NaN zoom is refused along with zero and negative ones,
    // before the divisions below.
    if (!(zoom > 0.0f))
        return;
    const Brisk::Vector2 world = view_.Camera().ScreenToWorld(screenX, screenY);
    EditorMoveSelection(static_cast<float>(dx) / zoom, static_cast<float>(dy) / zoom, world.x, world.y);
}

// Applies one drag step to the client's own model and sends nothing; EditorReleaseDrag later reads
// the moved place back from it. A picked belt is handled before any body key.
bool GalaxyEditor::EditorMoveSelection(float dx, float dy, float x, float y)
{
    if (!editMode_ || place_.ShownStarSystem() == nullptr || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    if (record_.beltObject >= 0) {
        auto* belt = dynamic_cast<GAsteroidBelt*>(world_.FindObjectById(record_.beltObject, false, false));
        if (belt == nullptr)
            return false;
        // A belt is resized, not moved: its radius becomes the distance from its position to the
        // dragged point. With the belt at (0, 0), a point at (30, 40) and no further step, that is
        // 50. The point itself was not checked above, so the result is checked for being finite.
        const float radius = std::hypot(x + dx - belt->GetX(), y + dy - belt->GetY());
        if (!std::isfinite(radius))
            return false;
        belt->SetRadiusAlongChain(radius);
        return true;
    }
    if (record_.bodyKey < 0)
        return false;
    // The port shares the key scheme with the planets but is a separate object of the star system,
    // so its slot has to be caught before the lookup by key.
    if (OrbitSlotPlanet(record_.bodyKey) == kPortPlanetSlot) {
        ClientWharfhold* port = place_.ShownStarSystem()->GetWharfhold();
        if (port == nullptr)
            return false;
        port->SetX(port->GetX() + dx);
        port->SetY(port->GetY() + dy);
        port->SyncPosition();
        return true;
    }
    ClientPlanet* body = place_.ShownStarSystem()->GetBodyByKey(record_.bodyKey);
    if (body == nullptr)
        return false;
    // Bodies move by the step, not to the point under the cursor, so one grabbed off its centre
    // does not jump.
    body->MoveBy(dx, dy, true);
    return true;
}

bool GalaxyEditor::EditorReleaseDrag()
{
    if (record_.beltObject >= 0) {
        // A belt's new width has no command: it changes only this view.
        record_ = EditorRecord{.toolValue = record_.toolValue};
        return false;
    }
    if (record_.bodyKey < 0 || place_.ShownStarSystem() == nullptr)
        return false;
    // The place is taken from the model the drag has been moving, then put in the record, where
    // SendEditorCommand finds it. That call also clears the pick, so the next drag needs a new
    // press.
    float x = 0.0f, y = 0.0f;
    if (OrbitSlotPlanet(record_.bodyKey) == kPortPlanetSlot) {
        const ClientWharfhold* port = place_.ShownStarSystem()->GetWharfhold();
        if (port == nullptr)
            return false;
        x = port->GetX();
        y = port->GetY();
    } else {
        const ClientPlanet* body = place_.ShownStarSystem()->GetBodyByKey(record_.bodyKey);
        if (body == nullptr)
            return false;
        x = body->GetX();
        y = body->GetY();
    }
    record_.x = x;
    record_.y = y;
    SendEditorCommand(6);
    return true;
}

// Stores the click first, because the menu opens at the stored screen point and the chosen entry,
// which arrives later in EditorMenuCommand, uses the stored world point and object. The menu is
// then chosen in order: the object picked, an object close by, the surface, and last the empty
// space of a system.
void GalaxyEditor::OnEditorRightClick(float x, float y, float pickFactor, int32_t screenX, int32_t screenY)
{
    record_.x = x;
    record_.y = y;
    record_.menuX = screenX;
    record_.menuY = screenY;
    record_.objectId = -1;
    GObj* picked = input_.PickObjectAt(x, y, pickFactor, false);
    if (picked != nullptr) {
        input_.NoteClickedObject(picked->GetId());
        record_.objectId = picked->GetId();
        switch (picked->State().objectType) {
        case kGalaxyEditorPlanetType:
            if (const auto* planet = dynamic_cast<const GPlanet*>(picked))
                record_.bodyKey = PackOrbitSlot(planet->GetPlanetIndex(), planet->GetMoonIndex());
            OpenEditorMenu(ArenaEditorMenus::PlanetMenu());
            return;
        case kPortType: {
            // With no port in the model the menu is still opened, with a type of 0 and not as a
            // pirate base.
            const ClientWharfhold* port = place_.ShownStarSystem() ? place_.ShownStarSystem()->GetWharfhold() : nullptr;
            const int portType = port != nullptr && !port->IsStarBase() ? 0x80 : 0;
            OpenEditorMenu(ArenaEditorMenus::PortMenu(portType, port != nullptr && port->IsPirateBase()));
            return;
        }
        case kBeltType:
            OpenEditorMenu(ArenaEditorMenus::BeltMenu());
            return;
        case kGalaxyEditorStarType:
            OpenEditorMenu(ArenaEditorMenus::StarMenu());
            return;
        // A tunnel opens no menu, though it has been noted as the clicked object.
        case kGalaxyEditorTunnelType:
            return;
        default:
            OpenEditorMenu(ArenaEditorMenus::ObjectMenu());
            return;
        }
    }
    // An object whose edge is within one unit of the point still counts as clicked.
    constexpr int32_t kAnyType = 32;
    if (GObj* near = place_.FindNearestObject(kAnyType, x, y, 1.0f, 1.0f, false)) {
        record_.objectId = near->GetId();
        OpenEditorMenu(ArenaEditorMenus::ObjectMenu());
        return;
    }
    if (place_.IsOnSurface()) {
        OpenEditorMenu(ArenaEditorMenus::SurfaceMenu(place_.IsSurfaceSpotFree({x, y}, 1.0f, nullptr, false)));
        return;
    }
    // Without a shown system the menu is built for zero planets and no port.
    const int planets = place_.ShownStarSystem() ? place_.ShownStarSystem()->GetPlanetCount() : 0;
    OpenEditorMenu(ArenaEditorMenus::CreateMenu(planets, place_.ShownStarSystem() && place_.ShownStarSystem()->HasWharfhold()));
}

// Submenus chosen in EditorMenuCommand come through here too and open at the same point as the
// first menu, since the record still holds it.
void GalaxyEditor::OpenEditorMenu(const std::vector<ArenaEditorMenus::Item>& items)
{
    PopupMenus* windows = popups_;
    if (windows == nullptr) {
        view_.NoteNotHandled("OpenEditorMenu");
        return;
    }
    windows->ShowPopupMenu(record_.menuX, record_.menuY, Rows(items));
}

// Entries that open a submenu or a slider are handled in the switch; the rest are sent if
// SendsAtOnce says so. The result tells whether the id belongs to the editor, not whether anything
// was sent: a planet mass entry without a body still returns true.
bool GalaxyEditor::EditorMenuCommand(int32_t id)
{
    using namespace ArenaEditorMenus;
    switch (id) {
    case kStarColorMenu:
        OpenEditorMenu(StarColorMenu());
        return true;
    case kPlanetTypeMenu:
        OpenEditorMenu(PlanetTypeMenu());
        return true;
    case kStarMass: {
        const float size = place_.ShownStarSystem() ? place_.ShownStarSystem()->GetStarSize() : 1.0f;
        // The mode is set before the slider opens, because EditorSliderChanged refuses values
        // while no mode is set.
        record_.sliderMode = kStarMassSlider;
        OpenEditorSlider(SliderFromStarSize(size));
        return true;
    }
    case kPlanetMass: {
        const ClientPlanet* body = place_.ShownStarSystem() ? place_.ShownStarSystem()->GetBodyByKey(record_.bodyKey) : nullptr;
        if (body == nullptr)
            return true;
        record_.sliderMode = kPlanetMassSlider;
        OpenEditorSlider(SliderFromPlanetMass(body->GetSize()));
        return true;
    }
    case kCloseSlider:
        if (PopupMenus* windows = popups_)
            windows->ClosePopup();
        // The mode doubles as the command id. It is cleared after sending, so a second close sends
        // nothing.
        if (record_.sliderMode != 0)
            SendEditorCommand(record_.sliderMode);
        record_.sliderMode = 0;
        return true;
    default:
        break;
    }
    // Ids outside 0 to 57 are not the editor's and are left to the caller.
    if (id < 0 || id > kCloseSlider)
        return false;
    if (SendsAtOnce(id))
        SendEditorCommand(id);
    return true;
}

void GalaxyEditor::OpenEditorSlider(float value)
{
    PopupMenus* windows = popups_;
    if (windows == nullptr) {
        view_.NoteNotHandled("OpenEditorSlider");
        return;
    }
    windows->ShowPopupSlider(0, record_.menuX, record_.menuY, value);
}

// Stores the size for the command and, while the slider is still moving, shows it in this view.
// Nothing goes to the server until the release.
bool GalaxyEditor::EditorSliderChanged(float value, int32_t flags)
{
    using namespace ArenaEditorMenus;
    if (!std::isfinite(value))
        return false;
    // Both conversions below are given a position between 0 and 1, so 1.2 counts as 1.
    const float v = std::clamp(value, 0.0f, 1.0f);
    if (record_.sliderMode == kStarMassSlider)
        record_.size = StarSizeFromSlider(v);
    else if (record_.sliderMode == kPlanetMassSlider)
        record_.size = PlanetMassFromSlider(v);
    else
        return false;
    // The released slider sends the value it was left at.
    constexpr int32_t kReleased = 2;
    // Tested as a bit, so other flags may be set with it. The size is already in the record, where
    // closing the slider picks it up to send.
    if (flags & kReleased)
        return EditorMenuCommand(kCloseSlider);
    // The star's size is set on the system found in the galaxy by the shown system's id; without a
    // galaxy the star stays as it is here.
    ClientPlanet* body = place_.ShownStarSystem() ? place_.ShownStarSystem()->GetBodyByKey(record_.bodyKey) : nullptr;
    if (record_.sliderMode == kPlanetMassSlider && body != nullptr)
        body->SetSize(record_.size, true);
    else if (record_.sliderMode == kStarMassSlider && place_.ShownStarSystem() != nullptr)
        if (ClientGalaxy* galaxy = GetClientGalaxy())
            if (ClientStarSystem* system = galaxy->GetStarSystem(place_.ShownStarSystem()->GetId()))
                system->SetStarSize(record_.size);
    return true;
}

// Copies the record into a click, lets MakeEdit turn it into an edit for this id, and sends that
// if it succeeds. Afterwards the record is reset except for its tool value, even when no edit was
// made; the two slider commands keep it. Without a galaxy it returns early and the record stays
// whole.
bool GalaxyEditor::SendEditorCommand(int32_t id)
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    if (galaxy == nullptr)
        return false;
    ArenaEditorMenus::Click click;
    click.system = place_.ShownStarSystem() ? place_.ShownStarSystem()->GetId() : -1;
    // The point is the right click's, or after a drag the body's new place.
    click.x = record_.x;
    click.y = record_.y;
    click.bodyKey = record_.bodyKey;
    click.objectId = record_.objectId;
    click.toolValue = record_.toolValue;
    click.size = record_.size;
    // Only this command looks for the planet nearest to the point. Empty slots are skipped, and of
    // two equally near planets the lower index wins because the comparison is strict.
    if (id == 11 && place_.ShownStarSystem() != nullptr) {
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < place_.ShownStarSystem()->GetPlanetCount(); ++i) {
            const ClientPlanet* planet = place_.ShownStarSystem()->GetPlanet(i);
            if (planet == nullptr)
                continue;
            const float distance = std::hypot(planet->GetX() - record_.x, planet->GetY() - record_.y);
            if (distance < best) {
                best = distance;
                click.nearestPlanet = i;
            }
        }
    }
    GalaxyEdit edit;
    // The leading :: in the call below picks the free function; without it the name would mean
    // this method.
    const bool sent = ArenaEditorMenus::MakeEdit(id, click, edit);
    if (sent)
        ::SendEditorCommand(*galaxy, edit);
    // The slider's command keeps its record until the slider is released.
    if (id != ArenaEditorMenus::kStarMassSlider && id != ArenaEditorMenus::kPlanetMassSlider)
        record_ = EditorRecord{.toolValue = record_.toolValue};
    return sent;
}
