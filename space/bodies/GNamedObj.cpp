/*
 * Draws a text label under a space object and describes that drawing as a key and as a list of
 * areas. IsLabelVisible and GetLabelPosition serve the drawing and its descriptions alike, so a
 * change to what DrawToScreen shows has to be carried into AddNamedDrawnKey and
 * AddNamedDrawnAreas. The label stores the text as SetLabel left it, and GetTypeName reads the
 * object's name back from there.
 */
#include "space/bodies/GNamedObj.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/WordFilter.h"
#include "engine/draw/PictureKey.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/PlayerViewpoint.h"
#include "ui/UiClient.h"
#include "ui/text/RichTextSprite.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

GNamedObj::GNamedObj(int32_t labelWidth, int32_t labelHeight, const std::string& fontName, int32_t fontSize, bool flag)
    : labelWidth_(labelWidth)
    , flag_(flag)
{
    label_ = RichTextSprite::Label(RichTextSpriteParams{
        .width = labelWidth, .height = labelHeight, .fontName = fontName, .fontSize = fontSize, .color = kLabelColor});
}

GNamedObj::~GNamedObj() = default;

void GNamedObj::SetLabel(const std::string& text, uint32_t color)
{
    SetLabelColor(color);
    // The filter works on a copy and only its result is stored, so turning the filter off later
    // does not bring the replaced words back.
    std::string shown = text;
    if (const UiClient* client = Brisk::ServiceSlot<UiClient>::Get(); client && client->IsWordFilterOn())
        Brisk::FilterBadWords(shown);
    label_->SetText(shown, false);
}

void GNamedObj::SetLabelColor(uint32_t color)
{
    label_->SetColor(color);
}

uint32_t GNamedObj::GetLabelColor() const
{
    return label_ ? label_->GetColor() : 0;
}

std::string GNamedObj::GetTypeName() const
{
    return label_->GetText();
}

// The cloak gives a first answer that the player's sight or a shared team can lift. The player's
// own ship and the warp are tested last and hide the label whatever that answer was.
bool GNamedObj::IsLabelVisible() const
{
    const PlayerViewpoint* session = Viewpoint();
    const GObj* playerShip = session ? session->PlayerShip() : nullptr;
    bool visible = true;
    if (IsCloaked(*this)) {
        visible = session && session->PlayerSeesCloaked();
        // The team has to be above 0, so two objects of team 0 do not count as team mates here.
        if (playerShip && State().team > 0 && playerShip->State().team == State().team)
            visible = true;
    }
    if (GetId() != 0 && playerShip && playerShip->GetId() == GetId())
        return false;
    if (session && session->IsWarpEngaged())
        return false;
    return visible;
}

void GNamedObj::GetLabelPosition(int32_t& x, int32_t& y) const
{
    const float zoom = GetScale();
    // A frame 100 wide at scale 0.5 with a label 300 wide gives 25 - 150, so the label starts 125
    // to the left of the picture's left edge.
    x = DrawListElement::GetX() + static_cast<int32_t>(std::lround(static_cast<float>(GetFrameWidth()) * zoom * 0.5f)) - labelWidth_ / 2;
    y = static_cast<int32_t>(std::lround(static_cast<float>(DrawListElement::GetY()) + static_cast<float>(GetFrameHeight()) * zoom));
}

void GNamedObj::DrawToScreen()
{
    if (IsLabelVisible()) {
        int32_t x = 0, y = 0;
        GetLabelPosition(x, y);
        label_->MoveTo(x, y, false);
        label_->Draw(GetClipRect());
        label_->PostDraw();
    }
    GObj::DrawToScreen();
}

bool GNamedObj::AddDrawnKey(Brisk::PictureKey& key) const
{
    // typeid compares the exact class. A derived class that draws something else, as the beacon
    // does with its edit box, gets false and an untouched key unless it overrides this.
    const std::type_info& kind = typeid(*this);
    return (kind == typeid(GNamedObj) || kind == typeid(GWarpTunnel)) && AddNamedDrawnKey(key);
}

bool GNamedObj::AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const
{
    const std::type_info& kind = typeid(*this);
    if (kind != typeid(GNamedObj) && kind != typeid(GWarpTunnel))
        return false;
    AddNamedDrawnAreas(areas);
    return true;
}

void GNamedObj::AddNamedDrawnAreas(std::vector<Brisk::Rect>& areas) const
{
    if (IsLabelVisible()) {
        int32_t x = 0, y = 0;
        GetLabelPosition(x, y);
        AddLabelArea(*label_, x, y, areas);
    }
    AddPlainDrawnAreas(areas);
}

void GNamedObj::AddLabelArea(const RichTextSprite& label, int32_t x, int32_t y, std::vector<Brisk::Rect>& areas) const
{
    if (label.IsHidden())
        return;
    Brisk::Rect area{x, y, x + label.GetWidth(), y + label.GetHeight()};
    // A label reaching from x = -290 to 10 under a clip that starts at 0 leaves an area 10 wide;
    // one wholly outside adds none.
    area.ClipTo(GetClipRect());
    if (area.Width() > 0 && area.Height() > 0)
        areas.push_back(area);
}

bool GNamedObj::AddNamedDrawnKey(Brisk::PictureKey& key) const
{
    const bool labelShown = IsLabelVisible();
    key.Add(labelShown);
    if (labelShown)
        AddLabelKey(*label_, key);
    return AddPlainDrawnKey(key);
}

void GNamedObj::AddLabelKey(const RichTextSprite& label, Brisk::PictureKey& key)
{
    key.AddText(label.GetText());
    key.Add(label.GetColor());
    key.AddSigned(label.GetWidth());
    key.AddSigned(label.GetHeight());
    key.Add(label.IsHidden());
}

void GNamedObj::DrawWithoutLabel()
{
    GObj::DrawToScreen();
}

Brisk::Rect GNamedObj::GetHitRect(bool enlarge) const
{
    const Brisk::Rect own = Brisk::Sprite::GetHitRect(enlarge);
    int32_t x = 0, y = 0;
    GetLabelPosition(x, y);
    const Brisk::Rect label{x, y, x + label_->GetWidth(), y + label_->GetHeight()};
    // One rectangle spans both, so the empty space beside a picture narrower than its label counts
    // as a hit too.
    return Brisk::Rect{std::min(own.left, label.left), std::min(own.top, label.top), std::max(own.right, label.right),
                       std::max(own.bottom, label.bottom)};
}

void GNamedObj::RenderLabel()
{
    label_->RenderText();
}

void GNamedObj::RestoreSurfaces()
{
    GObj::RestoreSurfaces();
    // Going through SetLabel again applies the word filter as it is set now. Rendering comes last,
    // once the label's surface has been restored.
    SetLabel(label_->GetText(), label_->GetColor());
    label_->RestoreSurface();
    RenderLabel();
}
