/*
 * Builds one label with either an edit box or a plain text beside it, never both, and the
 * constructor's editable flag settles which for the row's whole life. The parts are made in the
 * constructor and joined to the window in OnAttached. Enter in the edit box passes the typed text
 * through GalaxyInfoRows to the chat line. The settings and the chat line are held by reference
 * and must outlive the row.
 */
#include "screens/galaxy/GalaxyInfoSettingWnd.h"

#include "hud/chat/ChatLine.h"
#include "game/settings/GalaxySettings.h"
#include "screens/galaxy/GalaxyInfoRows.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"

namespace {
constexpr uint32_t kLabelColor = 0xC0B4B0;
constexpr uint32_t kValueColor = 0xC7C7C7;
// Serves as the label's width and as the value's left edge, so the two meet without overlapping.
constexpr int32_t kSettingValueX = 352;
}  // namespace

GalaxyInfoSettingWnd::GalaxyInfoSettingWnd(const GalaxySettings& settings, ChatLine& chat, int setting, const std::string& label,
                                           const std::string& value, bool editable)
    : Wnd(0, 0, kWidth, kHeight, -1.0), settings_(settings), chat_(chat), setting_(setting)
{
    // The label starts at the row's own left edge: 16 pixels further left it would stand
    // outside the list's rows, which cut its first letters off.
    label_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = 0, .y = 0, .width = kSettingValueX, .height = 32, .text = label, .fontName = "vt100", .fontSize = 24, .color = kLabelColor,
        .systemMemory = true}));
    label_->SetLineOffset(7);
    label_->RenderText();
    if (editable) {
        edit_.Reset(std::make_unique<RichTextEdit>(RichTextEditParams{.x = 346, .y = 1, .width = 166, .height = 26,
                                                                      .fontName = "vt100", .fontSize = 16, .color = kValueColor,
                                                                      .systemMemory = true, .frameSkin = "BluePlasmaInset"}));
        edit_->SetLineOffset(7);
        // The box starts at 346, and this inset of 6 brings its text to 352, in line with the
        // read-only values.
        edit_->SetHorizontalOffset(6);
        edit_->SetEditText(value, false, false, false);
    } else {
        value_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
            .x = kSettingValueX, .y = 0, .width = 356, .height = 32, .text = value, .fontName = "vt100", .fontSize = 16,
            .color = kValueColor, .systemMemory = true}));
        value_->SetLineOffset(9);
        value_->RenderText();
    }
}

GalaxyInfoSettingWnd::~GalaxyInfoSettingWnd() = default;

void GalaxyInfoSettingWnd::OnAttached()
{
    Wnd::OnAttached();
    label_.Attach(*this);
    value_.Attach(*this);
    edit_.Attach(*this);
}

void GalaxyInfoSettingWnd::OnChildClosed(Wnd* child)
{
    // The chain ends at the first Forget that returns true, as a closed child is held by one part
    // at most.
    label_.Forget(child) || value_.Forget(child) || edit_.Forget(child);
    Wnd::OnChildClosed(child);
}

// Works before the row is attached, since the constructor has already made the parts;
// GalaxyInfoWnd relies on this.
void GalaxyInfoSettingWnd::SetTooltip(const char* text, uint8_t displayFlag)
{
    Wnd::SetTooltip(text, displayFlag);
    if (label_)
        label_->SetTooltip(text, displayFlag);
    if (value_)
        value_->SetTooltip(text, displayFlag);
    if (edit_)
        edit_->SetTooltip(text, displayFlag);
}

bool GalaxyInfoSettingWnd::OnEnterKey(int32_t sender)
{
    // A read-only row has no edit box, so that test must precede the GetID call.
    if (!edit_ || sender != edit_->GetID())
        return Wnd::OnEnterKey(sender);
    chat_.SendCommand(GalaxyInfoRows::SettingCommand(settings_, setting_, edit_->GetEditText()));
    return true;
}
