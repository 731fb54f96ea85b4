#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Fonts.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"

namespace Platform {

class Display;
class Dialog;

// Dialog units are those of an 8-point dialog font: one unit is 1.5 pixels across
// and 1.625 pixels down, rounded as the system maps dialog rectangles.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// The desktop's rectangle on the primary display; false when the video system
// cannot tell.
bool DesktopBounds(PixelRect& out);

enum class DialogControlKind {
    Picture,      // a picture shown at its own size from the control's corner
    ProgressBar,  // a bar filled from 0 to 100
    StaticText,   // centred text on the dialog's face colour, wrapped at word breaks
    PushButton,   // a button that sends its id as a command when clicked
};

struct DialogControlTemplate {
    int id = 0;
    DialogControlKind kind = DialogControlKind::StaticText;
    int x = 0;  // dialog units
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;  // Windows-1252
};

struct DialogTemplate {
    std::string title;  // Windows-1252; the window has no caption bar to show it
    int width = 0;      // dialog units
    int height = 0;
    // The face of the dialog font: the sans face fontconfig picks, at a character
    // height of 11 pixels (8 points).
    FontRequest font{"sans-serif", -11};
    std::vector<DialogControlTemplate> controls;  // drawn in this order
};

// What a dialog tells its owner, as a dialog procedure is told.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual void OnInitDialog(Dialog&) {}
    // A button was clicked (its id), Enter pressed (the focused button's id, else
    // `Dialog::kIdOk`), or Escape pressed or the window's close asked for
    // (`Dialog::kIdCancel`).
    virtual void OnCommand(Dialog& dialog, int id) = 0;
    // The dialog went away (`Dialog::Destroy`, or the program was asked to end).
    virtual void OnDestroy(Dialog&) {}
};

// A small modeless dialog in its own borderless SDL2 window, laid out in dialog
// units from a template: pictures, progress bars, centred static texts and push
// buttons. The owner's loop takes the window's messages one at a time
// (`TakeMessage`) and hands each to `HandleMessage`, which does what the system's
// dialog manager does with keys and the mouse: Tab moves the focus between buttons,
// Enter clicks the focused button, Space clicks it when let go, Escape and the
// window's close send the cancel command, and a mouse click counts only when both
// press and release are inside the same button. Changing a text or a bar repaints
// at once, so the dialog stays current while its owner works between messages.
//
// `Create` fails (null and an error text) when the window, its renderer or the
// dialog font cannot be made. After `Destroy` the window is gone and every call
// does nothing.
class Dialog {
public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    static std::unique_ptr<Dialog> Create(const DialogTemplate& dialogTemplate, DialogHandler& handler, std::string& error);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Takes the next message of the dialog's window; false when none waits.
    bool TakeMessage(Message& out);
    // The dialog's handling of a message; false when it had no use for it.
    bool HandleMessage(const Message& message);
    // Waits at most `timeoutMs` until the window has a message or, when `descriptor`
    // is not negative, that descriptor is readable.
    void WaitForInput(int descriptor, int timeoutMs);

    void Destroy();
    bool IsDestroyed() const { return !window_; }

    void SetItemText(int id, std::string_view text);
    std::string ItemText(int id) const;
    void SetProgress(int id, int position);
    int Progress(int id) const;
    void SetPicture(int id, const Surface& picture);
    // Makes the button the one that keyboard input goes to.
    void SetFocus(int id);
    int FocusedControl() const;

    // The control's rectangle in the dialog's pixels; empty for an unknown id.
    PixelRect ControlRect(int id) const;
    // The window's place on the desktop and its size.
    PixelRect WindowRect() const;
    void Move(int x, int y);
    void Show();

    // The dialog as last painted.
    const Surface& Canvas() const { return canvas_; }
    Window* GetWindow() const { return window_.get(); }

private:
    struct Control;

    Dialog(std::unique_ptr<Window> window, std::unique_ptr<Display> display, std::unique_ptr<Font> font, DialogHandler& handler,
           int width, int height);
    Control* Find(int id);
    const Control* Find(int id) const;
    Control* ButtonAt(int x, int y);
    void MoveFocus(int step);
    void Command(int id);
    bool HandleKey(const Message& message);
    bool HandleMouse(const Message& message);
    void Paint();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Font> font_;
    DialogHandler& handler_;
    Surface canvas_;
    std::vector<Control> controls_;
    int focus_ = -1;        // index of the focused button
    int captured_ = -1;     // index of the button the mouse went down on
    bool spaceHeld_ = false;
};

}  // namespace Platform
