/*
 * Shows one star system as text lines and a small picture, and turns pointer input on that picture
 * into go-to mode and autopilot flights. ShowSystem, SetColonyCounts and SetNameEditable store
 * their values and then call Refresh, which looks the system up by id, searches the route if it is
 * out of date, fills the lines and redraws the picture. The mouse handlers look the system up
 * again and map screen points through SystemPicture to find the body hit. The child windows are
 * made in the constructor, attached in OnAttached and dropped in OnChildClosed, so code that uses
 * them later checks for null.
 */
#include "hud/map/SystemDataWnd.h"

#include "engine/gfx/ColorMath.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyMap.h"
#include "hud/map/SystemPanelText.h"
#include "hud/map/SystemPicture.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "hud/map/MarkedLocation.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientWharfhold.h"
#include "platform/video/Surface.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "ui/widgets/SpriteWnd.h"

#include <algorithm>
#include <cmath>
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"

namespace {
constexpr uint32_t kValueColor = 0xC7C7C7;
constexpr uint32_t kColonyColor = Brisk::RgbColor(176, 180, 192);
constexpr int32_t kNameEditId = 1;
constexpr int32_t kMostNameCharacters = 30;
}  // namespace

SystemDataWnd::SystemDataWnd() : Wnd(kX, kY, kWidth, kHeight, -1.0)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(SystemPicture::kWidth, SystemPicture::kHeight, Brisk::SurfaceOptions{.systemMemory = true});
    // The sprite window takes ownership of the bitmap in the next statement, so this plain pointer
    // has to be taken first. It is valid only as long as that window lives.
    pictureBitmap_ = bitmap.get();
    picture_.Reset(std::make_unique<SpriteWnd>(kX, kY, SystemPicture::kWidth, SystemPicture::kHeight, std::move(bitmap)));
    static constexpr const char* kInitial[5] = {"", "Star Name", "In Fed Space", "Wharf Hold present", "Number of Hops"};
    static constexpr int32_t kTops[5] = {228, 254, 276, 298, 320};
    for (int i = 0; i < 5; ++i) {
        lines_[i].Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
            .x = kX, .y = kY + kTops[i], .width = kWidth, .height = 22, .text = kInitial[i], .fontName = "Courier",
            .fontSize = i == 0 ? 14 : 17, .color = kValueColor, .alignment = i == 0 ? 1 : 0, .systemMemory = true}));
        lines_[i]->RenderText();
    }
    colonies_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = 95, .y = 450, .width = 242, .height = 105, .fontName = "vt100", .fontSize = 14, .color = kColonyColor,
        .systemMemory = true}));
    // The edit field has the same rectangle as the name line, so only one of the two may be
    // visible; it starts hidden.
    nameEdit_.Reset(std::make_unique<RichTextEdit>(RichTextEditParams{
        .x = kX, .y = kY + 228, .width = kWidth, .height = 22, .fontName = "Courier", .fontSize = 14, .color = kValueColor,
        .systemMemory = true}));
    nameEdit_->SetID(kNameEditId);
    nameEdit_->SetCharacterLimit(kMostNameCharacters);
    nameEdit_->SetHidden(true, true);
}

SystemDataWnd::~SystemDataWnd() = default;

void SystemDataWnd::SetNameEditable(bool on)
{
    nameEditable_ = on;
    // A hidden panel keeps both the field and the line hidden; otherwise switching the mode would
    // make one of them appear on its own.
    if (nameEdit_)
        nameEdit_->SetHidden(!on || IsHidden(), true);
    if (lines_[0])
        lines_[0]->SetHidden(on || IsHidden(), true);
    // No system is shown under -2 (-1 already means none), so the Refresh below reloads the field
    // with the system's name and drops text left from earlier typing.
    nameShownFor_ = -2;
    Refresh();
}

bool SystemDataWnd::OnEnterKey(int32_t sender)
{
    if (!nameEdit_ || sender != nameEdit_->GetID() || !nameEditable_)
        return false;
    // The result is false whether or not a name was sent, so callers cannot learn from it that the
    // key was used.
    GalaxyMap::SendSystemName(system_, nameEdit_->GetEditText());
    return false;
}

void SystemDataWnd::OnAttached()
{
    Wnd::OnAttached();
    picture_.Attach(*this);
    if (picture_) {
        // The panel handles hovering and clicks on the picture in its own mouse methods, so the
        // sprite window must not take them.
        picture_->SetClaimsPointer(false);
        picture_->SetSwallowsClicks(false, false);
    }
    for (ChildPart<RichTextSprite>& line : lines_)
        line.Attach(*this);
    colonies_.Attach(*this);
    nameEdit_.Attach(*this);
}

void SystemDataWnd::OnChildClosed(Wnd* child)
{
    for (ChildPart<RichTextSprite>& line : lines_)
        line.Forget(child);
    colonies_.Forget(child);
    nameEdit_.Forget(child);
    // The closed window owned the bitmap, so the plain pointer must be cleared with it.
    // DrawPicture then finds no surface and returns.
    if (picture_.Forget(child))
        pictureBitmap_ = nullptr;
    Wnd::OnChildClosed(child);
}

