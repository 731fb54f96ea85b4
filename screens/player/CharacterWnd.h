#pragma once

#include "screens/player/TrophyLayout.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brisk {
class Sprite;
}
class ButtonWnd;
class ChatLine;
class ClientCharacter;
class ColorPickerClient;
class ColorPickerWnd;
class IconStack3Sprite;
class PacketReader;
class PortraitPictureWnd;
class RichTextCheckBox;
class RichTextEdit;
class RequestChannel;
class RichTextSprite;
class StretchWnd;

// What the profile needs to know of the game and where its buttons lead. Read once at
// construction, except the callbacks; an empty callback leaves its button doing
// nothing but a "debug.log" line.
struct CharacterWndSetup {
    // Where its requests go and the chat line its chat commands go out on (nothing
    // goes out without a game connection).
    RequestChannel& requests;
    ChatLine& chat;
    int32_t characterId = -1;
    // The name the request carries (the server may look the character up by it).
    std::string name;
    bool otherPlayer = false;
    bool blitzkrieg = false;
    // A Blitzkrieg galaxy whose game is over shows rank titles again.
    bool gameEnded = false;
    bool soccer = false;
    bool teacherAccount = false;
    std::string galaxyName;
    // The player's own record: friendship, the vote's reputation, the name-colour gate.
    const ClientCharacter* player = nullptr;
    std::function<bool()> isSpectating;
    // The character the client follows in spectate mode, or -1.
    std::function<int32_t()> followedId;
    // Whether the client may inspect (and so follow) that player: staff, or a spectator
    // of a team battle. None: no one is followed.
    std::function<bool(int32_t characterId)> mayInspect;
    std::function<void(int32_t corporationId)> openCorporation;
    std::function<void(int32_t characterId)> openShipStatus;
    // A system line into the chat bar; false without one.
    std::function<bool(const std::string& text)> addChatLine;
    // The moderator's "Remove Badge" pop-up at a point; its choice comes back as
    // OnCommand(kRemoveBadgeCommand).
    std::function<void(int32_t x, int32_t y)> openBadgeMenu;
    // What the name-colour picker asks of the client object (none: no name colour is
    // pending, and recording one is logged as not handled).
    ColorPickerClient* colorClient = nullptr;
};

// "Character Profile": one character's portrait, name and rank title, quote, standing,
// statistics, attributes, augments, trophies, badges and achievement points, the
// player's own or another player's. The screen keeps a record of its own that the
// server's character record and status messages fill, asks for it at opening and every
// 5 seconds, and refreshes every field from it.
//
// Another player's quote and corporation texts are shown with their link markup
// removed, so nothing they wrote can act when clicked. The own quote is held to what
// its request can carry (255 characters): the field refuses more and its tool tip says
// so. Without a game connection no request goes out and the screen keeps what it
// shows; without a record filled nothing is refreshed and no cup is drawn.
class CharacterWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Character Profile";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\Character.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::Character);
    static constexpr double kRequestSeconds = 5.0;
    static constexpr int32_t kQuoteLimit = 255;
    static constexpr int32_t kShownQuoteLimit = 4096;
    static constexpr uint32_t kLabelColor = 0xC7C7C7;
    static constexpr uint32_t kFriendColor = 0xFFB000;
    static constexpr uint32_t kNameColor = 0xC0B4B0;
    static constexpr int32_t kRemoveBadgeCommand = 10000;
    static constexpr int32_t kNotEnoughReputationMessage = 552;
    static const char* const kQuoteTip;
    static const char* const kTrophyTip;
    static const char* const kHiddenPoints;
    // The trophy area, from the frame's top-left corner.
    static constexpr int32_t kTrophyLeft = 593;
    static constexpr int32_t kTrophyTop = 232;
    static constexpr int32_t kTrophyRight = 788;
    static constexpr int32_t kTrophyBottom = 528;

    enum ChildId : int32_t {
        kQuoteId = 1,
        kCorporationId,
        kShipId,
        kFollowId,
        kVoteUpId,
        kVoteDownId,
        kColorId,
        kHideAchievementsId,
        kModeratorBadgeId,
    };
    enum Row : int32_t {
        kRankRow,
        kExperienceRow,
        kReputationRow,
        kWinsRow,
        kCreditsRow,
        kBankRow,
        kFuelRow,
        kCorporationRow,
        kCommissionRow,
        kPlayerKillsRow,
        kNpcKillsRow,
        kFollowersRow,
        kAchievementRow,
        kLastSeenRow,
        kRowCount,
    };
    enum Badge : int32_t { kBoltBadge, kModeratorBadge, kLegalizeBadge, kTeacherBadge, kBadgeCount };

    explicit CharacterWnd(CharacterWndSetup setup);
    ~CharacterWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick: it asks for the profile on tick time.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    bool OnChildFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    // --- profile
    // Runs once as the screen goes: its owner forgets it there.
    void SetClosedCallback(std::function<void()> callback) { closed_ = std::move(callback); }
    // A status message of the shown character: applied to the screen's record.
    void HandleProfilePacket(PacketReader& message);
    void SetOtherPlayer(bool other) { otherPlayer_ = other; }
    bool IsOtherPlayer() const { return otherPlayer_; }
    int32_t GetShownId() const { return shownId_; }
    ClientCharacter& Record() { return *record_; }
    const ClientCharacter& Record() const { return *record_; }
    // Asks the server for the record; false without a game connection.
    bool RequestProfile();
    // The own quote with the hide-achievements flag; false when nothing was sent.
    bool SendQuote();
    void SetAchievementsHidden(bool hidden);
    bool CanChooseNameColor() const;
    void OpenNameColorPicker();

    // --- what it shows
    RichTextSprite* GetNameText() const { return name_; }
    RichTextEdit* GetQuote() const { return quote_; }
    RichTextSprite* GetRowLabel(Row row) const { return rowLabels_[size_t(row)]; }
    RichTextSprite* GetRowValue(Row row) const { return rowValues_[size_t(row)]; }
    RichTextSprite* GetAttributeValue(int32_t attribute) const { return attributes_[size_t(attribute)]; }
    RichTextSprite* GetInventoryLine(int32_t slot) const { return inventory_[size_t(slot)]; }
    StretchWnd* GetBadge(Badge badge) const { return badges_[size_t(badge)]; }
    IconStack3Sprite* GetTrophyStack() const { return trophyStack_; }
    RichTextCheckBox* GetHideAchievements() const { return hideAchievements_; }
    ButtonWnd* GetButton(ChildId id) const;
    PortraitPictureWnd* GetPortrait() const { return portrait_; }
    ColorPickerWnd* GetNamePicker() const { return namePicker_; }
    // The cups in drawing order; empty until drawn once after the record was filled.
    const std::vector<TrophyLayout::Cup>& GetCups() const { return cups_; }
    // The trophy area in display coordinates.
    Brisk::Rect GetTrophyZone() const;

