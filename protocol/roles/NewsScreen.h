#pragma once

#include <cstdint>
#include <string>

// One dated event of the news screen's lists, as the server sends it.
struct NewsEntry {
    uint8_t eventKind = 0;
    uint32_t time = 0;
    std::string captainName = "unkCaptain";
    std::string targetName = "unkTarget";
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    uint32_t corporationId = 0;
    std::string corporationName = "unkCorp";
    float experienceChange = 0.0f;
};

// The in-space session's news screen as the combat-log handler fills it. The screens
// install it while the session exists (opening the screen when asked); with none
// installed the news is logged as not handled.
class NewsScreen {
public:
    // Opens the screen when it is not open.
    virtual void Open() = 0;
    virtual void ClearText() = 0;
    virtual void AddDeveloperNews(const std::string& text) = 0;
    virtual void BeginPersonalNews() = 0;
    virtual void BeginGalacticNews() = 0;
    virtual void AddNewsItem(const NewsEntry& entry) = 0;
    virtual void Redraw() = 0;

protected:
    ~NewsScreen() = default;
};
