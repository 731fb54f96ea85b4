#pragma once

#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ButtonWnd;
class RequestChannel;
class RichTextSprite;
class StretchWnd;

// What the mission screens share: the frame with the mission border map, the inset
// panel with its detail text, the buttons' look, the Enter key swallowed, and the
// owner's note when the screen goes (so the owner never keeps a closed screen). A
// detail text or button closed before the screen is simply not touched again.
class MissionScreen : public InterfaceScreen {
public:
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\Mission.def";
    static constexpr int32_t kEnterKey = 13;
    struct Place {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    // `requests`: where the screen's answers to the galaxy go.
    MissionScreen(const std::string& title, const Place& inset, RequestChannel& requests);
    ~MissionScreen() override;

    // Told once, as the screen closes or is destroyed.
    void SetOnGone(std::function<void(MissionScreen*)> onGone) { onGone_ = std::move(onGone); }

    bool OnKeyDown(int32_t key) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    void SetDetailText(const std::string& text);
    RichTextSprite* GetDetailText() const { return detail_; }

protected:
    RequestChannel& requests_;

    static std::unique_ptr<ButtonWnd> MakeButton(const Place& place, const std::string& label, int32_t id);
    // Attaches a part the screen made on its next depth slot (or at `offset`).
    template <typename Part>
    Part* AttachPart(std::unique_ptr<Part>& part, int32_t offset = kNextChildSlot)
    {
        Part* raw = part.get();
        if (raw)
            AttachChild(part.release(), offset, nullptr, false);
        return raw;
    }
    // Forgets the part when it closes.
    virtual void ForgetPart(Wnd* /*child*/) {}

private:
    void Gone();

    std::unique_ptr<StretchWnd> ownInset_;
    std::unique_ptr<RichTextSprite> ownDetail_;
    StretchWnd* inset_ = nullptr;
    RichTextSprite* detail_ = nullptr;
    std::function<void(MissionScreen*)> onGone_;
};