private:
    // Holds a child built with the screen until OnAttached attaches it.
    template <typename Child> Child* Keep(std::unique_ptr<Child> child, int32_t id)
    {
        Child* raw = child.get();
        raw->SetID(id);
        waiting_.push_back(std::move(child));
        return raw;
    }
    void BuildRows();
    void BuildAwards();
    void FillStanding();
    void FillAttributes();
    void FillStatistics();
    void FillAwards();
    void FillFollowButton();
    void DrawCups();
    void Vote(int32_t vote);
    void ShowAwardsInChat();

    CharacterWndSetup setup_;
    std::unique_ptr<ClientCharacter> record_;
    std::vector<std::unique_ptr<Wnd>> waiting_;
    int32_t shownId_;
    bool otherPlayer_;
    bool voting_;
    bool refreshed_ = false;
    bool quoteFilled_ = false;
    double sinceRequest_ = 0.0;

    RichTextSprite* name_ = nullptr;
    StretchWnd* quoteFrame_ = nullptr;
    RichTextEdit* quote_ = nullptr;
    PortraitPictureWnd* portrait_ = nullptr;
    std::array<RichTextSprite*, kRowCount> rowLabels_{};
    std::array<RichTextSprite*, kRowCount> rowValues_{};
    std::array<RichTextSprite*, 3> attributeLabels_{};
    std::array<RichTextSprite*, 3> attributes_{};
    std::array<RichTextSprite*, 3> inventory_{};
    ButtonWnd* corporation_ = nullptr;
    ButtonWnd* ship_ = nullptr;
    ButtonWnd* follow_ = nullptr;
    ButtonWnd* voteUp_ = nullptr;
    ButtonWnd* voteDown_ = nullptr;
    ButtonWnd* color_ = nullptr;
    ColorPickerWnd* namePicker_ = nullptr;

    IconStack3Sprite* trophyStack_ = nullptr;
    StretchWnd* cupFrame_ = nullptr;
    RichTextCheckBox* hideAchievements_ = nullptr;
    std::array<StretchWnd*, kBadgeCount> badges_{};
    std::unique_ptr<Brisk::Sprite> cupSprite_;
    std::vector<TrophyLayout::Cup> cups_;
    bool cupsPlaced_ = false;
    std::function<void()> closed_;
};
