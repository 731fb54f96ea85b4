/*
 * Passes the server's news to a screen that the desk tracks but does not own. MakeScreen hands the
 * screen to its caller and keeps a plain pointer, which the screen's `closed` callback sets back
 * to null. The forwarding calls fetch that pointer through Screen and drop their text when it is
 * null.
 */
#include "shell/NewsDesk.h"

#include "engine/core/ServiceSlot.h"
#include "protocol/requests/CommunityRequests.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"

#include <utility>

NewsDesk::NewsDesk(std::function<bool()> takeUnreadNews) : takeUnreadNews_(std::move(takeUnreadNews))
{
    Brisk::ServiceSlot<NewsScreen>::Install(this);
}

NewsDesk::~NewsDesk()
{
    // The screen's callbacks hold `this`, so it has to close while the desk still exists.
    if (screen_)
        screen_->Close();
    Brisk::ServiceSlot<NewsScreen>::Remove(this);
}

std::unique_ptr<NewsWnd> NewsDesk::MakeScreen(NewsWndSetup setup)
{
    // The old screen's `closed` callback clears screen_, so it must run before the new pointer is
    // stored.
    if (screen_)
        screen_->Close();
    screen_ = nullptr;
    // Opened raises the count from 0 to 1, so the first close answers true and leaves 2; the next
    // screen makes it 3 and its close answers false.
    setup.takeFirstClose = [this] {
        // Only while one screen has been opened since entering the world; the count
        // raised here makes every later close an ordinary one.
        if (opened_ > 1)
            return false;
        ++opened_;
        return true;
    };
    setup.takeUnreadNews = takeUnreadNews_;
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
    // Covers only an Opened call made inside HandleWindowCommand; that one counts the screen but
    // sends no request.
    serverOpening_ = true;
    commands->HandleWindowCommand(ScreenHistoryEntry {.kind = NewsWnd::kHistoryKind}, true);
    serverOpening_ = false;
}

NewsWnd* NewsDesk::Screen(const char* call) const
{
    if (!screen_)
        Brisk::LogNotHandled("NewsWnd", call);
    return screen_;
}

void NewsDesk::ClearText()
{
    if (NewsWnd* screen = Screen("ClearText"))
        screen->ClearText();
}

void NewsDesk::AddDeveloperNews(const std::string& text)
{
    if (NewsWnd* screen = Screen("AddDeveloperNews"))
        screen->AddDeveloperNews(text);
}

void NewsDesk::BeginPersonalNews()
{
    if (NewsWnd* screen = Screen("BeginPersonalNews"))
        screen->BeginPersonalNews();
}

void NewsDesk::BeginGalacticNews()
{
    if (NewsWnd* screen = Screen("BeginGalacticNews"))
        screen->BeginGalacticNews();
}

void NewsDesk::AddNewsItem(const NewsEntry& entry)
{
    if (NewsWnd* screen = Screen("AddNewsItem"))
        screen->AddNewsItem(entry);
}

void NewsDesk::Redraw()
{
    if (NewsWnd* screen = Screen("Redraw"))
        screen->Redraw();
}
