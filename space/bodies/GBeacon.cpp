/*
 * Ties a labelled space object to an edit box through one editing flag. BeginEditMessage sets the
 * flag and gives the box the keyboard. While it is set, the box is drawn in place of the label and
 * the animation holds still. OnEnterKey clears it, releases the keyboard and sends the text, but
 * leaves the label showing the old message until SetLabel is called again.
 */
#include "space/bodies/GBeacon.h"

#include "engine/core/ServiceSlot.h"
#include "protocol/requests/SessionRequests.h"
#include "space/PlayerViewpoint.h"
#include "ui/KeyboardFocus.h"
#include "ui/text/TextEditWnd.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kDefaultMessage = "beacon";
constexpr const char* kHiddenDefault = "--";
// The box sits under the beacon, left of its centre.
constexpr int32_t kBoxOffsetX = -118;
constexpr int32_t kBoxOffsetY = 64;

// The constant is in lower case because only the message is lowered, so "Beacon" and "BEACON" both
// match.
bool IsDefaultMessage(const std::string& message)
{
    std::string lower = message;
    // The parameter is unsigned because tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == kDefaultMessage;
}

}  // namespace

GBeacon::GBeacon(int32_t ownerId, const std::string& message, const std::string& fontName, int32_t fontSize)
    : GNamedObj(kLabelWidth, kLabelHeight, fontName, fontSize, false)
{
    SetObjectKind(ObjectKind::Beacon);
    MutableState().ownerId = ownerId;
    messageBox_ = std::make_unique<TextEditWnd>(TextEditWndParams {
        .width = 300, .height = 150, .fontName = fontName, .fontSize = fontSize, .characterLimit = kMessageLimit });
    // The box is drawn by the beacon, not by a draw list, so it keeps its frame and
    // caret as its own rather than attaching them as children.
    messageBox_->SetParent(this);
    SetLabel(IsDefaultMessage(message) && !IsOwnBeacon() ? kHiddenDefault : message, kLabelColor);
}

GBeacon::~GBeacon()
{
    // The keyboard was given a plain pointer to the box, so the focus is dropped before the box is
    // destroyed.
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get(); keyboard && keyboard->GetFocus() == messageBox_.get())
        keyboard->SetFocus(nullptr);
}

bool GBeacon::IsOwnBeacon() const
{
    const PlayerViewpoint* session = Viewpoint();
    const GObj* ship = session ? session->PlayerShip() : nullptr;
    if (!ship)
        return false;
    return State().ownerId == ship->GetId() || State().team == ship->State().team;
}

bool GBeacon::BeginEditMessage()
{
    if (!IsOwnBeacon())
        return false;
    editing_ = true;
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->SetFocus(messageBox_.get());
    return true;
}

bool GBeacon::OnEnterKey(int32_t)
{
    if (!editing_)
        return true;
    editing_ = false;
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get(); keyboard && keyboard->GetFocus() == messageBox_.get())
        keyboard->SetFocus(nullptr);
    // Answers false while no connection takes it: the text is dropped.
    SessionRequests::SendBeaconText(static_cast<uint32_t>(GetId()), messageBox_->GetText());
    return true;
}

void GBeacon::Tick(double seconds)
{
    messageBox_->Tick(seconds);
    animationTimer_ += static_cast<float>(seconds);
    // The timer restarts at zero without carrying the rest over, so a tick makes at most one step:
    // ticks of 0.05 s step at 0.10 s, not at 0.0625 s. It keeps growing during an edit, so after a
    // longer one the next tick steps at once.
    if (animationTimer_ > animationInterval_ && !editing_) {
        animationTimer_ = 0.0f;
        StepAnimation();
    }
    GObj::Tick(seconds);
}

void GBeacon::DrawToScreen()
{
    if (!editing_) {
        GNamedObj::DrawToScreen();
        return;
    }
    messageBox_->MoveTo(DrawListElement::GetX() + kBoxOffsetX, DrawListElement::GetY() + kBoxOffsetY, false);
    const PlayerViewpoint* session = Viewpoint();
    messageBox_->Draw(session ? session->ViewRect() : GetClipRect());
    messageBox_->PostDraw();
    DrawWithoutLabel();
}
