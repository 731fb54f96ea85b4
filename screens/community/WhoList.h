#pragma once

#include "screens/community/WhoListing.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <vector>

class AreYouSureWnd;
class ButtonWnd;
class ListWnd;
class PlayerStanding;
class PortraitPictureWnd;
class RequestChannel;
class RequestClient;
class RichTextCheckBox;
class RichTextSprite;
class StretchWnd;
class WhoListClient;
class WorldClient;

// What the who list is handed by its opener: the requests to the server, the player's
// records (own id, team-battle galaxy), the client's answers for the list (null: no
// spectator, anyone may be hailed, the two actions logged), whom the player may
// inspect (null: nobody), the player's standing (null: no corporation) and whether only
// the players nearby show.
struct WhoListSetup {
    RequestChannel& requests;
    WorldClient& world;
    WhoListClient* who = nullptr;
    const RequestClient* inspection = nullptr;
    const PlayerStanding* standing = nullptr;
    bool nearbyOnly = false;
};

// "Who's Online": the players online in the galaxy (or only those within radio
// range), by ranking, each row with rank title, name and, in a team-battle galaxy,
// the score, coloured by relation or team. Selecting a player shows the portrait and
// details; selecting the same row again opens that player's character screen. Hail
// asks the player for a trade; Follow, Follow Ball and Spectate steer a spectator.
// While open it asks for the list every 2 seconds and rebuilds only when the answer's
// checksum changed, so the selection and scroll survive an unchanged answer. It takes
// the server's lists (through the shell's community answers) while open. Without a client
// (WhoListClient) it behaves as for a player who spectates nothing and may hail
// anyone; a request without a connection is not sent.
class WhoList : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Who's Online";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\WhoList.def";
    static constexpr double kPollSeconds = 2.0;
    static constexpr uint32_t kBallMarker = 0xE0000003u;
    static constexpr int32_t kListId = 1;
    static constexpr int32_t kHailId = 2;
    static constexpr int32_t kFollowId = 3;
    static constexpr int32_t kFollowBallId = 4;
    static constexpr int32_t kSpectateId = 5;
    static constexpr int32_t kNearbyId = 6;
    static constexpr int32_t kConfirmId = 7;

    explicit WhoList(const WhoListSetup& setup);
    ~WhoList() override;

    void Tick(double seconds) override;
    // Every tick: it polls the server.
    double NextTickDueIn() const override { return 0.0; }
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;
    void RestoreViewPosition(float view) override;

    // The server's answer, "New Cadet" already left out.
    void ReadList(const std::vector<WhoEntry>& entries);
    // A spectator's mode message: state 0 started following `objectId`, 1 stopped.
    void OnPlayerStateChanged(uint32_t objectId, int32_t state);
    void SetSpectateState(bool pressed);

    bool IsNearbyOnly() const { return nearbyOnly_; }
    int32_t GetSelectedIndex() const { return selected_; }
    int32_t GetSelectedCharacterId() const { return selectedId_; }
    size_t GetListingCount() const { return listings_.size(); }
    const std::vector<WhoListing>& GetShownListings() const { return shown_; }
    ListWnd* GetList() const { return list_; }
    RichTextSprite* GetHeadCount() const { return headCount_; }
    RichTextSprite* GetDetails() const { return details_; }
    PortraitPictureWnd* GetPortrait() const { return portrait_; }
    ButtonWnd* GetHail() const { return hail_; }
    ButtonWnd* GetFollow() const { return follow_; }
    ButtonWnd* GetFollowBall() const { return followBall_; }
    ButtonWnd* GetSpectate() const { return spectate_; }
    RichTextCheckBox* GetNearbyBox() const { return nearby_; }
    AreYouSureWnd* GetConfirmation() const { return confirm_; }

private:
    void FillRows();
    void ClearListings();
    void UpdateActionButtons(bool hidden);
    void UpdateNearbyCheck();
    void ToggleSpectate();
    void ConfirmSpectateOut();
    bool CanHail(int32_t characterId) const;
    bool IsSpectator() const;
    int32_t FollowedObject() const;
    bool IsSpectating() const;
    bool IsSoccerGame() const;
    uint32_t SoccerBallId() const;
    bool IsFollowingBall() const;
    bool OnTeamInRunningGame() const;
    bool CanInspect(int32_t characterId) const;

    WhoListSetup setup_;

    std::vector<WhoListing> listings_;
    std::vector<WhoListing> shown_;
    bool nearbyOnly_ = false;
    int32_t selected_ = -1;
    int32_t selectedId_ = -1;
    int32_t checksum_ = 0;
    double pollSeconds_ = 0.0;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<PortraitPictureWnd> ownPortrait_;
    std::unique_ptr<RichTextSprite> ownHeadCount_, ownDetails_;
    std::unique_ptr<ListWnd> ownList_;
    std::unique_ptr<ButtonWnd> ownHail_, ownFollow_, ownFollowBall_, ownSpectate_;
    std::unique_ptr<StretchWnd> ownPanel_;
    std::unique_ptr<RichTextCheckBox> ownNearby_;
    PortraitPictureWnd* portrait_ = nullptr;
    RichTextSprite* headCount_ = nullptr;
    RichTextSprite* details_ = nullptr;
    ListWnd* list_ = nullptr;
    ButtonWnd* hail_ = nullptr;
    ButtonWnd* follow_ = nullptr;
    ButtonWnd* followBall_ = nullptr;
    ButtonWnd* spectate_ = nullptr;
    StretchWnd* panel_ = nullptr;
    RichTextCheckBox* nearby_ = nullptr;
    AreYouSureWnd* confirm_ = nullptr;
};
