#pragma once

#include "protocol/roles/NewsScreen.h"
#include "screens/guide/NewsWnd.h"

#include <cstdint>
#include <functional>
#include <memory>

// The news screen's place in the session: made with the session and installed as
// `NewsScreen` for its life, beneath the news screen, which installs itself while it
// is open. A page the server sends while no news screen is open opens one through the
// screen host (without asking the server for the news again) and goes
// to it; the rest of a page is forwarded to the open screen, and with none it is
// logged as not handled. It counts the news screens opened since the player entered
// the world (the first one's close steps on to the rankings) and, at that first close,
// takes the client's unread-news notice (`takeUnreadNews`). Going, it closes its news
// screen.
class NewsDesk final : public NewsScreen {
public:
    static constexpr const char* kReadNewsLine = "/readnews";

    // `takeUnreadNews` answers the client's unread-news notice and clears it.
    explicit NewsDesk(std::function<bool()> takeUnreadNews);
    ~NewsDesk();
    NewsDesk(const NewsDesk&) = delete;
    NewsDesk& operator=(const NewsDesk&) = delete;

    // A new news screen over `setup` (its once-per-world answers and closing are the
    // desk's); an open one is closed first.
    std::unique_ptr<NewsWnd> MakeScreen(NewsWndSetup setup);
    // The screen made last was opened: counts it and asks the server for the news,
    // unless the server's own page is opening it. Answers whether it asked.
    bool Opened();

    NewsWnd* GetScreen() const { return screen_; }
    int32_t OpenedCount() const { return opened_; }

    // --- NewsScreen, while no news screen is installed over the desk
    void Open() override;
    void ClearText() override;
    void AddDeveloperNews(const std::string& text) override;
    void BeginPersonalNews() override;
    void BeginGalacticNews() override;
    void AddNewsItem(const NewsEntry& entry) override;
    void Redraw() override;

private:
    NewsWnd* Screen(const char* call) const;

    NewsWnd* screen_ = nullptr;
    std::function<bool()> takeUnreadNews_;
    int32_t opened_ = 0;
    bool serverOpening_ = false;
};
