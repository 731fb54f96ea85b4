#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"

#include <cstdint>

class RichTextSprite;

// The galaxy map's port panel for the shown star system: what its trading port buys
// and sells in two columns with the port's name above, a star base's name, or why
// nothing is known (SystemPanelText::Columns). It keeps the system's id, never a
// pointer, so a system record deleted meanwhile shows nothing.
class WharfholdDataWnd : public Wnd {
public:
    static constexpr int32_t kX = 93;
    static constexpr int32_t kY = 101;
    static constexpr int32_t kWidth = 246;
    static constexpr int32_t kHeight = 476;

    WharfholdDataWnd();
    ~WharfholdDataWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    void ShowSystem(int system);
    int System() const { return system_; }
    RichTextSprite* Buying() const { return buying_.get(); }
    RichTextSprite* Selling() const { return selling_.get(); }
    RichTextSprite* Name() const { return name_.get(); }

private:
    int system_ = -1;
    ChildPart<RichTextSprite> buying_;
    ChildPart<RichTextSprite> selling_;
    ChildPart<RichTextSprite> name_;
};
