#pragma once

#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}
class ButtonWnd;
class LorevaultPages;
class RichTextSprite;
class ScrollBarWnd;
class StretchWnd;

// "Lore Vault", the encyclopedia: one page at a time with its title, a scroll bar,
// the ship's picture on the sixteen ship-profile pages, and buttons to the table of
// contents and the index, each of which is a step of the screen history. A topic the
// pages do not hold shows their "no such page" text; a picture that cannot be loaded
// leaves the picture hidden. Topic -1 shows the topic shown last.
class PediaWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Lore Vault";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\Pedia.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::Encyclopedia);
    static constexpr int32_t kContentsId = 1;
    static constexpr int32_t kIndexId = 2;
    static constexpr int32_t kScrollId = 3;

    explicit PediaWnd(const LorevaultPages& pages);
    ~PediaWnd() override;

    void ShowTopic(int32_t topic, bool restoring, float fraction);
    bool OnCommand(int32_t sender) override;
    bool OnScroll(int32_t sender, float position, bool flag) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void OnScrollRequest(int32_t lines) override;
    void SetScroll(float fraction);

    // The topic shown last by any encyclopedia screen (0 at first).
    static int32_t LastTopic();
    int32_t GetTopic() const { return topic_; }
    RichTextSprite* GetPageText() const { return text_; }
    RichTextSprite* GetPageTitle() const { return title_; }
    StretchWnd* GetPicture() const { return picture_; }
    ScrollBarWnd* GetScrollBar() const { return scrollBar_; }
    const Brisk::Bitmap* GetPictureBitmap() const { return bitmap_.get(); }

private:
    void ShowPicture(int32_t topic);

    const LorevaultPages& pages_;
    std::unique_ptr<ButtonWnd> ownContents_, ownIndex_;
    std::unique_ptr<ScrollBarWnd> ownScrollBar_;
    std::unique_ptr<RichTextSprite> ownText_, ownTitle_;
    std::unique_ptr<StretchWnd> ownPicture_;
    ButtonWnd* contents_ = nullptr;
    ButtonWnd* index_ = nullptr;
    ScrollBarWnd* scrollBar_ = nullptr;
    RichTextSprite* text_ = nullptr;
    RichTextSprite* title_ = nullptr;
    StretchWnd* picture_ = nullptr;
    // The picture shown now and the file it came from; kept while the window lives.
    std::unique_ptr<Brisk::Bitmap> bitmap_;
    std::string bitmapPath_;
    int32_t topic_ = -1;
};
