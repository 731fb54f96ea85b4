#pragma once

#include "game/colony/ColonyDetailRequests.h"
#include "hud/map/SystemHoldingsFilter.h"
#include "protocol/roles/HoldingsScreen.h"
#include "screens/holdings/HoldingsExportJob.h"
#include "screens/holdings/HoldingsRecord.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ChatLine;
class ClientColony;
class ClientColonyManager;
class ColonyImageCache;
class ScreenSession;
class UiKeyState;
class RequestChannel;
class DropDownListWnd;
class HoldingsPictureWnd;
class ScrollBarWnd;
class HoldingsListWnd;
class RichTextSprite;
class StretchWnd;

// What the holdings screen is opened with: where its requests go, the chat line the
// export's outcome goes to, the colony registry (null: none, so nothing is exported),
// the galaxy's name (the export's file name), whether an export replaces an existing
// file, the folder exports go to and the player's own character id (the "Owned Only"
// filter).
struct HoldingsWndSetup {
    RequestChannel& requests;
    ChatLine& chat;
    ClientColonyManager* colonies = nullptr;
    // The star system the player is in, whose route table counts the hops (none given,
    // or a negative id: nowhere).
    std::function<int32_t()> shownSystem;
    std::string galaxyName;
    bool overwriteExport = false;
    std::string exportFolder = "export";
    int32_t ownCharacterId = 0;
    // What the selected colony's surface picture is drawn with (HoldingsPictureWnd): the
    // colony pictures, asked at each drawing, and the star's light on the colony.
    std::function<ColonyImageCache*()> colonyImages;
    std::function<std::optional<float>(float distance, float starSize, int starType)> sunlight;
    // The keys held (Alt keeps the keys the HUD's) and the screen frame's session (a
    // chat line being typed keeps them too); none: neither.
    const UiKeyState* keys = nullptr;
    const ScreenSession* screenSession = nullptr;
};

// The holdings screen: every colony the player holds, personally or through a
// corporation, in a sortable, filterable list, and the selected colony's details. It
// asks for the list when attached and takes the colony-list handler's HoldingsScreen
// calls while it is the open holdings screen (the shell's answers hand them on): rows
// are staged and applied in slices of about 10 ms a tick, so a list of tens of
// thousands of rows never stalls a frame. Each row selection asks for the colony's
// whole record; the details (a long text under its own scroll bar) and the colony's
// surface picture show when the colony registry holds them, and fill in when the
// answer comes. Detail requests stop at 200 outstanding; the count drops with each
// answer and by one a second while above 100.
//
// "Export to CSV" (the "..." menu) waits until the whole list has arrived and shows
// every colony, asking for missing details meanwhile, then builds the table on the
// main thread and hands the text to a worker (HoldingsExportJob) that owns it; the
// outcome is a chat line. Closing the screen mid-export is safe: the worker writes and
// ends alone. Without the colony registry nothing is exported and the request waits;
// without the game connection nothing is asked.
class HoldingsWnd : public InterfaceScreen, public HoldingsScreen, public ColonyDetailRequests, public SystemHoldingsFilter {
public:
    static constexpr const char* kTitle = "Holdings";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\holdings.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::Holdings);
    static constexpr int32_t kListId = 1;
    static constexpr int32_t kSortId = 2;
    static constexpr int32_t kFilterId = 3;
    static constexpr int32_t kDetailBarId = 4;
    static constexpr int32_t kMostOutstanding = 200;
    static constexpr int32_t kDecayAbove = 100;
    static constexpr int32_t kRequestsPerStep = 10;
    static constexpr size_t kMostQueuedRequests = 100;
    static constexpr const char* kStartText = "~{white}~Exporting Holdings process has begun...";
    static constexpr const char* kFinishedText = "~{white}~Exporting holdings.csv has finished.";
    static constexpr const char* kFailedText
        = "~{white}~Couldn't write holdings file to CWD/export. You might have the file open in another application, or you might "
          "be running Wharfhold from a directory you don't have write access to.";

    explicit HoldingsWnd(HoldingsWndSetup setup);
    ~HoldingsWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick: it works off its request queue and export on tick time.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnScroll(int32_t sender, float position, bool vertical) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool WantsKey(int32_t key) override;

    // --- HoldingsScreen
    void BeginList(uint32_t total, bool clearFirst) override;
    void ShowTotal(uint32_t total) override;
    void AddRow(const HoldingsSummary& row) override;
    void AddColonyDetails(const ClientColony& colony) override;
    void AddHolding(int32_t location) override;

    // --- ColonyDetailRequests: queued, sent at the next tick (at most 100 waiting).
    void RequestColonyDetails(int location) override;

    // --- SystemHoldingsFilter (the galaxy map's "Holdings"): the "Single System"
    // filter on that system. A selected colony of that system stays selected; any
    // other selection is cleared and the pane names the system when the galaxy knows it.
    void FilterToSystem(int32_t system) override;

    void ResetList();
    void SetTotalColonies(int32_t total);
    void AppendRecord(const HoldingsRecord& record);
    void QueueRemoval(int32_t planetId);
    // Applies staged entries for at most about 10 ms; answers how many it took.
    int32_t ProcessQueue();
    void SetSortColumn(int32_t column);
    void SetFilter(int32_t kind, int32_t system);
    void RequestExport();
    // A route table came for the shown system: the next tick works every row's hops
    // out again from it (HoldingsWndHops.cpp). A row whose system the table does not
    // reach keeps its colony's last known count; the proximity order follows.
    void MarkHopsDirty() { hopsDirty_ = true; }
    bool AreHopsDirty() const { return hopsDirty_; }
    // The export's step, run by the tick every 0.2 s while an export is asked for.
    void ExportStep();
    bool IsReadyToExport() const;
    // The table as the export writes it: the header and one row per shown colony.
    std::vector<std::vector<std::string>> CollectExportRows() const;

    // Replaces the detail pane's text (another screen's note while the list arrives).
    void SetDetailText(const std::string& text);
    // Once the whole list has arrived, the screen steps back to the screen the player
    // came from (the premium store, which opened it to count the colonies). Once only.
    void ReturnWhenComplete() { returnWhenComplete_ = true; }
    bool WillReturnWhenComplete() const { return returnWhenComplete_; }

    bool IsListComplete() const { return total_ >= 0 && applied_ >= total_; }
    bool IsExportRequested() const { return exportRequested_; }
    bool IsExportRunning() const { return exportJob_ != nullptr; }
    // The running export's outcome, shared with its worker (null while none runs).
    std::shared_ptr<const HoldingsExportJob::Outcome> GetExportOutcome() const { return exportJob_; }
    int32_t GetOutstandingRequests() const { return outstanding_; }
    int32_t GetSelectedPlanet() const { return selected_; }
    size_t GetStagedCount() const { return staged_.size(); }
    HoldingsListWnd* GetList() const { return list_.get(); }
    RichTextSprite* GetCountText() const { return count_.get(); }
    RichTextSprite* GetDetailText() const { return detail_.get(); }
    DropDownListWnd* GetSortList() const { return sort_.get(); }
    DropDownListWnd* GetFilterList() const { return filter_.get(); }
    ScrollBarWnd* GetDetailScrollBar() const { return detailBar_.get(); }
    HoldingsPictureWnd* GetPicture() const { return picture_.get(); }

    // Where the detail text stands, kept for every screen of the run; a new game
    // world starts it at the top.
    static float DetailScrollFraction() { return detailFraction; }
    static void ResetDetailScroll() { detailFraction = 0.0f; }

    // The colony's detail pane text.
    static std::string FormatColonyDetails(const ClientColony& colony);

