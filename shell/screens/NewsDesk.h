#pragma once

#include "screens/guide/NewsWnd.h"

#include <cstdint>
#include <functional>
#include <memory>

// The news screen's place in the session, made and dropped with it. A page the server
// sends while no news screen is open opens one through the screen host, without
// asking the server for the news again (the guide's answers ask the desk for that
// before they hand the page to the open screen). It counts the news
// screens opened since the player entered the world (the first one's close steps on to
// the rankings) and, at that first close, takes the client's unread-news notice
// (`takeUnreadNews`). Going, it closes its news screen.
class NewsDesk final {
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

    // Opens a news screen for the page the server is sending, unless one is open.
    void Open();

private:
    NewsWnd* screen_ = nullptr;
    std::function<bool()> takeUnreadNews_;
    int32_t opened_ = 0;
    bool serverOpening_ = false;
};
