#pragma once

#include "screens/trading/BuySellWnd.h"

// Earth's recruiting panel: how many colonists to pick up (the purchase request for the
// colonist item). Its first words depend on whether Earth lets anyone leave. An amount
// of 0 sends nothing.
class ColonistWnd : public BuySellWnd {
public:
    static constexpr int32_t kColonistItem = 122;
    static constexpr const char* kWelcome
        = "Many adventuresome colonists are ready to leave the crowded tunnels of Earth and pursue their fortunes on the "
          "galactic frontier. Of course, there's no need to pick up colonists if you don't have a colony to take them to.";
    static constexpr const char* kWarNews
        = "The people of earth are unwilling to leave right now because of news reports about the wars on the galactic frontier.";
    static constexpr const char* kPeace
        = "Earth is in a time of peace and prosperity and no one wants to leave. You might find more agreeable colonists at wharfholds.";

    ColonistWnd(const BuySellSetup& setup, int32_t x, int32_t y, int32_t width, int32_t height, bool earthClosed, bool unProtection);
    bool OnCommand(int32_t sender) override;
};