private:
    struct Staged {
        bool remove = false;
        HoldingsRecord record;
    };

    void ApplyRecord(const HoldingsRecord& record);
    void RemoveColony(int32_t planetId);
    void OnListComplete();
    void SelectRow(int32_t index);
    void ShowColonyText();
    void UpdateDetailScrollBar();
    void ReturnIfAsked();
    // Builds the text of the rows in view whose text is out of date.
    void RefreshShownRows();
    void RefreshHops();
    void RequestMissingDetails();
    int32_t NextMissingDetailId();
    void SendQueuedRequests();
    void AddChatLine(const std::string& text) const;
    ClientColonyManager* Registry() const;

    HoldingsWndSetup setup_;
    ChildPart<RichTextSprite> count_;
    ChildPart<HoldingsListWnd> list_;
    ChildPart<DropDownListWnd> sort_;
    ChildPart<RichTextSprite> filterLabel_;
    ChildPart<DropDownListWnd> filter_;
    ChildPart<StretchWnd> detailBack_;
    ChildPart<RichTextSprite> detail_;
    ChildPart<ScrollBarWnd> detailBar_;
    ChildPart<HoldingsPictureWnd> picture_;
    static inline float detailFraction = 0.0f;

    std::deque<Staged> staged_;
    double queueTimer_ = 0.0;
    double exportTimer_ = 0.0;
    double decayTimer_ = 0.0;
    int32_t applied_ = 0;
    int32_t total_ = -1;
    int32_t selected_ = -1;
    bool listReceived_ = false;
    bool receiving_ = false;
    bool introShown_ = false;
    bool returnWhenComplete_ = false;
    int32_t outstanding_ = 0;
    int32_t cursor_ = 0;
    int32_t exportSteps_ = 1;
    std::set<int32_t> pending_;
    std::vector<int32_t> queuedRequests_;
    bool exportRequested_ = false;
    bool hopsDirty_ = false;
    std::shared_ptr<const HoldingsExportJob::Outcome> exportJob_;
};
