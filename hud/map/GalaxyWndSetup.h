#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ClientOptions;
class SessionCommands;
class SessionView;
class Wnd;

// What the full galaxy map's owner hands it. Each part may be missing: without the
// session no course is flown (logged as not handled), without the options record the
// flag switches hold for the map's life only, and a missing hook is logged as not
// handled when the map would call it.
struct GalaxyWndSetup {
    int zoomLevel = 7;
    // The in-space session whose autopilot flies the map's courses, and the commands
    // that fly them: the shell's, which outlive a session, so the map asks at each use
    // whether one exists (the session may go while the map stays open).
    const SessionView* session = nullptr;
    SessionCommands* commands = nullptr;
    // The flag switches' record, and saving it to its file after a change.
    ClientOptions* options = nullptr;
    // The player's custom flag colours (0xRRGGBB) as the map opens.
    std::vector<uint32_t> customColors;
    std::function<void()> saveOptions;
    // A plain line in the chat bar (the flag menu's refusals).
    std::function<void(const std::string& text)> addChatLine;
    // Whether the player may edit the galaxy (a staff account or the moderator badge),
    // the client's galaxy-edit switch, and switching it.
    std::function<bool()> mayEditGalaxy;
    std::function<bool()> isEditingGalaxy;
    std::function<void(bool on)> setEditingGalaxy;
    // Makes the colour picker for a custom flag colour at the map's corner (x, y), with
    // a start colour (0xRRGGBB, or -1 for none) and a hint. The map attaches it as its
    // child; the picker reports the chosen colour to the map (OnValueChanged with its
    // id, 0xRRGGBB in the low bytes) and closes, and closes with the map.
    std::function<std::unique_ptr<Wnd>(int32_t x, int32_t y, int32_t start, const std::string& hint)> makeColorPicker;
    // Puts out the light of the quick-buttons bar's map button, which the opener lit: the
    // map calls it once as it closes, so the next press of that button opens it again.
    std::function<void()> releaseMapButton;
};
