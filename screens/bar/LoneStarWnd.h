#pragma once

#include "screens/trading/BuySellSetup.h"

#include "engine/core/LiveRef.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
}
class WorldClient;
struct BarAnswer;
struct DiceGame;
class ButtonWnd;
class ClientWharfhold;
class InfoBar;
class RecruitBuySell;
class RichTextSprite;
class ScrollBarWnd;
class SpriteWnd;
class StretchWnd;
class UseWnd;

// The trading port's bar, the "Lone Star Lounge": four drinks the bartender answers
// with a line, a rumour or a tip; the patrons' passenger and escort offers, accepted or
// declined; the recruiting panel for colonists who want to leave the port; and the dice
// game Zod-Urod, whose dice, pot and jackpot are all the server's (the screen sends the
// bet, the rolls and the fold and shows what the answers carry).
//
// A new screen is made at each opening; the offer on screen and the last bet outlive it
// for the program's run. Without the port record no offer is ever shown; an offer to a
// system the player does not know is none; a passenger kind past the table reads "A
// stranger". Missing rules text or ship pictures leave the rules pane or the dice
// empty. While it is open it takes the lounge answers (the shell's PortAnswers).
class LoneStarWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Lone Star Lounge";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\LoneStar.def";
    static constexpr const char* kRulesFile = "data\\help\\ZodUrodRules.txt";
    static constexpr int32_t kDieCount = 7;
    // The ids the screen's children report with.
    enum : int32_t {
        kPanelId = 1,
        kDrinkFirstId = 2,  // four drinks
        kTalkId = 6,
        kAcceptId,
        kDeclineId,
        kRulesId,
        kBetFirstId,  // $100, $1,000, $10,000
        kRollAllId = kBetFirstId + 3,
        kBetSizeId,
        kRollId,
        kFoldId,
        kRulesBarId,
    };
    enum GameView : int32_t { kBetChoice = 0, kRolling = 1, kRules = 2, kGameOver = 3 };

    // `creditsBar` finds the in-space session's credits side bar, or null while the
    // session has none; each game request opens it so the player sees the stake go.
    // `hardwareBar` finds the hardware-use bar, which a passenger taken aboard opens.
    // `world` holds the player's records.
    LoneStarWnd(const BuySellSetup& trading, ClientWharfhold* port, std::function<InfoBar*()> creditsBar = {}, std::function<UseWnd*()> hardwareBar = {});
    ~LoneStarWnd() override;

    bool OnCommand(int32_t sender) override;
    bool OnScroll(int32_t sender, float position, bool vertical) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override { return true; }

    // --- the lounge's answers
    void OfferColonists(int32_t count);
    void SetColonistsTaken(int32_t count) { taken_ = count; }
    void HandleBarAnswer(const BarAnswer& answer);
    void ShowRecruitResult(int32_t code);
    void HandleDiceGame(const DiceGame& game);

    void TalkToPatrons(bool show);
    void SetGameState(int32_t state);
    void ResetGame();
    void RollAll();

    // The state that outlives one screen: the offer on screen and the bet (1-3).
    static bool IsOfferShown() { return offerShown_; }
    static int32_t GetBetIndex() { return betIndex_; }
    // Back to a fresh program's state (a new log-in, and tests).
    static void ForgetKeptState();

    RecruitBuySell* GetPanel() const { return panel_; }
    std::string GetBartenderText() const;
    std::string GetPromptText() const;
    std::string GetStatusText() const;
    ButtonWnd* GetButton(int32_t id) const;
    int32_t GetGameView() const { return view_; }
    bool IsAutoRolling() const { return autoRolling_; }
    int32_t GetShownDice() const;
    std::string GetRulesText() const;

private:
    struct DieWindow {
        SpriteWnd* window = nullptr;
    };

    void SetBartender(const std::string& text);
    void SetPromptLine(const std::string& text);
    void SetStatusLine(const std::string& text);
    void ShowJackpot();
    void ShowDice();
    void ClearDice();
    void SendGame(uint32_t action);
    void OpenCreditsBar();
    std::unique_ptr<SpriteWnd> MakeDie(int32_t value, int32_t place) const;

    WorldClient& world_;
    ShipClient& ships_;
    Brisk::LiveRef<ClientWharfhold> port_;
    std::function<InfoBar*()> creditsBar_;
    std::function<UseWnd*()> hardwareBar_;
    int32_t taken_ = 0;
    int32_t offeredLast_ = 0;
    int32_t rideX_ = -1;
    int32_t rideY_ = -1;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<RecruitBuySell> ownPanel_;
    std::unique_ptr<StretchWnd> ownPane_, ownRulesPane_;
    std::unique_ptr<RichTextSprite> ownBartender_, ownPrompt_, ownPlayFor_, ownStatus_, ownRules_;
    std::unique_ptr<ScrollBarWnd> ownRulesBar_;
    std::array<std::unique_ptr<StretchWnd>, kDieCount> ownDieFrames_;
    // Every button by id - kDrinkFirstId.
    static constexpr int32_t kButtonCount = kFoldId - kDrinkFirstId + 1;
    std::array<std::unique_ptr<ButtonWnd>, kButtonCount> ownButtons_;
    RecruitBuySell* panel_ = nullptr;
    StretchWnd* pane_ = nullptr;
    StretchWnd* rulesPane_ = nullptr;
    RichTextSprite* bartender_ = nullptr;
    RichTextSprite* prompt_ = nullptr;
    RichTextSprite* playFor_ = nullptr;
    RichTextSprite* status_ = nullptr;
    RichTextSprite* rules_ = nullptr;
    ScrollBarWnd* rulesBar_ = nullptr;
    std::array<StretchWnd*, kDieCount> dieFrames_ {};
    std::array<ButtonWnd*, kButtonCount> buttons_ {};
    std::array<SpriteWnd*, kDieCount> dice_ {};
    std::unique_ptr<Brisk::Bitmap> avenger_, whale_, barge_;

    int32_t view_ = kBetChoice;
    int32_t previousView_ = kBetChoice;
    bool autoRolling_ = false;
    std::array<int32_t, kDieCount> dieValues_ {};
    int32_t round_ = 0;
    int32_t bet_ = 0;
    int32_t amount_ = 0;
    int32_t jackpot_ = 0;

    static inline bool offerShown_ = false;
    static inline int32_t betIndex_ = 1;
};