RichTextSprite* SystemDataWnd::Line(int index) const
{
    return index >= 0 && index < 5 ? lines_[index].get() : nullptr;
}

void SystemDataWnd::ShowSystem(int system, int playerSystem)
{
    // The route depends on both ends, so a change of either one makes it stale. The search itself
    // waits for Refresh.
    if (system != system_ || playerSystem != playerSystem_)
        routeDirty_ = true;
    system_ = system;
    playerSystem_ = playerSystem;
    Refresh();
}

void SystemDataWnd::SetColonyCounts(int system, int personal, int corporate)
{
    // Counts that arrive for a system no longer shown are dropped, so they cannot appear under
    // another system's name.
    if (system == system_) {
        personal_ = personal;
        corporate_ = corporate;
    }
    Refresh();
}

bool SystemDataWnd::Refresh()
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    // Returning here leaves routeDirty_ set, so the route is still searched once the system can be
    // found.
    if (!system)
        return false;
    if (routeDirty_) {
        routeDirty_ = false;
        ClientPathSearchClass search(false);
        route_ = search.Search(*galaxy, playerSystem_, system_).Items();
        // Hops are the steps between the route's entries: four ids give 3 hops, and an empty route
        // gives -1, the same as before any search.
        hops_ = static_cast<int>(route_.size()) - 1;
    }
    const SystemPanelText::Line un = SystemPanelText::UNLine(system->IsProtectedSpace());
    const SystemPanelText::Line port = SystemPanelText::PortLine(*system);
    const std::string texts[5] = {system->GetName(), SystemPanelText::StarLine(system->GetStarType(), system->GetStarSize()),
                                  un.text, port.text, SystemPanelText::HopsLine(hops_)};
    for (int i = 0; i < 5; ++i) {
        if (!lines_[i])
            continue;
        if (i == 2)
            lines_[i]->SetColor(un.color);
        // A colour of 0 from PortLine means that the line keeps the colour it has.
        if (i == 3 && port.color != 0)
            lines_[i]->SetColor(port.color);
        lines_[i]->SetText(texts[i], false);
        lines_[i]->RenderText();
    }
    if (colonies_) {
        colonies_->SetText(SystemPanelText::ColonyText(personal_, corporate_), false);
        colonies_->RenderText();
    }
    DrawPicture();
    // The name being typed stays until another system is shown.
    if (nameEdit_ && nameShownFor_ != system_) {
        nameShownFor_ = system_;
        nameEdit_->SetEditText(system->GetName(), false, false, false);
    }
    Invalidate();
    return true;
}

void SystemDataWnd::SetPictureHooks(const SessionView* session, SessionCommands* commands,
                                    std::function<void(const std::string&)> hover)
{
    // Session and commands are borrowed, not owned, and either may be null; the mouse methods test
    // them at each use.
    session_ = session;
    commands_ = commands;
    hover_ = std::move(hover);
}

bool SystemDataWnd::PictureContains(int32_t x, int32_t y) const
{
    return x >= GetX() && y >= GetY() && x < GetX() + SystemPicture::kWidth && y < GetY() + SystemPicture::kHeight;
}

// The panel's own drawing of the system: black space, the star at the centre, and
// once the bodies are known the warp exits (green), the port (cyan), the planets
// (grey) and the moons (dim grey) where the picture's hit test finds them.
void SystemDataWnd::DrawPicture()
{
    Platform::Surface* surface = pictureBitmap_ ? pictureBitmap_->GetSurface() : nullptr;
    if (!surface)
        return;
    surface->FillAll(0xFF000000u);
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    const auto mark = [surface](float x, float y, int side, uint32_t colour) {
        // Offsets from the star are scaled, rounded and moved to the picture's middle. The square
        // is centred on that pixel: with side 5 it covers two pixels on either side of it.
        const int px = static_cast<int>(std::lround(x * SystemPicture::kScale)) + SystemPicture::kWidth / 2;
        const int py = static_cast<int>(std::lround(y * SystemPicture::kScale)) + SystemPicture::kHeight / 2;
        surface->Fill(px - side / 2, py - side / 2, side, side, colour);
    };
    if (system && system->ArePlanetsLoaded()) {
        for (int i = 0; i < static_cast<int>(system->GetLinks().size()); ++i) {
            const ClientStarSystem* linked = system->GetLinkedSystem(i);
            const float dx = linked ? linked->GetX() - system->GetX() : 0.0f, dy = linked ? linked->GetY() - system->GetY() : 0.0f;
            const float length = std::hypot(dx, dy);
            if (linked && linked->IsKnown() && length > 0.0f)
                mark(dx / length * SystemPicture::kExitMark, dy / length * SystemPicture::kExitMark, 6, 0xFF00C040u);
        }
        for (int i = 0; i < system->GetPlanetCount(); ++i) {
            if (const ClientPlanet* planet = system->GetPlanet(i))
                mark(planet->GetX(), planet->GetY(), 5, 0xFFA0A0A0u);
            for (int j = 0; j < system->GetMoonCount(i); ++j)
                if (const ClientPlanet* moon = system->GetMoon(i, j))
                    mark(moon->GetX(), moon->GetY(), 3, 0xFF707070u);
        }
        if (const ClientWharfhold* port = system->GetWharfhold())
            mark(port->GetX(), port->GetY(), 6, 0xFF00B0B0u);
        // Drawn after the bodies and the port so that the marker lies on top of them; only the
        // star is painted later.
        DrawLocationMarker(*system, *surface);
    }
    if (system) {
        // Unexplored, the star alone fills much of the picture; explored, it is small.
        const float size = std::clamp(system->GetStarSize(), 0.25f, 10.0f);
        // With the bodies loaded, size 10 gives 33 pixels and size 1 gives 3, raised to 10.
        // Without them, size 10 gives 216 and size 1 gives 16, raised to 30. The clamp above keeps
        // odd sizes within these bounds.
        const int side = system->ArePlanetsLoaded() ? std::max(10, static_cast<int>(size * 0.15f / 9.75f * 216.0f))
                                                      : std::max(30, static_cast<int>((size - 0.25f) / 9.75f * 216.0f));
        mark(0.0f, 0.0f, side, 0xFFF0D060u);
    }
    if (picture_)
        picture_->Invalidate();
}

