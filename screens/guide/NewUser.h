#pragma once

#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RichTextSprite;
class ScrollBarWnd;

// "New User Information": the welcome page a newly created character sees, four
// fixed paragraphs in a scrolling text. Closing it tells its owner (`closed`, which
// clears the client's new-player flag). It draws nothing when its font is missing and
// has nothing that can fail otherwise.
class NewUser : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "New User Information";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\news.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::NewUser);
    static constexpr int32_t kScrollId = 1;

    explicit NewUser(std::function<void()> closed = {});
    ~NewUser() override;

    static const std::vector<std::string>& Paragraphs();

    bool OnScroll(int32_t sender, float position, bool flag) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;
    void Close() override;

    RichTextSprite* GetText() const { return text_; }
    ScrollBarWnd* GetScrollBar() const { return scrollBar_; }

private:
    std::function<void()> closed_;
    std::unique_ptr<ScrollBarWnd> ownScrollBar_;
    std::unique_ptr<RichTextSprite> ownText_;
    ScrollBarWnd* scrollBar_ = nullptr;
    RichTextSprite* text_ = nullptr;
};
