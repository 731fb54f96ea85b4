#pragma once

#include "ui/widgets/DragStretchWnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}
class ButtonWnd;
class DropDownListWnd;
class RichTextSprite;
class TiledBackdrop;

// The frame of every full-size game screen (bank, shipyard, mail, news, ...): an
// 840 x 576 draggable panel at (50, 46) with a blue plasma background and a metal
// border from the screen's border map, a centred title whose font shrinks for long
// titles, close, back and forward buttons and, on some screens, a "..." action menu.
// While it is up it takes every mouse event over its area, so the game view below gets
// none. Back and forward walk the program's screen history (ScreenHistory) and re-open
// an entry through the client's window-command dispatcher (WindowCommands).
//
// An undecorated screen has no title, buttons, menu, border or background. Without a
// window manager the screen is not registered as the current one; without a session
// (ScreenSession) the close button only closes; when the dispatcher is missing or
// refuses an entry the screen stays open. A border map that cannot be read leaves only
// the plasma background (and the map's error box).
//
// Screens paint their background into one shared picture as they are built, and each
// keeps its own scaled copy of it, so every open screen shows its own border.
class InterfaceScreen : public DragStretchWnd {
public:
    static constexpr int32_t kX = 50;
    static constexpr int32_t kY = 46;
    static constexpr int32_t kWidth = 840;
    static constexpr int32_t kHeight = 576;
    static constexpr int32_t kLayer = 57200;
    static constexpr int32_t kOptionCount = 7;
    static constexpr int32_t kCloseSound = 44;
    static constexpr int32_t kCloseSoundLevel = 90;
    static constexpr uint32_t kTitleColor = 0xC7C7C7;
    // The ids the frame's own children report with.
    static constexpr int32_t kCloseButtonId = 30001;
    static constexpr int32_t kForwardButtonId = 30002;
    static constexpr int32_t kBackButtonId = 30003;
    static constexpr int32_t kActionMenuId = 30004;
    static constexpr const char* kBackgroundSprite = "BackgroundLargeBluePlasma";
    static constexpr const char* kBorderSprite = "BorderSmallGrayMetal";

    InterfaceScreen(const std::string& title, const std::string& defPath, bool decorated, bool withActionMenu);
    ~InterfaceScreen() override;

    // The title's font size for a title of `length` bytes: 36 up to 16, then smaller
    // down to 12 from 28 on.
    static int32_t TitleFontSize(size_t length);
    // Set by the colony screens while they build the biodome screen: a lower title,
    // shifted buttons and a shifted border.
    static void SetBiodomeLayout(bool on);
    static bool IsBiodomeLayout();
    // The background every screen shares (840 x 576), made on first use.
    static Brisk::Bitmap& SharedBackground();

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Every tick over the game world, whose heads-up display it keeps drawn over it.
    double NextTickDueIn() const override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetWidth(int32_t width) override;
    void SetHeight(int32_t height) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnMouseWheel(int32_t delta) override;
    bool OnRButtonDown(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;
    // Only the frame's edges, and the band around the title, start a drag.
    bool CanStartDrag(int32_t pressX, int32_t pressY) override;

    // --- screen
    virtual void RequestClose() { Close(); }
    // Screens with scrolling content show the view they had when the player left them.
    virtual void RestoreViewPosition(float /*view*/) {}
    virtual bool OnCloseButton();
    virtual bool OnForwardButton();
    virtual bool OnBackButton();
    virtual bool WantsKey(int32_t /*key*/) { return false; }
    virtual void OnScrollRequest(int32_t /*parameter*/) {}
    // Esc closes one layer a press: a screen with a window of its own open over it (a
    // picker, an order list) closes that window and answers true; false leaves Esc to
    // close the screen.
    virtual bool CloseTopLayer() { return false; }

    void SetTitle(const std::string& text);
    // Indices 0..6; larger ones are ignored.
    void SetOption(int32_t index, uint8_t value);
    uint8_t GetOption(int32_t index) const;
    void BuildBackground();
    void RenderBackground();
    // A view to restore at the next Refresh (the dispatcher sets it from the entry).
    void SetPendingView(float view) { pendingView_ = view; }
    float GetPendingView() const { return pendingView_; }
    void SetResetCursor(bool on) { resetCursor_ = on; }
    const std::string& GetDefPath() const { return defPath_; }
    const TiledBackdrop* GetBorderMap() const { return borderMap_.get(); }

    RichTextSprite* GetTitle() const { return title_; }
    ButtonWnd* GetCloseButton() const { return close_; }
    ButtonWnd* GetForwardButton() const { return forward_; }
    ButtonWnd* GetBackButton() const { return back_; }
    DropDownListWnd* GetActionMenu() const { return menu_; }

private:
    // Answers whether the event is the screen's: visible and over it.
    bool Swallows(int32_t x, int32_t y) const;
    // Re-opens an entry of the history; closes this screen when the dispatcher opened it.
    void Reopen(const struct ScreenHistoryEntry& entry);
    // Stops being the manager's current screen.
    void Unregister();
    void ReportRect();

    std::unique_ptr<TiledBackdrop> borderMap_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<ButtonWnd> ownClose_, ownForward_, ownBack_;
    std::unique_ptr<DropDownListWnd> ownMenu_;
    std::unique_ptr<RichTextSprite> ownTitle_;
    ButtonWnd* close_ = nullptr;
    ButtonWnd* forward_ = nullptr;
    ButtonWnd* back_ = nullptr;
    DropDownListWnd* menu_ = nullptr;
    RichTextSprite* title_ = nullptr;
    std::array<uint8_t, kOptionCount> options_{};
    float pendingView_ = 0.0f;
    std::string defPath_;
    bool resetCursor_ = true;
};
