/*
 * Keeps three texts in step: what the edit holds, what the note holds, and shownText_, the last
 * text both agreed on. An edit that differs from shownText_ means the player typed; a note that
 * differs means it changed elsewhere. Typing is always taken first, then the note's text is copied
 * back into the edit.
 */
#include "hud/map/AnnotationWnd.h"

#include "engine/gfx/ColorMath.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/SystemNote.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"

namespace {
constexpr uint32_t kAnnotationTextColor = Brisk::RgbColor(176, 180, 192);
constexpr uint32_t kNoteColor = 0xC7C7C7;
}  // namespace

AnnotationWnd::AnnotationWnd(SystemNote& note) : Wnd(kX, kY, kWidth, kHeight, -1.0), note_(note)
{
    background_.Reset(std::make_unique<StretchWnd>(kX, kY + 56, kWidth, 188, "BluePlasmaInset", nullptr));
    title_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = kX, .y = kY + 16, .width = kWidth, .height = 32, .text = "Star System", .fontName = "vt100", .fontSize = 14,
        .color = kAnnotationTextColor, .alignment = 1, .systemMemory = true}));
    label_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = kX + 4, .y = kY + 40, .width = kWidth, .height = 16, .text = "Notes:", .fontName = "vt100", .fontSize = 14,
        .color = kAnnotationTextColor, .systemMemory = true}));
    edit_.Reset(std::make_unique<RichTextEdit>(RichTextEditParams{
        .x = kX + 4, .y = kY + 59, .width = kWidth - 8, .height = 182, .fontName = "Courier", .fontSize = 14,
        .color = kNoteColor, .systemMemory = true}));
    edit_->SetCharacterLimit(static_cast<int32_t>(SystemNote::kMaxBytes));
    edit_->SetEnterMakesLineBreak(true);
    // Recorded together with filling the edit, so the first TakeTyping does not mistake the loaded
    // text for typing.
    shownText_ = note_.Text();
    edit_->SetEditText(shownText_, false, false, false);
}

AnnotationWnd::~AnnotationWnd() = default;

void AnnotationWnd::OnAttached()
{
    Wnd::OnAttached();
    background_.Attach(*this);
    title_.Attach(*this);
    label_.Attach(*this);
    edit_.Attach(*this);
    if (title_)
        title_->RenderText();
    if (label_)
        label_->RenderText();
    // Replaces the placeholder title with the system's name, if one is known by now.
    Refresh();
}

void AnnotationWnd::OnChildClosed(Wnd* child)
{
    // The || chain stops at the first part that recognises the child. Later uses of a part check
    // it for null, since its window can close before the panel does.
    background_.Forget(child) || title_.Forget(child) || label_.Forget(child) || edit_.Forget(child);
    Wnd::OnChildClosed(child);
}

void AnnotationWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    TakeTyping();
    if (note_.Text() != shownText_)
        Refresh();
}

// What the player typed goes to the note; before the shown system's note has arrived
// the note refuses it and the edit shows the note's text again.
void AnnotationWnd::TakeTyping()
{
    // Ends the common case, nothing typed, without touching the note.
    if (!edit_ || edit_->GetEditText() == shownText_)
        return;
    // The note's own text is read back because it may keep less than was typed; the edit is then
    // corrected below. On a refusal shownText_ stays as it was, which undoes the typing.
    if (note_.Edit(edit_->GetEditText()))
        shownText_ = note_.Text();
    if (edit_->GetEditText() != shownText_)
        edit_->SetEditText(shownText_, false, false, false);
}

bool AnnotationWnd::Refresh()
{
    // Typing must reach the note before the save, or the last keystrokes since the previous tick
    // would be left out.
    TakeTyping();
    note_.SaveIfModified();
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(note_.System()) : nullptr;
    if (title_) {
        title_->SetText(system ? system->GetName() : "Star System", false);
        title_->RenderText();
    }
    if (edit_ && note_.Text() != shownText_) {
        shownText_ = note_.Text();
        edit_->SetEditText(shownText_, false, false, false);
    }
    Invalidate();
    return true;
}

void AnnotationWnd::SetPanelHidden(bool hidden)
{
    // Runs while showing too, so the title and text are current when the panel appears.
    Refresh();
    SetHidden(hidden, true);
}
