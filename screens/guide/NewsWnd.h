#pragma once

#include "protocol/roles/NewsScreen.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class FireworkWnd;
class RichTextSprite;
class ScrollBarWnd;
class WorldClient;

// What the news screen needs of its owner: the galaxy's name and the overwrite choice
// for the export, the client's notice text (shown for developer news too short to be
// news, kept from the rest), the once-per-world answers of the first close (which
// steps on to the rankings) and of the unread-news flag, the notice of its closing,
// and today's UTC date for the fireworks (month 1-12, day 1-31; 0 takes the clock's).
// A missing callback answers empty or false.
struct NewsWndSetup {
    // The player's records: whether the galaxy is a team battle (null: an ordinary galaxy).
    const WorldClient* world = nullptr;
    std::string galaxyName;
    bool overwriteExport = false;
    std::function<std::string()> noticeText;
    std::function<void(const std::string&)> keepNoticeText;
    std::function<bool()> takeFirstClose;
    std::function<bool()> takeUnreadNews;
    std::function<void()> closed;
    int32_t month = 0;
    int32_t day = 0;
};

// "Galactic News": the developers' news, the player's and the galaxy's dated events in
// one scrolling text, which the server fills through `NewsScreen` (the shell hands the
// server's page to the open news screen; a closed one takes no more of it).
// The "..." menu exports the text without its colour tags to "export/news_<galaxy>.txt",
// copied over "export/news.txt" (Brisk::ExportFile); the result goes to the chat bar. On
// New Year's Day, 3 February and 4 July (UTC) rockets rise over the screen and burst
// into sparks, stepped by the frame clock through `Tick`; a hidden screen launches
// none. Text from the server is escaped where it is names; a page past the text
// widget's bounds is cut there.
class NewsWnd : public InterfaceScreen, public NewsScreen {
public:
    static constexpr const char* kTitle = "Galactic News";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\news.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::News);
    static constexpr const char* kExportBase = "news";
    static constexpr const char* kExportExtension = ".txt";
    static constexpr int32_t kRankingsKind = NumberOf(ScreenKind::Rankings);
    static constexpr int32_t kScrollId = 1;
    static constexpr int32_t kReadNewsMessage = 151;
    static constexpr int32_t kFireworkLayer = 800000;
    static constexpr int32_t kRocketSound = 18;
    static constexpr int32_t kRocketLevel = 120;
    static constexpr const char* kExportEntry = "Export to file";
    static constexpr const char* kDeveloperHeading = "~{yellow}~---> NEWS FROM THE DEVELOPERS~{normal}~ \n";
    static constexpr const char* kPersonalHeading = "\n~{yellow}~---> PERSONAL NEWS~{normal}~ \n";
    static constexpr const char* kGalacticHeading = "\n~{yellow}~---> GALACTIC NEWS~{normal}~ \n";

    explicit NewsWnd(NewsWndSetup setup);
    ~NewsWnd() override;

    static bool IsFireworkDay(int32_t month, int32_t day);

    // --- NewsScreen
    void Open() override {}
    void ClearText() override;
    void AddDeveloperNews(const std::string& text) override;
    void BeginPersonalNews() override;
    void BeginGalacticNews() override;
    void AddNewsItem(const NewsEntry& entry) override;
    void Redraw() override { Refresh(); }

    // --- window
    void Tick(double seconds) override;
    // Every tick: it launches fireworks.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnScroll(int32_t sender, float position, bool flag) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;
    bool OnCloseButton() override;
    void Close() override;

    // The export of the page as the menu starts it; false when the page is empty.
    bool ExportText();
    void LaunchRocket();
    // The sparks of a rocket that burst.
    void Burst(const FireworkWnd& rocket, int32_t count);

    bool IsFireworkDayToday() const { return fireworkDay_; }
    double RocketInterval() const { return interval_; }
    RichTextSprite* GetText() const { return text_; }
    ScrollBarWnd* GetScrollBar() const { return scrollBar_; }

protected:
    // Appends one piece as a new line of the text.
    void Append(const std::string& text);

private:
    NewsWndSetup setup_;
    std::unique_ptr<ScrollBarWnd> ownScrollBar_;
    std::unique_ptr<RichTextSprite> ownText_;
    ScrollBarWnd* scrollBar_ = nullptr;
    RichTextSprite* text_ = nullptr;
    bool fireworkDay_ = false;
    double sinceRocket_ = 0.0;
    double interval_ = 0.0;
    double fireworkTime_ = 0.0;
};
