#pragma once

#include "net/ServiceAddresses.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RichTextSprite;

// "About": the full-size screen with the game's credits and where to reach its makers,
// one block of colour-tagged text under the frame's own close and history buttons. The
// text is laid out and drawn once when the screen is made; it has no controls and
// nothing to fail but the frame's border map (see InterfaceScreen).
class AboutWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "About";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\About.def";
    static constexpr int32_t kTextX = 114;
    static constexpr int32_t kTextY = 146;
    static constexpr int32_t kTextWidth = 740;
    static constexpr int32_t kTextHeight = 576;
    static constexpr int32_t kFontSize = 16;
    static constexpr uint32_t kTextColor = 0xC0B4B0;
    static constexpr uint32_t kKeyColor = 0xFF00FF;
    // Where players reach the game and its makers.
    static constexpr const char* kWebAddress = "www.wharfhold.example.org";
    static constexpr const char* kSupportAddress = ServiceAddresses::kSupportEmail;
    static constexpr const char* kTwitterHandle = "@WharfholdKV";
    static constexpr const char* kFacebookAddress = "www.example.org/WharfholdKV";

    AboutWnd();
    ~AboutWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // The credits, one entry per line of the text.
    static std::vector<std::string> CreditLines();

    RichTextSprite* GetText() const { return text_; }

private:
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<RichTextSprite> ownText_;
    RichTextSprite* text_ = nullptr;
};
