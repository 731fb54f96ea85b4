/*
 * Shows the port of one star system as a lit picture with text below and above it. ShowSystem
 * stores an id and Refresh does the rest: it looks the system up anew, fills the three text lines
 * and redraws the picture. The child parts are made in the constructor, attached in OnAttached and
 * may close on their own, so later code checks them for null. The picture's bitmap belongs to its
 * sprite window; this class keeps a plain pointer to it.
 */
#include "hud/map/WharfholdDataWnd.h"

#include "engine/core/Random.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "hud/map/SystemPanelText.h"
#include "hud/map/SystemPicture.h"
#include "platform/video/Surface.h"
#include "space/SpaceSpriteSet.h"
#include "space/SessionView.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/SpriteWnd.h"

#include <cmath>

namespace {
constexpr uint32_t kWharfholdDataWndTextColor = Brisk::RgbColor(176, 180, 192);
// The port's image fills a square at the picture's top-left.
constexpr int32_t kPortPictureSide = 246;
constexpr uint32_t kUnexploredFill = 0xFF000000u;
constexpr uint32_t kNoPortFill = 0xFF000100u;
constexpr uint32_t kPirateLight = Brisk::PackARGB(211, 0, 0, 255);

std::unique_ptr<RichTextSprite> Column(int32_t x, int32_t y, int32_t height, int32_t fontSize)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = x, .y = y, .width = WharfholdDataWnd::kWidth, .height = height, .fontName = "Courier", .fontSize = fontSize,
        .color = kWharfholdDataWndTextColor, .systemMemory = true});
}

void ShowText(RichTextSprite* line, const std::string& text)
{
    // A line whose window has closed is skipped, so the rest of the panel still refreshes.
    if (!line)
        return;
    line->SetText(text, false);
    line->RenderText();
}
}  // namespace

WharfholdDataWnd::WharfholdDataWnd() : Wnd(kX, kY, kWidth, kHeight, -1.0)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    bitmap->CreateSurface(SystemPicture::kWidth, SystemPicture::kHeight, Brisk::SurfaceOptions{.systemMemory = true});
    // The pointer must be taken before the move below hands the bitmap to the sprite window.
    pictureBitmap_ = bitmap.get();
    picture_.Reset(std::make_unique<SpriteWnd>(kX, kY, SystemPicture::kWidth, SystemPicture::kHeight, std::move(bitmap)));
    // The columns start right under the 250-pixel-high picture, with the selling one half the
    // panel's width to the right.
    buying_.Reset(Column(kX, kY + 250, 220, 16));
    selling_.Reset(Column(kX + 123, kY + 250, 220, 16));
    name_.Reset(Column(kX + 4, kY + 4, 48, 14));
}

WharfholdDataWnd::~WharfholdDataWnd() = default;

void WharfholdDataWnd::OnAttached()
{
    Wnd::OnAttached();
    picture_.Attach(*this);
    buying_.Attach(*this);
    selling_.Attach(*this);
    name_.Attach(*this);
    // Comes after the attaching, so the parts already belong to the panel when they are filled.
    Refresh();
}

void WharfholdDataWnd::OnChildClosed(Wnd* child)
{
    buying_.Forget(child) || selling_.Forget(child) || name_.Forget(child);
    // The bitmap goes with its window, so the plain pointer is cleared too; DrawPicture then finds
    // no surface and returns.
    if (picture_.Forget(child))
        pictureBitmap_ = nullptr;
    Wnd::OnChildClosed(child);
}

void WharfholdDataWnd::ShowSystem(int system)
{
    system_ = system;
    Refresh();
}

// Returns whether the system was found. If not, empty columns overwrite the old texts and the
// picture is blanked, so nothing of the previous system stays. The name line also stays hidden
// while the panel itself is hidden.
bool WharfholdDataWnd::Refresh()
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    const SystemPanelText::PortColumns columns = system ? SystemPanelText::Columns(*system) : SystemPanelText::PortColumns{};
    ShowText(buying_.get(), columns.buying);
    ShowText(selling_.get(), columns.selling);
    ShowText(name_.get(), columns.name);
    DrawPicture(system);
    // The name line is the trading port's only.
    if (name_)
        name_->SetHidden(columns.name.empty() || IsHidden(), true);
    Invalidate();
    return system != nullptr;
}

WharfholdDataWnd::PortLight WharfholdDataWnd::LightFor(const ClientStarSystem* system, const SessionView* session)
{
    PortLight light;
    const ClientWharfhold* port = system ? system->GetWharfhold() : nullptr;
    if (port && session && session->HasSession()) {
        // The star stands at the system's origin; the picture's y grows downwards.
        const float x = -port->GetX(), y = port->GetY();
        // A port at (300, 400) gives x = -300, y = 400 and distance 500, hence the direction
        // (-0.6, 0.8). A port exactly at the origin gets direction (0, 0) instead of a division by
        // zero.
        const float distance = std::hypot(x, y);
        light.colour = session->StarLightColor(system->GetId());
        light.directionX = distance > 0.0f ? x / distance : 0.0f;
        light.directionY = distance > 0.0f ? y / distance : 0.0f;
        light.intensity = session->SolarIntensity(distance, system->GetStarSize(), system->GetStarType()) + 0.1f;
    }
    if (system) {
        // A generator of its own, so the shared sequences are left as they were.
        Brisk::Rand::RNG seeded(static_cast<uint32_t>(system->GetId()));
        // The same id seeds the same draw, so a system's picture does not flicker in brightness
        // from one refresh to the next.
        light.ambient = 0.1f + seeded.Float(false);
    }
    // Comes last so that it overrides the star's colour; direction, ambient and intensity stay as
    // worked out above. It applies without a session too.
    if (port && port->GetData().starBaseFlag)
        light.colour = kPirateLight;
    return light;
}

void WharfholdDataWnd::DrawPicture(const ClientStarSystem* system)
{
    Platform::Surface* surface = pictureBitmap_ ? pictureBitmap_->GetSurface() : nullptr;
    if (!surface)
        return;
    const ClientWharfhold* port = system && system->ArePlanetsLoaded() ? system->GetWharfhold() : nullptr;
    // Filling first wipes the previous system's port. With a port the fill is black as well, and
    // that is what remains if its image cannot be had.
    surface->FillAll(system && system->ArePlanetsLoaded() && !port ? kNoPortFill : kUnexploredFill);
    const SessionView* session = session_ && session_->HasSession() ? session_ : nullptr;
    const SpaceSpriteSet* sprites = session ? session->SpaceSprites() : nullptr;
    Brisk::Bitmap* image = port && sprites ? sprites->GetPortBitmap(port->IsStarBase()) : nullptr;
    if (image && image->GetSurface()) {
        const PortLight light = LightFor(system, session);
        // The blit takes the light's direction and strengths as arguments but its colour from the
        // draw colour stack, so push and pop must stay paired around it.
        Brisk::PushDrawColor(light.colour);
        image->BlitNormalLit(
            {.width = kPortPictureSide, .height = kPortPictureSide, .target = surface, .colorKey = true},
            light.directionX, light.directionY, light.ambient, light.intensity);
        Brisk::PopDrawColor();
    }
    if (picture_)
        picture_->Invalidate();
}
