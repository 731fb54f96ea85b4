#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"

#include <cstdint>

class RichTextEdit;
class RichTextSprite;
class StretchWnd;
class SystemNote;

// The galaxy map's notes panel: the player's private note on the shown star system,
// typed into an edit over the map's `SystemNote`. The note keeps the rules (saved only
// once loaded and modified, cut to 255 bytes); the panel shows its text, passes the
// player's typing on once a tick and, while the shown system's note has not arrived,
// puts the edit back to the note's text so nothing typed early is saved over it.
class AnnotationWnd : public Wnd {
public:
    static constexpr int32_t kX = 93;
    static constexpr int32_t kY = 101;
    static constexpr int32_t kWidth = 246;
    static constexpr int32_t kHeight = 476;

    explicit AnnotationWnd(SystemNote& note);
    ~AnnotationWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Tick(double seconds) override;
    // Every tick: it takes the typing and follows the note.
    double NextTickDueIn() const override { return 0.0; }
    bool Refresh() override;

    // The panel is hidden or shown (by the map's tabs); hiding saves a modified note.
    void SetPanelHidden(bool hidden);
    RichTextEdit* Edit() const { return edit_.get(); }
    RichTextSprite* Title() const { return title_.get(); }

private:
    void TakeTyping();

    SystemNote& note_;
    std::string shownText_;
    ChildPart<StretchWnd> background_;
    ChildPart<RichTextSprite> title_;
    ChildPart<RichTextSprite> label_;
    ChildPart<RichTextEdit> edit_;
};
