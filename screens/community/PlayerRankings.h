#pragma once

#include "protocol/roles/CommunityScreens.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class ChatLine;
class CommunityClient;
class GalaxySettings;
class ListWnd;
class PortraitPictureWnd;
class RequestChannel;
class RichTextSprite;
class TabWnd;
class WhoListClient;
class WorldClient;

// What the rankings are handed by their opener: the requests to the server, the chat
// line for an export's outcome, the player's records (the own row, the team-battle
// galaxy), the client's answers for the community (the galaxy's name and game-end
// value; null: no name, value 0) and for the who list (a player's character screen;
// null: a log line), the galaxy's settings (null: the season does not start by
// itself), and whether an export replaces the file of its name.
struct PlayerRankingsSetup {
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
    const CommunityClient* community = nullptr;
    WhoListClient* who = nullptr;
    const GalaxySettings* settings = nullptr;
    bool overwriteExport = false;
};

// "Player Rankings": the galaxy's ranking as the server sends it, with the first three
// players on a podium, every ranked player in the list (online green; the standing
// colours the rest), the player's own place, the season clock and, in some galaxies,
// the prize pool. It asks for the ranking when it opens and every 20 seconds (nothing
// is sent without a game connection) and counts the clock down between the server's
// updates. A second entry of a name already listed is dropped. "Export to CSV" in its
// action menu writes the list to "export/rankings_<galaxy>.csv" and copies it over
// "export/rankings.csv" (Brisk::ExportFile), keeping an earlier export unless the
// client's "overwrite_rankings_export" says to replace it; the outcome is a chat line,
// and a failed write leaves no file. Selecting a row opens that player's character
// screen.
class PlayerRankings : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Player Rankings";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\PlayerRankings.def";
    static constexpr int32_t kKind = NumberOf(ScreenKind::Rankings);
    static constexpr double kPollSeconds = 20.0;
    static constexpr int32_t kListId = 1;
    static constexpr int32_t kTabsId = 2;

    struct Entry {
        std::string name;
        std::string plainName;
        int rank = 0;
        uint32_t characterId = 0;
        int portrait = 0;
        int layers = 0;
        uint32_t experience = 0;
        bool online = false;
        float rating = 0.0f;
        uint32_t status = 0;
    };

    static constexpr const char* kExportBase = "rankings";
    static constexpr const char* kExportExtension = ".csv";

    explicit PlayerRankings(const PlayerRankingsSetup& setup);
    ~PlayerRankings() override;

    void Tick(double seconds) override;
    // Every tick: it polls the server and counts its season clock down.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;
    void RestoreViewPosition(float view) override;

    void ReadRankings(const Rankings& rankings);
    // `store` takes the server's figures; without it only the texts are rewritten.
    void UpdateSeasonClock(const SeasonClock& clock, bool store);
    // Writes the list to its CSV file and reports in the chat bar; false on failure.
    bool Export();

    // The table shown is the month's; it outlives the screen.
    static bool& MonthlyFlag();

    const std::map<int, Entry>& GetEntries() const { return byRank_; }
    int GetPlayerRank() const { return playerRank_; }
    int64_t GetSecondsLeft() const { return secondsLeft_; }
    const std::string& GetPrizeTooltip() const { return prizeTooltip_; }
    ListWnd* GetList() const { return list_.get(); }
    RichTextSprite* GetOwnPlace() const { return ownPlace_.get(); }
    RichTextSprite* GetClockCaption() const { return clockCaption_.get(); }
    RichTextSprite* GetClockValue() const { return clockValue_.get(); }
    RichTextSprite* GetPlaceLabel(int place) const { return places_[place].get(); }
    RichTextSprite* GetPrizeBox() const { return prizeBox_.get(); }
    TabWnd* GetTabs() const { return tabs_.get(); }

private:
    std::string GalaxyName() const;
    // The galaxy's game-end value; 0 without a client.
    int32_t GameEndValue() const;
    // Whether the galaxy's "StartsAutomatically" setting is on; off without settings.
    bool GalaxyStartsAutomatically() const;
    void RequestRankings();
    void AddEntry(const RankingEntry& slot, int rank);

    std::map<int, Entry> byRank_;
    std::set<std::string> names_;
    int playerRank_ = -1;
    PlayerRankingsSetup setup_;
    double pollSeconds_ = 0.0;
    double clockSeconds_ = 0.0;
    bool season_ = false;
    bool seasonOver_ = false;
    bool bigBang_ = true;
    int64_t secondsLeft_ = 0;
    std::string prizeText_ = " ";
    std::string prizeTooltip_;
    float prizePool_ = 0.0f;

    ChildPart<RichTextSprite> galaxyName_, clockCaption_, clockValue_, ownPlace_, prizeBox_;
    ChildPart<RichTextSprite> places_[3];
    ChildPart<PortraitPictureWnd> pictures_[3];
    ChildPart<ListWnd> list_;
    ChildPart<TabWnd> tabs_;
};
