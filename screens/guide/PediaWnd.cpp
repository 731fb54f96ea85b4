/*
 * Shows one encyclopedia page at a time, with its title, text and, where the topic has one, a
 * picture. Buttons, and callers that restore a page, go through ShowTopic, which records the step
 * in the history, swaps the picture, lays out the text and remembers the topic. Scrolling comes in
 * two ways, as a fraction from the bar or as a line number, and both end as a fraction set on the
 * text. The parts are built in the constructor and handed to the window tree on attachment; plain
 * pointers reach them from then on.
 */
#include "screens/guide/PediaWnd.h"
#include "ui/ChildPart.h"

#include "engine/gfx/Bitmap.h"
#include "screens/guide/LorevaultPages.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <strings.h>

namespace {

constexpr uint32_t kPediaTextColor = 0xC0B4B0;
// One value for all windows of this kind, so a newly opened one can go on from the topic an
// earlier one showed. It is lost when the program ends.
int32_t lastTopic = 0;

std::unique_ptr<ButtonWnd> PediaWndSmallButton(int32_t x, const char* label, const char* tooltip, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, 84, 36, 36,
        ButtonLook { .skinName = "BlueButtonSmall", .label = label, .skinKind = ButtonLook::kSkinSprite, .fontSize = 20,
            .labelInsetX = 0, .labelInsetY = 7, .fontName = "Bitstream Vera Sans Mono" });
    button->SetID(id);
    button->SetTooltip(tooltip, 1);
    return button;
}

}  // namespace

PediaWnd::PediaWnd(const LorevaultPages& pages)
    : InterfaceScreen(kTitle, kBorderMap, true, false), pages_(pages)
{
    ownContents_ = PediaWndSmallButton(642, "TC", "go to Table of Contents", kContentsId);
    contents_ = ownContents_.get();
    ownIndex_ = PediaWndSmallButton(600, "I", "go to Pedia index", kIndexId);
    index_ = ownIndex_.get();
    ownScrollBar_ = std::make_unique<ScrollBarWnd>(
        ScrollBarWnd::Params { .x = 859, .y = 146, .width = 20, .height = 416, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 20 });
    ownScrollBar_->SetID(kScrollId);
    scrollBar_ = ownScrollBar_.get();
    ownText_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 130, .y = 146, .width = 680, .height = 416, .fontName = "Courier", .fontSize = 16, .charWidth = -1, .color = kPediaTextColor });
    text_ = ownText_.get();
    ownTitle_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 95, .y = 82, .width = 248, .height = 20, .fontName = "Venus Rising", .fontSize = 14, .charWidth = -1, .color = kPediaTextColor });
    ownTitle_->SetSingleLine(true);
    title_ = ownTitle_.get();
    // The picture starts without an image; ShowPicture supplies the bitmap and the real size
    // later.
    ownPicture_ = std::make_unique<StretchWnd>(478, 308, 250, 300, "", nullptr);
    picture_ = ownPicture_.get();
}

PediaWnd::~PediaWnd() = default;

int32_t PediaWnd::LastTopic()
{
    return lastTopic;
}

void PediaWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownText_);
    AttachOwned(*this, ownTitle_);
    AttachOwned(*this, ownScrollBar_);
    AttachOwned(*this, ownContents_);
    AttachOwned(*this, ownIndex_);
    AttachOwned(*this, ownPicture_);
    // This hides whatever picture is there, so ShowTopic has to come after attachment for its
    // picture to stay visible.
    if (picture_)
        picture_->SetHidden(true, true);
}

void PediaWnd::OnChildClosed(Wnd* child)
{
    // The pointer is taken by reference, so the member itself is cleared. The lambda is generic
    // because the parts have different types.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(contents_);
    forget(index_);
    forget(scrollBar_);
    forget(text_);
    forget(title_);
    forget(picture_);
    InterfaceScreen::OnChildClosed(child);
}

void PediaWnd::ShowPicture(int32_t topic)
{
    if (!picture_)
        return;
    const std::string path = LorevaultPages::ShipPicture(topic);
    if (path.empty()) {
        picture_->SetHidden(true, true);
        return;
    }
    // The file is read only when the path differs from the loaded one, ignoring case. After a
    // failed load the earlier bitmap and its path are both kept, so going back to that topic needs
    // no new read.
    if (!bitmap_ || strcasecmp(bitmapPath_.c_str(), path.c_str()) != 0) {
        auto bitmap = std::make_unique<Brisk::Bitmap>();
        if (bitmap->Load(path, Brisk::LoadOptions {}) != Brisk::Bitmap::kLoaded) {
            picture_->SetHidden(true, true);
            return;
        }
        // The widget gets the new bitmap before the move below frees the old one; the other way
        // round it would for a moment point at freed memory.
        picture_->SetBitmap(bitmap.get());
        bitmap_ = std::move(bitmap);
        bitmapPath_ = path;
    }
    picture_->SetWidth(bitmap_->Width());
    picture_->SetHeight(bitmap_->Height());
    picture_->RebuildSprite();
    picture_->SetHidden(false, true);
}

void PediaWnd::ShowTopic(int32_t topic, bool restoring, float fraction)
{
    if (topic < 0)
        topic = lastTopic;
    // A restored page is already a step in the history, and pushing it again would add a
    // duplicate.
    if (!restoring)
        PushScreenHistory(kHistoryKind, topic, 0.0f, -1);
    ShowPicture(topic);
    if (text_) {
        text_->Clear(false);
        text_->SetText(pages_.PageText(topic), false);
        // The text is laid out first because the bar's range depends on the line count that the
        // layout gives.
        text_->RenderText();
        if (scrollBar_) {
            scrollBar_->SetRange(text_->GetLineCount(), text_->GetVisibleLines(), 1, false);
            scrollBar_->SetPosition(0, false);
        }
        text_->SetScrollFraction(0.0f);
        // The fraction counts only for a restored page: a call with restoring false and 0.7 still
        // starts at the top. It is applied after the range is set, since the bar was just put back
        // to 0.
        if (restoring)
            SetScroll(fraction);
        text_->RenderText();
        text_->Invalidate();
    }
    if (title_) {
        title_->Clear(false);
        title_->SetText(LorevaultPages::TopicTitle(topic), false);
        title_->RenderText();
        title_->Invalidate();
    }
    // The resolved topic is stored, so after a call with -1 the window reports the real number.
    topic_ = topic;
    lastTopic = topic;
    Invalidate();
}

bool PediaWnd::OnCommand(int32_t sender)
{
    if (sender == kContentsId) {
        ShowTopic(LorevaultPages::kContents, false, 0.0f);
        return true;
    }
    if (sender == kIndexId) {
        ShowTopic(LorevaultPages::kIndex, false, 0.0f);
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

bool PediaWnd::OnScroll(int32_t sender, float position, bool /*flag*/)
{
    if (sender != kScrollId || !text_)
        return false;
    text_->SetScrollFraction(position);
    text_->RenderText();
    text_->Invalidate();
    return true;
}

void PediaWnd::SetScroll(float fraction)
{
    // Moves the bar and the text together but draws nothing; callers lay the text out afterwards.
    if (scrollBar_)
        scrollBar_->SetFraction(fraction, false);
    if (text_)
        text_->SetScrollFraction(fraction);
}

void PediaWnd::OnScrollRequest(int32_t lines)
{
    const int32_t most = text_ ? text_->GetMaxFirstLine() : 0;
    SetScroll(static_cast<float>(lines) / static_cast<float>(most > 0 ? most : 1));
    if (text_) {
        text_->RenderText();
        text_->Invalidate();
    }
}
