#pragma once

#include "client/frontend/GalaxyListTarget.h"
#include "client/frontend/GalaxyRules.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class ListWnd;
class RichTextSprite;
class Server;
class StretchWnd;

// The galaxy list the player picks a galaxy from after logging in: one row per galaxy,
// the selected galaxy's info text, the account's status, a show-all check box and the
// Enter and Exit buttons. The login server's list message fills it (GalaxyListTarget);
// galaxies the rules hide (GalaxyRules) wait in a second list until the player shows
// all. It keeps the visit times in "server.lst", asks the client object for a fresh
// list every 10 seconds and to connect to the galaxy the player enters.
//
// Everything it asks of the client object goes through GalaxyListClient; while none is
// installed those calls are logged as not handled, the account counts as a fresh
// one with no rights and the account box shows "Account Data Error.". A row index that
// no longer names a galaxy is ignored.
class ServerListWnd : public Wnd, public GalaxyListTarget {
public:
    static constexpr int32_t kX = 162, kY = 109, kWidth = 700, kHeight = 550;
    static constexpr int32_t kListId = 1, kEnterId = 2, kExitId = 3, kShowAllId = 4;
    static constexpr double kListRequestSeconds = 10.0;
    static constexpr int32_t kReclickGuardSeconds = 9;
    static constexpr int32_t kEnterKey = 13, kEscapeKey = 27;

    ServerListWnd();
    ~ServerListWnd() override;

    // --- window
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Tick(double seconds) override;
    // The next request for the list.
    double NextTickDueIn() const override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool OnCommand(int32_t sender) override;
    bool OnSelectionChanged(int32_t sender, int32_t value) override;
    bool OnEnterKey(int32_t sender) override;
    // Sorts the galaxies and rebuilds the rows, keeping the scroll and the selection.
    bool Refresh() override;
    // Writes the visit times and tells the client object first.
    void Close() override;

    // --- the list message
    void SetGalaxyCount(int32_t count) override { galaxyCount_ = count; }
    void AddRegularServer(const GalaxyRecord& record) override;
    void AddBlitzServer(const GalaxyRecord& record) override;
    void SetPlayersOnline(int32_t total) override { playersOnline_ = total; }
    void RefreshGalaxies() override { Refresh(); }
    void ClearGalaxies();

    // --- what the client object calls
    // Shows the text and the Enter button released.
    void SetInfoText(const std::string& text);
    void SetEnterReleased(bool released);
    void SetConnecting(bool connecting) { connecting_ = connecting; }
    void SetHiddenAll(bool hidden);
    void ResetSelection();
    void OnGameConnectionLost();
    // The game connection to the galaxy on `port` could not be made.
    void ShowConnectFailure(int32_t port);
    void UpdateAccountStatus();

    // --- the player's actions
    // Enters the selected galaxy (the Enter key and button).
    void EnterSelectedGalaxy();
    void ConnectToGalaxy(int32_t index);
    void ShowAllGalaxies();
    void HideFilteredGalaxies();

    // Where the visit times are kept ("server.lst" in the working folder).
    void SetVisitFilePath(const std::string& path) { visitFilePath_ = path; }
    GalaxyRules::Viewer Viewer() const;

    const std::vector<std::unique_ptr<Server>>& VisibleGalaxies() const { return visible_; }
    const std::vector<std::unique_ptr<Server>>& HiddenGalaxies() const { return hidden_; }
    bool IsConnecting() const { return connecting_; }
    ListWnd* GetList() const { return list_; }
    ButtonWnd* GetEnterButton() const { return enter_; }
    ButtonWnd* GetExitButton() const { return exit_; }
    ButtonWnd* GetShowAllBox() const { return showAll_; }
    RichTextSprite* GetInfoBox() const { return info_; }
    RichTextSprite* GetAccountBox() const { return account_; }

private:
    void AddGalaxy(std::unique_ptr<Server> galaxy, bool visible);
    bool KeepsVisible(const Server& galaxy, const GalaxyRules::Viewer& viewer) const;
    void SortGalaxies();
    void SelectGalaxyById(int32_t id);
    void WriteVisitTimes();
    void ReturnToLogin();

    std::vector<std::unique_ptr<Server>> visible_;
    std::vector<std::unique_ptr<Server>> hidden_;
    int32_t galaxyCount_ = 0;
    int32_t playersOnline_ = 0;
    double listRequestTimer_ = 0.0;
    uint32_t lastConnectMs_ = 0;
    int32_t lastConnectIndex_ = -1;
    bool connecting_ = false;
    bool escapePressed_ = false;
    std::string visitFilePath_;
    // "server.lst" could not be read nor moved aside: it is never written over.
    bool visitFileStuck_ = false;

    // Owned here until attached; from then on by the draw list.
    std::vector<std::unique_ptr<Wnd>> unattached_;
    StretchWnd* background_ = nullptr;
    ListWnd* list_ = nullptr;
    ButtonWnd* enter_ = nullptr;
    ButtonWnd* exit_ = nullptr;
    ButtonWnd* showAll_ = nullptr;
    RichTextSprite* info_ = nullptr;
    RichTextSprite* account_ = nullptr;
};