// The holdings screen's marked colony, when it lies in this system: the marker's
// middle on the body (or the port), cut at the picture's edges.
void SystemDataWnd::DrawLocationMarker(const ClientStarSystem& system, Platform::Surface& surface)
{
    float x = 0, y = 0;
    if (!SystemPicture::LocationPoint(system, MarkedLocation::Get(), x, y))
        return;
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    const Brisk::Sprite* icons = registry ? registry->Find(kMarkerSprite) : nullptr;
    Brisk::Bitmap* marker = icons ? icons->GetFrame(kMarkerFrame) : nullptr;
    if (!marker)
        return;
    int32_t px = 0, py = 0;
    SystemPicture::SystemToPicture(x, y, px, py);
    int32_t left = px - marker->Width() / 2, top = py - marker->Height() / 2;
    Brisk::Rect source{0, 0, marker->Width(), marker->Height()};
    // What sticks out on the left or top is skipped in the source instead. A marker 20 wide
    // centred at x = 4 starts at -6, so its columns 6 to 19 are drawn from 0.
    if (left < 0) {
        source.left = -left;
        left = 0;
    }
    if (top < 0) {
        source.top = -top;
        top = 0;
    }
    // This uses the corrected left and top, so it must follow the two cuts above. A marker wholly
    // outside ends with no width or height and is not drawn.
    source.right = std::min(source.right, source.left + SystemPicture::kWidth - left);
    source.bottom = std::min(source.bottom, source.top + SystemPicture::kHeight - top);
    if (source.Width() > 0 && source.Height() > 0)
        marker->Blit(left, top, &surface, &source, true);
}

bool SystemDataWnd::OnMouseMove(int32_t x, int32_t y)
{
    if (!HitTest(x, y))
        return false;
    Wnd::OnMouseMove(x, y);
    // Null without a live session, so the single test of commands below covers the session as
    // well.
    SessionCommands* commands = session_ && session_->HasSession() ? commands_ : nullptr;
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    SystemPicture::Hit hit;
    if (commands && system && PictureContains(x, y)) {
        float sx = 0, sy = 0;
        SystemPicture::PictureToSystem(x - GetX(), y - GetY(), sx, sy);
        hit = SystemPicture::HitTest(*system, sx, sy);
    }
    // This relies on a fresh Hit being kNothing: any other kind then comes from the test above,
    // where session_, commands and system were all present.
    if (hit.kind != SystemPicture::kNothing) {
        if (!session_->IsGoToMode()) {
            // Set only when the panel itself turns the mode on, so a go-to mode that was already
            // on is left alone when the pointer moves off the body.
            goToSet_ = true;
            commands->SetGoToMode(true);
        }
        if (hover_)
            hover_(SystemPicture::HoverText(*system, hit));
    } else if (goToSet_) {
        goToSet_ = false;
        if (commands)
            commands->SetGoToMode(false);
    }
    return true;
}

bool SystemDataWnd::OnLButtonUp(int32_t x, int32_t y)
{
    Wnd::OnLButtonUp(x, y);
    SessionCommands* commands = session_ && session_->HasSession() ? commands_ : nullptr;
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    if (!commands || !system || !PictureContains(x, y) || !session_->ShownStarSystem())
        return false;
    float sx = 0, sy = 0;
    SystemPicture::PictureToSystem(x - GetX(), y - GetY(), sx, sy);
    float tx = 0, ty = 0;
    if (SystemPicture::FlightTarget(*system, SystemPicture::HitTest(*system, sx, sy), tx, ty)) {
        commands->GoToPointInSystem(system_, tx, ty);
        // After the flight order the panel gives up its claim on go-to mode, so moving off the
        // body does not switch it off unless a new hover turned it on.
        goToSet_ = false;
    }
    return false;
}
