/*
 * Shows the inn's terms and the player's funds as text lines, with one button that ends the
 * session. The constructor builds the parts, OnAttached hands them to the window tree, and Refresh
 * writes the wording. Each client broadcast runs Refresh again, so the figures follow the records
 * without any state of their own. The raw part pointers stay usable after the hand-over and are
 * cleared in OnChildClosed.
 */
#include "screens/port/InnWnd.h"
#include "ui/ChildPart.h"

#include "client/SessionExit.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorMath.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "space/RelationRules.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr uint32_t kInnWndTextColor = Brisk::RgbColor(176, 180, 192);
constexpr const char* kFreeWelcome
    = "Welcome to the ~{green}~Deep Space Inn~{normal}~. You can stay here and go offline at no cost in this pax galaxy.";
// This pattern and kStandardWelcome each hold exactly one %s for the rate and must go through
// InnWndFill; the other two welcome texts go to the sprite as they are.
constexpr const char* kRegularWelcome
    = "Welcome back to the Inn you old drunk! For you my friend, I will charge you only ~{yellow}~%s ~{white}~credits per "
      "hour that you stay here.";
constexpr const char* kStandardWelcome
    = "Welcome to the ~{green}~Deep Space Inn~{normal}~. You're welcome to stay here and leave your ship docked. It's a lot "
      "safer than out in space. Of course, we'll have to charge you the standard rate of ~{yellow}~%s~{normal}~ credits per "
      "hour that you stay here.";
constexpr const char* kNoCharge = "Welcome to the ~{green}~Deep Space Inn~{normal}~. Tonight the house pays: you can stay here "
                                  "and go offline at no cost.";

std::unique_ptr<RichTextSprite> InnWndText(int32_t x, int32_t y)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = 616, .height = 164, .fontName = "vt100", .fontSize = 16, .charWidth = -1, .color = kInnWndTextColor });
}

// The pattern is used as a printf format, so it must contain one %s and no other conversion. Text
// beyond 511 characters is cut off.
std::string InnWndFill(const char* pattern, const std::string& value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, value.c_str());
    return buffer;
}

void SetText(RichTextSprite* text, const std::string& value)
{
    // OnChildClosed may have cleared the pointer, while Refresh still writes to all its lines on
    // the next broadcast.
    if (!text)
        return;
    text->SetText(value, false);
    text->Invalidate();
}

}  // namespace

InnWnd::InnWnd(WorldClient& world, const RelationRules& rules, ClientWharfhold* port)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , world_(world)
    , rules_(rules)
    , port_(port)
{
    ownFrame_ = std::make_unique<StretchWnd>(140, 147, 640, 180, "BluePlasmaInset", nullptr);
    // The raw pointer is taken while the unique_ptr still owns the part, because ownership leaves
    // it in OnAttached.
    frame_ = ownFrame_.get();
    ownWelcome_ = InnWndText(152, 155);
    welcome_ = ownWelcome_.get();
    ownCredits_ = InnWndText(140, 347);
    credits_ = ownCredits_.get();
    ownBank_ = InnWndText(140, 372);
    bank_ = ownBank_.get();
    ownHours_ = InnWndText(140, 397);
    hours_ = ownHours_.get();
    ownLogOut_ = std::make_unique<ButtonWnd>(140, 487, 144, 48,
        ButtonLook { .skinName = "BlueButtonLarge", .label = "Log out", .skinKind = ButtonLook::kSkinSprite, .fontName = "Courier" });
    ownLogOut_->SetID(kLogOutId);
    logOut_ = ownLogOut_.get();
}

InnWnd::~InnWnd() = default;

void InnWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownFrame_);
    AttachOwned(*this, ownWelcome_);
    AttachOwned(*this, ownLogOut_);
    AttachOwned(*this, ownCredits_);
    AttachOwned(*this, ownBank_);
    AttachOwned(*this, ownHours_);
    // Runs last, so the texts are filled in as soon as the parts are attached.
    Refresh();
}

void InnWnd::OnChildClosed(Wnd* child)
{
    // Clears whichever pointer matches the closing child, so that a later Refresh does not touch a
    // part that is gone.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(frame_);
    forget(welcome_);
    forget(credits_);
    forget(bank_);
    forget(hours_);
    forget(logOut_);
    InterfaceScreen::OnChildClosed(child);
}

int32_t InnWnd::AffordableHours(int64_t credits, int64_t balance, int32_t rate)
{
    if (rate <= 0)
        return 0;
    // Credits and balance are pooled before dividing: 1,000 in hand and 500 in the bank at a rate
    // of 400 give 3.75, shown as 3 hours.
    const double hours = std::trunc(static_cast<double>(credits + balance) / rate);
    if (hours <= 0.0)
        return 0;
    // Converting a double outside the int32_t range is undefined, so large results are capped
    // before the cast; negative funds have already returned 0 above.
    if (hours >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(hours);
}

bool InnWnd::Refresh()
{
    const bool protectedGalaxy = rules_.HasUNProtection();
    if (!protectedGalaxy || !port_) {
        SetText(welcome_, kFreeWelcome);
        Invalidate();
        return true;
    }
    const int32_t rate = port_->GetInnRate();
    // A rate without charge needs its own wording here, and again for the hours line below.
    if (rate <= 0)
        SetText(welcome_, kNoCharge);
    else
        SetText(welcome_, InnWndFill(port_->GetData().regularCustomer ? kRegularWelcome : kStandardWelcome, FormatNumber(rate)));

    const ClientCharacter* player = world_.GetPlayerCharacter();
    const int32_t credits = player ? player->GetCredits() : 0;
    const int32_t balance = player ? player->GetBankBalance() : 0;
    SetText(credits_, "~{white}~Credits on your person........ ~{green}~" + FormatNumber(credits));
    SetText(bank_, "~{white}~Credits in bank account....... ~{green}~" + FormatNumber(balance));
    // AffordableHours returns 0 for such a rate, which would read as if the player could not stay
    // at all, so the line says "no limit" instead.
    const std::string hours = rate <= 0 ? std::string("no limit") : FormatNumber(AffordableHours(credits, balance, rate));
    SetText(hours_, "~{white}~Hours you can afford to stay : ~{yellow}~" + hours);
    Invalidate();
    return true;
}

bool InnWnd::OnCommand(int32_t sender)
{
    if (sender == kLogOutId) {
        RequestSessionLogOut(false);
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

bool InnWnd::OnClientBroadcast(int32_t /*event*/)
{
    // The event code is not looked at: any broadcast may have changed the credits, the balance or
    // the rate.
    Refresh();
    return false;
}
