/*
 * Builds a borderless dialog window from a template and turns the window's messages into button
 * commands for the handler. Messages enter through HandleMessage, which passes keys and mouse
 * input on to HandleKey and HandleMouse; these share the focus, the captured button and the held
 * Space key, and send their results through Command. What the controls show is kept in controls_,
 * and Paint redraws all of it onto the canvas and presents it. A set window_ also marks the dialog
 * as alive: once Destroy has reset it, messages are refused and painting does nothing.
 */
#include "platform/dialogs/Dialog.h"

#include <SDL.h>
#include <algorithm>
#include <poll.h>

#include "platform/dialogs/DialogPainter.h"
#include "platform/video/Display.h"

namespace Platform {
namespace {

// units * base / divisor, rounded half away from zero as the system's MulDiv.
int ScaleUnits(int units, int base, int divisor)
{
    // The product is formed in 64 bits so that large units cannot overflow before the division.
    long long scaled = static_cast<long long>(units) * base;
    long long half = divisor / 2;
    // Division truncates toward zero, so half the divisor is added away from zero first: 5 units
    // at 6/4 give (30 + 2) / 4 = 8, and -5 give -8.
    return static_cast<int>(scaled >= 0 ? (scaled + half) / divisor : (scaled - half) / divisor);
}

}  // namespace

int DialogUnitsToPixelsX(int units)
{
    return ScaleUnits(units, 6, 4);
}

int DialogUnitsToPixelsY(int units)
{
    // 14 units give (182 + 4) / 8 = 23 pixels, the rounded 22.75.
    return ScaleUnits(units, 13, 8);
}

bool DesktopBounds(PixelRect& out)
{
    // SDL counts the starts of a subsystem, so this pair of calls leaves a video system that is
    // already running untouched and otherwise starts one just for the question.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Rect bounds;
    bool ok = SDL_GetDisplayBounds(0, &bounds) == 0;
    if (ok)
        out = PixelRect{bounds.x, bounds.y, bounds.w, bounds.h};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

// One control at run time, with its rectangle already in pixels. The picture is the control's own
// copy, position is a percentage, and pushed only affects how a button is drawn.
struct Dialog::Control {
    int id = 0;
    DialogControlKind kind = DialogControlKind::StaticText;
    PixelRect rect;
    std::string text;
    int position = 0;
    std::unique_ptr<Surface> picture;
    bool pushed = false;
};

std::unique_ptr<Dialog> Dialog::Create(const DialogTemplate& dialogTemplate, DialogHandler& handler, std::string& error)
{
    int width = DialogUnitsToPixelsX(dialogTemplate.width);
    int height = DialogUnitsToPixelsY(dialogTemplate.height);
    // Checked after scaling, since the window and the canvas are both made in pixels.
    if (width <= 0 || height <= 0) {
        error = "the dialog has no size";
        return nullptr;
    }
    std::unique_ptr<Font> font = Font::Create(dialogTemplate.font, error);
    if (!font)
        return nullptr;
    WindowOptions options;
    options.title = dialogTemplate.title;
    options.width = width;
    options.height = height;
    std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window)
        return nullptr;
    SDL_SetWindowBordered(window->Native(), SDL_FALSE);
    // Asked only now: while the window holds the video system it is not started twice.
    PixelRect desktop;
    // The desktop's own origin is added because it need not be 0: a 300 pixel wide dialog on a
    // 1920 pixel wide desktop lands 810 pixels from its left edge. Without bounds the window stays
    // where it was created.
    if (DesktopBounds(desktop))
        SDL_SetWindowPosition(window->Native(), desktop.x + (desktop.width - width) / 2, desktop.y + (desktop.height - height) / 2);
    std::unique_ptr<Display> display = Display::Create(*window, error);
    if (!display)
        return nullptr;

    // The dialog keeps a reference to the handler, so the handler must outlive it.
    std::unique_ptr<Dialog> dialog(new Dialog(std::move(window), std::move(display), std::move(font), handler, width, height));
    for (const DialogControlTemplate& item : dialogTemplate.controls) {
        Control control;
        control.id = item.id;
        control.kind = item.kind;
        control.rect = PixelRect{DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y), DialogUnitsToPixelsX(item.width),
                                 DialogUnitsToPixelsY(item.height)};
        control.text = item.text;
        // The list grows only here. Focus and capture are stored as indices into it, so removing
        // or reordering controls later would make them point at the wrong button.
        dialog->controls_.push_back(std::move(control));
    }
    // The first button takes the keyboard, as the first tab stop of a dialog does.
    dialog->MoveFocus(1);
    // The handler runs when all controls exist, so it can fill them in, but before the caller has
    // received the dialog from Create; it must use the reference it is given.
    handler.OnInitDialog(*dialog);
    dialog->Paint();
    return dialog;
}

Dialog::Dialog(std::unique_ptr<Window> window, std::unique_ptr<Display> display, std::unique_ptr<Font> font, DialogHandler& handler,
               int width, int height)
    : window_(std::move(window)), display_(std::move(display)), font_(std::move(font)), handler_(handler), canvas_(width, height)
{
}

