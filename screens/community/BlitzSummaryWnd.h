#pragma once

#include "protocol/roles/CommunityScreens.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <memory>
#include <vector>

class ButtonWnd;
class ListWnd;
class RequestChannel;
class RichTextSprite;
class WhoListClient;

// What the summary is handed by its opener: the requests to the server and the client's
// answers for the who list (a ball game's columns, a player's character screen; null:
// no ball game, and a player row opens nothing but a log line).
struct BlitzSummarySetup {
    RequestChannel& requests;
    WhoListClient* who = nullptr;
};

// "Blitzkrieg Summary": the statistics of the running team battle, one row per player
// above one total row per team, each list sorted by its own column (Score, descending,
// at first; a header click sorts by that column, a second click reverses). The banner
// shows the server's status text and a countdown. Selecting a player row opens that
// player's character screen. While open it asks for the statistics every 3 seconds;
// without a game connection nothing is sent and the countdown stands still. Each
// answer (through the shell's community answers) replaces every row. With a display time it
// closes itself when that time has passed. Its frame has no action menu.
class BlitzSummaryWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Blitzkrieg Summary";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\BlitzRankings.def";
    static constexpr int32_t kKind = NumberOf(ScreenKind::BlitzSummary);
    static constexpr double kPollSeconds = 3.0;
    static constexpr int32_t kPlayerListId = 1;
    static constexpr int32_t kTeamListId = 2;
    // Header buttons report these plus their column.
    static constexpr int32_t kPlayerHeaderId = 100;
    static constexpr int32_t kTeamHeaderId = 200;

    explicit BlitzSummaryWnd(const BlitzSummarySetup& setup);
    ~BlitzSummaryWnd() override;

    void Tick(double seconds) override;
    // Every tick: it polls the server and counts its clock down.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;
    void RestoreViewPosition(float view) override;

    // Replaces the rows, the status text and the countdown.
    void ReadStats(const BlitzSummary& summary);
    // Closes the screen after this many seconds; 0 or less: stays open.
    void SetDisplaySeconds(double seconds) { displaySeconds_ = seconds; }

    const std::vector<BlitzRow>& GetPlayers() const { return players_; }
    const std::vector<BlitzRow>& GetTeams() const { return teams_; }
    // The rows as the lists show them, in their order.
    const std::vector<size_t>& GetPlayerOrder() const { return playerSort_.order; }
    const std::vector<size_t>& GetTeamOrder() const { return teamSort_.order; }
    int32_t GetSecondsLeft() const { return secondsLeft_; }
    RichTextSprite* GetBanner() const { return banner_; }
    ListWnd* GetPlayerList() const { return playerList_; }
    ListWnd* GetTeamList() const { return teamList_; }

private:
    struct SortState {
        int32_t column = 1;
        bool descending = true;
        std::vector<size_t> order;
    };
    bool IsSoccerGame() const;
    void RequestStats();
    void SetStatusText(const std::string& text);
    void Fill(ListWnd* list, const std::vector<BlitzRow>& rows, SortState& sort);
    void SortColumn(SortState& sort, int32_t column);

    BlitzSummarySetup setup_;
    std::string status_;
    std::vector<BlitzRow> players_;
    std::vector<BlitzRow> teams_;
    SortState playerSort_, teamSort_;
    std::vector<int> bounds_;
    double pollSeconds_ = 0.0;
    double secondSeconds_ = 0.0;
    double displaySeconds_ = 0.0;
    double shownSeconds_ = 0.0;
    int32_t secondsLeft_ = 0;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<RichTextSprite> ownBanner_;
    std::unique_ptr<ListWnd> ownPlayerList_, ownTeamList_;
    std::vector<std::unique_ptr<ButtonWnd>> ownHeaders_;
    RichTextSprite* banner_ = nullptr;
    ListWnd* playerList_ = nullptr;
    ListWnd* teamList_ = nullptr;
};
