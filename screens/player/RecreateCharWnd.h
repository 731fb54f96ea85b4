#pragma once

#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class ClientCharacter;
class Portrait;
class PortraitPictureWnd;
class RecreateCharClient;
class RequestChannel;
class RichTextSprite;
class SliderWnd;
class TextEditWnd;

// "Re-create Character": a player already in the game world buys a new name,
// attributes and portrait for the character, keeping everything else. The three
// attribute sliders keep 15 points between them (each 0 to 10); a slider used in the
// last two minutes stays where it is while the others take up the difference. Create
// checks the name (CheckCharacterName), then sends the store purchase of the
// re-creation and the create request.
//
// Create stays locked from the press until the galaxy answers, so a double click buys
// once. A name that breaks a rule is never sent; its text is shown. When the points
// cannot be balanced the other sliders go back to the values they had. Without a game
// connection the requests are logged as not sent and the button unlocks at once.
// The galaxy's kind and the machine identifier come from the client object
// (RecreateCharClient); the requests go out on the channel it is given. The chosen portrait is composed into the portrait frame's own
// picture at each change; a portrait the installation lacks leaves it black.
class RecreateCharWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Re-create Character";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\Mission.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::RecreateCharacter);
    static constexpr int32_t kPortraitCount = 27;
    static constexpr int32_t kDefaultPoints = 5;
    static constexpr int32_t kTotalPoints = 15;
    static constexpr int32_t kMostPoints = 10;
    static constexpr int32_t kNameLimit = 15;
    static constexpr uint8_t kStoreKind = 4;
    static constexpr uint8_t kNameTaken = 12;
    static constexpr uint8_t kNeedsTokens = 13;
    static const char* const kIntroText;
    static const char* const kNameTakenText;

    enum ChildId : int32_t {
        kNameId = 1,
        kCharismaId,
        kDexterityId,
        kWisdomId,
        kPreviousId,
        kNextId,
        kOverlay0Id,
        kCreateId = kOverlay0Id + 5,
    };

    // Where a slider shows a value: the middle of its band.
    static float FractionOf(int32_t value);
    // The value of a slider's fraction.
    static int32_t ValueOf(float fraction);

    // The attributes start as the character's own, without bonuses (5 each without a
    // record).
    RecreateCharWnd(const ClientCharacter* character, const RecreateCharClient& client, RequestChannel& requests);
    ~RecreateCharWnd() override;

    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnSliderChanged(int32_t sender, float position, int32_t flags) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void Close() override;

    // The name and portrait of the character; the attributes are those of construction.
    void LoadCharacter(const ClientCharacter& character);
    // The galaxy's answer to the create request.
    void HandleResult(uint8_t code);
    void ShowText(const std::string& text);
    // Runs once as the screen goes: the client forgets its pointer there.
    void SetClosedCallback(std::function<void()> callback) { closed_ = std::move(callback); }
    // The premium store, for a galaxy that wants tokens first.
    void SetOpenStore(std::function<void()> open) { openStore_ = std::move(open); }

    const std::array<int32_t, 3>& GetValues() const { return values_; }
    int32_t GetPortraitIndex() const { return portraitIndex_; }
    bool IsPending() const { return pending_; }
    std::string GetInfoText() const;
    TextEditWnd* GetNameEdit() const { return name_; }
    SliderWnd* GetSlider(int32_t attribute) const { return sliders_[size_t(attribute)]; }
    RichTextSprite* GetValueLabel(int32_t attribute) const { return valueLabels_[size_t(attribute)]; }
    RichTextSprite* GetAttributeLabel(int32_t attribute) const { return names_[size_t(attribute)]; }
    ButtonWnd* GetOverlayButton(int32_t layer) const { return overlays_[size_t(layer)]; }
    ButtonWnd* GetPreviousButton() const { return previous_; }
    ButtonWnd* GetNextButton() const { return next_; }
    ButtonWnd* GetCreateButton() const { return create_; }
    // The portrait's index and layers as chosen; the frame's picture shows them.
    Portrait* GetPortrait() const { return portrait_.get(); }
    PortraitPictureWnd* GetPortraitPicture() const { return picture_; }

private:
    template <typename Child> Child* Keep(std::unique_ptr<Child> child, int32_t id);
    const RecreateCharClient& client_;
    RequestChannel& requests_;
    void BalanceSliders(int32_t moved);
    void SetSlidersAndLabels(int32_t moved);
    void StepPortrait(int32_t step);
    // Composes the chosen portrait into the frame's picture again.
    void RenderPortrait();
    void Create();
    std::string HelpText(int32_t attribute) const;

    std::vector<std::unique_ptr<Wnd>> waiting_;
    std::unique_ptr<Portrait> portrait_;
    PortraitPictureWnd* picture_ = nullptr;
    RichTextSprite* info_ = nullptr;
    TextEditWnd* name_ = nullptr;
    std::array<SliderWnd*, 3> sliders_{};
    std::array<RichTextSprite*, 3> valueLabels_{};
    std::array<RichTextSprite*, 3> names_{};
    std::array<ButtonWnd*, 5> overlays_{};
    ButtonWnd* previous_ = nullptr;
    ButtonWnd* next_ = nullptr;
    ButtonWnd* create_ = nullptr;
    int32_t portraitIndex_ = 0;
    std::array<int32_t, 3> values_{kDefaultPoints, kDefaultPoints, kDefaultPoints};
    bool pending_ = false;
    std::function<void()> closed_;
    std::function<void()> openStore_;
};
