#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <string>

class ChatLine;
class GalaxySettings;
class RichTextEdit;
class RichTextSprite;

// One row of the galaxy information screen: a setting's label and its value, as text
// or, when the player may change it, in an edit box whose Enter sends the change
// as a chat command on the chat line it is given (cleaned, see GalaxyInfoRows). The
// row's tool tip covers the label and the value. Without a connection the chat line
// sends nothing and says so in "debug.log".
class GalaxyInfoSettingWnd : public Wnd {
public:
    static constexpr int32_t kWidth = 712;
    static constexpr int32_t kHeight = 32;

    GalaxyInfoSettingWnd(const GalaxySettings& settings, ChatLine& chat, int setting, const std::string& label, const std::string& value,
                         bool editable);
    ~GalaxyInfoSettingWnd() override;

    bool OnEnterKey(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void SetTooltip(const char* text, uint8_t displayFlag) override;

    int Setting() const { return setting_; }
    RichTextEdit* Edit() const { return edit_.get(); }
    RichTextSprite* Value() const { return value_.get(); }

private:
    const GalaxySettings& settings_;
    ChatLine& chat_;
    int setting_;
    ChildPart<RichTextSprite> label_;
    ChildPart<RichTextSprite> value_;
    ChildPart<RichTextEdit> edit_;
};
