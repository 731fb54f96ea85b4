#pragma once

#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Sprite;
class SpriteRegistry;
}
class CharCreateClient;
class ButtonWnd;
class Portrait;
class RichTextSprite;
class SliderWnd;
class TextEditWnd;

// The front-end screen where a player who has no character in the chosen galaxy makes
// one: a portrait with five optional overlays, 15 points spread over charisma,
// dexterity and wisdom with three linked sliders, and a name. Done checks the name
// (CheckCharacterName) and sends the create request; the galaxy's answer comes back
// through ShowMessage. Cancel returns to the galaxy list. While it waits the screen
// keeps the connection alive every 5 seconds.
//
// It asks the client object it is handed (CharCreateClient) for everything outside
// itself; without one every call to it is logged as not handled and the screen answers
// as for a player with no connection. Without a game connection nothing is sent, and
// every button first resets the player state (which shows the galaxy list again). A name that breaks a rule is never sent: its
// text is shown and the player can edit. Remembered choices out of range are not used.
class CharCreateWnd : public Wnd {
public:
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 768;
    static constexpr int32_t kNameLimit = 15;
    static constexpr int32_t kPlayerPortraits = 26;
    static constexpr int32_t kStaffPortraits = 27;
    static constexpr int32_t kDefaultPortrait = 18;
    static constexpr int32_t kDefaultPoints = 5;
    static constexpr double kKeepAliveSeconds = 5.0;
    static constexpr uint32_t kActivityReport = 3;

    enum ChildId : int32_t {
        kNameId = 1,
        kCharismaId,
        kDexterityId,
        kWisdomId,
        kPreviousId,
        kNextId,
        kOverlay0Id,
        kDoneId = kOverlay0Id + 5,
        kCancelId,
    };

    static const char* const kIntroText;
    static const char* const kCreatingText;

    // The window covers the 1024 x 768 design screen with its corner at (x, y); the
    // tourney text exists only for at least one tourney point. The background comes from
    // `sprites` (none drawn without it).
    CharCreateWnd(CharCreateClient* client, const Brisk::SpriteRegistry* sprites, int32_t tourneyPoints, int32_t x = 0, int32_t y = 0);
    ~CharCreateWnd() override;

    // --- window
    void Tick(double seconds) override;
    // The next keep-alive.
    double NextTickDueIn() const override;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetDrawList(Brisk::DrawList* list) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnSliderChanged(int32_t sender, float position, int32_t flags) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void Close() override;

    // --- creation
    // Shows a text (the galaxy's answer) and releases Done: nothing is pending now.
    void ShowMessage(const std::string& text);
    void SetInfoText(const std::string& text);
    std::string GetInfoText() const;
    void SetSlidersFromValues();
    void BalanceSliders();
    void SyncLayerCheckboxes();
    int32_t GetPortraitIndex() const { return portraitIndex_; }
    int32_t GetLayerMask() const;
    const std::array<int32_t, 3>& GetValues() const { return values_; }

    // --- children
    TextEditWnd* GetNameEdit() const { return name_; }
    SliderWnd* GetSlider(int32_t attribute) const { return sliders_[size_t(attribute)]; }
    RichTextSprite* GetValueLabel(int32_t attribute) const { return labels_[size_t(attribute)]; }
    RichTextSprite* GetTourneyText() const { return tourney_; }
    ButtonWnd* GetPreviousButton() const { return previous_; }
    ButtonWnd* GetNextButton() const { return next_; }
    ButtonWnd* GetOverlayBox(int32_t layer) const { return overlays_[size_t(layer)]; }
    ButtonWnd* GetDoneButton() const { return done_; }
    ButtonWnd* GetCancelButton() const { return cancel_; }
    Portrait* GetPortrait() const { return portrait_.get(); }

private:
    template <typename Child> Child* Keep(std::unique_ptr<Child> child, int32_t id);
    void LoadChoices();
    void WriteLabels();
    void StepPortrait(int32_t step);
    void Create();
    void Cancel();
    void SendKeepAlive();
    // The help text of the attribute under a press, or the intro.
    std::string HelpTextAt(int32_t x, int32_t y) const;
    int32_t PortraitCount() const;

    CharCreateClient* client_;
    std::vector<std::unique_ptr<Wnd>> waiting_;
    std::unique_ptr<Brisk::Sprite> background_;
    std::unique_ptr<Portrait> portrait_;
    RichTextSprite* info_ = nullptr;
    RichTextSprite* tourney_ = nullptr;
    TextEditWnd* name_ = nullptr;
    std::array<SliderWnd*, 3> sliders_{};
    std::array<RichTextSprite*, 3> labels_{};
    ButtonWnd* previous_ = nullptr;
    ButtonWnd* next_ = nullptr;
    std::array<ButtonWnd*, 5> overlays_{};
    ButtonWnd* done_ = nullptr;
    ButtonWnd* cancel_ = nullptr;

    int32_t portraitIndex_ = kDefaultPortrait;
    int32_t initialMask_ = 0;
    std::array<int32_t, 3> values_{kDefaultPoints, kDefaultPoints, kDefaultPoints};
    double keepAlive_ = 0.0;
};