// Deleting the dialog does not call OnDestroy; only Destroy does.
Dialog::~Dialog()
{
    // The display belongs to the window and must go first.
    display_.reset();
    window_.reset();
}

// With duplicate ids the first control in template order wins.
Dialog::Control* Dialog::Find(int id)
{
    for (Control& control : controls_) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

const Dialog::Control* Dialog::Find(int id) const
{
    return const_cast<Dialog*>(this)->Find(id);
}

Dialog::Control* Dialog::ButtonAt(int x, int y)
{
    // Later controls lie on top of earlier ones.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        // Other kinds are passed over, so a picture or text lying over a button does not block its
        // clicks.
        if (it->kind == DialogControlKind::PushButton && it->rect.Contains(x, y))
            return &*it;
    }
    return nullptr;
}

void Dialog::MoveFocus(int step)
{
    int count = static_cast<int>(controls_.size());
    // Without a focus the search starts one place before the first candidate: at the last control
    // going forward, so index 0 is tried first, and at index 0 going backward, so the last is.
    int start = focus_ >= 0 ? focus_ : (step > 0 ? count - 1 : 0);
    for (int i = 1; i <= count; ++i) {
        // The remainder of a negative number is negative, hence the second wrap: from index 0 of 3
        // controls, step -1 gives -1, then 2. The last round comes back to the start, so a sole
        // button keeps the focus. With no controls the loop never runs and nothing is divided by
        // zero.
        int index = ((start + step * i) % count + count) % count;
        if (controls_[index].kind == DialogControlKind::PushButton) {
            focus_ = index;
            return;
        }
    }
}

// The handler may call Destroy in here, so the callers do their repainting and state changes first
// and touch nothing of the dialog afterwards.
void Dialog::Command(int id)
{
    handler_.OnCommand(*this, id);
}

bool Dialog::TakeMessage(Message& out)
{
    return window_ && window_->TakeMessage(out);
}

bool Dialog::HandleMessage(const Message& message)
{
    if (!window_)
        return false;
    switch (message.kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
        return HandleKey(message);
    case MessageKind::Char:
        // The dialog's keys type nothing.
        return true;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp:
    case MessageKind::MouseMove:
        return HandleMouse(message);
    case MessageKind::Paint:
    case MessageKind::Activate:
        Paint();
        return true;
    // Closing only sends the cancel command; the window stays until the handler destroys the
    // dialog. Quit, below, tears it down without asking.
    case MessageKind::Close:
        Command(kIdCancel);
        return true;
    case MessageKind::Quit:
        Destroy();
        return true;
    default:
        return false;
    }
}

bool Dialog::HandleKey(const Message& message)
{
    Control* focused = focus_ >= 0 ? &controls_[focus_] : nullptr;
    bool down = message.kind == MessageKind::KeyDown;
    switch (message.key) {
    case VirtualKey::Return:
        // Enter acts on the press; its release is still reported as handled.
        if (down)
            Command(focused ? focused->id : kIdOk);
        return true;
    case VirtualKey::Escape:
        if (down)
            Command(kIdCancel);
        return true;
    case VirtualKey::Tab:
        if (down) {
            MoveFocus(window_->IsKeyDown(VirtualKey::Shift) ? -1 : 1);
            Paint();
        }
        return true;
    case VirtualKey::Space:
        if (!focused)
            return true;
        // Key repeats are ignored, and so is Space while the mouse holds a button down.
        if (down && !message.repeat && captured_ < 0) {
            spaceHeld_ = true;
            focused->pushed = true;
            Paint();
        } else if (!down && spaceHeld_) {
            // Reached only if the press was accepted and no mouse click has cancelled it since.
            // The button is drawn released before the command goes out.
            spaceHeld_ = false;
            focused->pushed = false;
            Paint();
            Command(focused->id);
        }
        return true;
    default:
        return false;
    }
}

bool Dialog::HandleMouse(const Message& message)
{
    if (message.kind == MessageKind::ButtonDown) {
        if (message.button != MouseButton::Left)
            return true;
        Control* button = ButtonAt(message.x, message.y);
        if (!button)
            return true;
        // A mouse press cancels a Space press in progress, so letting go of Space later sends no
        // second command.
        spaceHeld_ = false;
        for (Control& control : controls_)
            control.pushed = false;
        captured_ = static_cast<int>(button - controls_.data());
        focus_ = captured_;
        button->pushed = true;
        // With the mouse captured, moves and the release still arrive when the pointer has left
        // the window.
        SDL_CaptureMouse(SDL_TRUE);
        Paint();
        return true;
    }
    // With no button held, a move is reported as unused, while a release is swallowed.
    if (captured_ < 0)
        return message.kind != MessageKind::MouseMove;
    Control& button = controls_[captured_];
    bool inside = button.rect.Contains(message.x, message.y);
    if (message.kind == MessageKind::MouseMove) {
        // Repaints only when the pointer crosses the button's edge, not on every move.
        if (button.pushed != inside) {
            button.pushed = inside;
            Paint();
        }
        return true;
    }
    if (message.button != MouseButton::Left)
        return true;
    // The capture ends before the command is sent, so the handler finds the click finished.
    // Whether it counts depends on where the button was released, not on where it was pressed.
    captured_ = -1;
    button.pushed = false;
    SDL_CaptureMouse(SDL_FALSE);
    Paint();
    if (inside)
        Command(button.id);
    return true;
}

