/*
 * Tracks the session's one news screen and decides whether opening it asks the server for news.
 * Open goes through the window commands, whose news opener calls MakeScreen, shows the result and
 * then calls Opened.
 */
#include "shell/screens/NewsDesk.h"

#include "engine/core/ServiceSlot.h"
#include "protocol/requests/CommunityRequests.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"

#include <utility>

NewsDesk::NewsDesk(std::function<bool()> takeUnreadNews) : takeUnreadNews_(std::move(takeUnreadNews)) {}

NewsDesk::~NewsDesk()
{
    if (screen_)
        screen_->Close();
}

std::unique_ptr<NewsWnd> NewsDesk::MakeScreen(NewsWndSetup setup)
{
    if (screen_)
        screen_->Close();
    screen_ = nullptr;
    // The first screen's Opened makes the count 1 and its close raises it to 2; the next opening
    // makes it 3, so that close answers false.
    setup.takeFirstClose = [this] {
        // Only while one screen has been opened since entering the world; the count
        // raised here makes every later close an ordinary one.
        if (opened_ > 1)
            return false;
        ++opened_;
        return true;
    };
    setup.takeUnreadNews = takeUnreadNews_;
    // The pointer is cleared first, so the owner's callback already finds no screen.
    setup.closed = [this, ownerClosed = std::move(setup.closed)] {
        screen_ = nullptr;
        if (ownerClosed)
            ownerClosed();
    };
    auto screen = std::make_unique<NewsWnd>(std::move(setup));
    screen_ = screen.get();
    return screen;
}

bool NewsDesk::Opened()
{
    ++opened_;
    if (serverOpening_)
        return false;
    return CommunityRequests::SendChatLine(0, 0, 0, kReadNewsLine);
}

void NewsDesk::Open()
{
    if (screen_)
        return;
    WindowCommands* commands = Brisk::ServiceSlot<WindowCommands>::Get();
    if (!commands) {
        Brisk::LogNotHandled("WindowCommands", "NewsDesk::Open");
        return;
    }
    // Opened reads this flag during the call below, which keeps it from sending the chat line.
    serverOpening_ = true;
    commands->HandleWindowCommand(ScreenHistoryEntry {.kind = NewsWnd::kHistoryKind}, true);
    serverOpening_ = false;
}