void Dialog::WaitForInput(int descriptor, int timeoutMs)
{
    if (!window_)
        return;
    // Events that are already waiting must end the call at once, so they are gathered and checked
    // before any blocking.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return;
    if (descriptor < 0) {
        // The null event leaves what arrives in the queue instead of taking it out.
        SDL_WaitEventTimeout(nullptr, timeoutMs);
        return;
    }
    pollfd entry{descriptor, POLLIN, 0};
    ::poll(&entry, 1, timeoutMs);
}

void Dialog::Destroy()
{
    if (!window_)
        return;
    // Both are gone before the handler is told, so IsDestroyed is already true inside OnDestroy,
    // and a nested Destroy returns at once instead of notifying twice. The controls remain, so
    // their texts and positions can still be read.
    display_.reset();
    window_.reset();
    handler_.OnDestroy(*this);
}

void Dialog::SetItemText(int id, std::string_view text)
{
    Control* control = Find(id);
    // An unchanged text costs no repaint, so an owner may set it as often as it likes.
    if (!control || control->text == text)
        return;
    control->text = text;
    Paint();
}

std::string Dialog::ItemText(int id) const
{
    const Control* control = Find(id);
    return control ? control->text : std::string();
}

void Dialog::SetProgress(int id, int position)
{
    Control* control = Find(id);
    // Clamped before the comparison: 130 is stored as 100, and a second 130 changes nothing and
    // skips the repaint.
    position = std::clamp(position, 0, 100);
    if (!control || control->position == position)
        return;
    control->position = position;
    Paint();
}

int Dialog::Progress(int id) const
{
    const Control* control = Find(id);
    return control ? control->position : 0;
}

void Dialog::SetPicture(int id, const Surface& picture)
{
    Control* control = Find(id);
    if (!control)
        return;
    // The pixels are copied into a new surface of the same size, so the caller may drop or change
    // its own afterwards.
    control->picture = std::make_unique<Surface>(picture.Width(), picture.Height());
    control->picture->Blit(0, 0, picture, PixelRect{0, 0, picture.Width(), picture.Height()}, false);
    Paint();
}

void Dialog::SetFocus(int id)
{
    Control* control = Find(id);
    // Other kinds are refused, which keeps focus_ either -1 or the index of a push button.
    if (!control || control->kind != DialogControlKind::PushButton)
        return;
    focus_ = static_cast<int>(control - controls_.data());
    Paint();
}

int Dialog::FocusedControl() const
{
    return focus_ >= 0 ? controls_[focus_].id : 0;
}

PixelRect Dialog::ControlRect(int id) const
{
    const Control* control = Find(id);
    return control ? control->rect : PixelRect{};
}

PixelRect Dialog::WindowRect() const
{
    // The size comes from the canvas, so after Destroy the rectangle keeps its size and sits at 0,
    // 0.
    PixelRect rect{0, 0, canvas_.Width(), canvas_.Height()};
    if (window_)
        SDL_GetWindowPosition(window_->Native(), &rect.x, &rect.y);
    return rect;
}

void Dialog::Move(int x, int y)
{
    if (window_)
        SDL_SetWindowPosition(window_->Native(), x, y);
}

void Dialog::Show()
{
    if (!window_)
        return;
    SDL_ShowWindow(window_->Native());
    SDL_RaiseWindow(window_->Native());
    Paint();
}

void Dialog::Paint()
{
    if (!window_)
        return;
    canvas_.FillAll(0xFF000000u | DialogPainter::kFaceColour);
    // Drawn in template order, so later controls cover earlier ones; ButtonAt searches backward to
    // match.
    for (int i = 0; i < static_cast<int>(controls_.size()); ++i) {
        Control& control = controls_[i];
        switch (control.kind) {
        case DialogControlKind::Picture:
            // Until SetPicture is called the area simply shows the face colour.
            if (control.picture)
                DialogPainter::PaintPicture(canvas_, control.rect, *control.picture);
            break;
        case DialogControlKind::ProgressBar:
            DialogPainter::PaintProgressBar(canvas_, control.rect, control.position);
            break;
        case DialogControlKind::StaticText:
            DialogPainter::PaintStaticText(canvas_, control.rect, *font_, control.text);
            break;
        case DialogControlKind::PushButton:
            DialogPainter::PaintPushButton(canvas_, control.rect, *font_, control.text, i == focus_, control.pushed);
            break;
        }
    }
    display_->Present(canvas_);
}

}  // namespace Platform
