#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The bindings of the 26 game actions (fire, thrust and turn, zoom, deploy, switch
// HUD panels) to keys, kept in "keymap.cfg". Each action has a primary and a
// secondary key the player can change and a fixed set of joystick codes. Key codes
// are Windows virtual-key numbers; the middle, fourth, fifth and right mouse buttons
// are 0x1000 to 0x1003; joystick button b is 0xFF00 + b, direction d (0 up, 1 left,
// 2 down, 3 right) of joystick n is 0xFE00 + 4n + d; -1 is unbound.
//
// A code read from the file that is none of these becomes unbound, and the old code
// 124 is read as 192. A file that ends before the entries it announces is damaged,
// and so is one that cannot be read (a folder in its place, too large, a read
// error): the defaults are used and the file is moved aside (name + ".bad", with a
// line in "debug.log"); one that cannot even be moved is never written over. Saves
// replace the file through a temporary one; a failed save leaves the old file. Main
// thread only.
class KeyMap {
public:
    static constexpr int kActionCount = 26;
    static constexpr int kNoAction = 26;  // what FindActionForKey answers for an unbound code
    static constexpr int32_t kUnbound = -1;
    static constexpr int32_t kFileVersion = 101;
    static constexpr const char* kFileName = "keymap.cfg";

    // The codes beyond the system's virtual keys. Mouse buttons the key messages do
    // not carry, as the main loop reports them:
    static constexpr int32_t kMiddleMouseKey = 0x1000;
    static constexpr int32_t kMouse4Key = 0x1001;
    static constexpr int32_t kMouse5Key = 0x1002;
    static constexpr int32_t kRightMouseKey = 0x1003;
    // Direction d (0 up, 1 left, 2 down, 3 right) of stick n is kFirstJoystickDirection
    // + 4n + d; button b is kFirstJoystickButton + b.
    static constexpr int32_t kFirstJoystickDirection = 0xFE00;
    static constexpr int kJoystickSticks = 4;
    static constexpr int32_t kFirstJoystickButton = 0xFF00;
    static constexpr int kJoystickButtons = 32;

    // The defaults, then "keymap.cfg".
    KeyMap();
    // Writes "keymap.cfg".
    ~KeyMap();
    KeyMap(const KeyMap&) = delete;
    KeyMap& operator=(const KeyMap&) = delete;

    // -1 for an action number outside 0-25.
    int32_t GetPrimaryKey(int action) const;
    int32_t GetSecondaryKey(int action) const;
    void SetPrimaryKey(int action, int32_t code);
    void SetSecondaryKey(int action, int32_t code);
    // Empty for an action number outside 0-25.
    const std::string& GetActionName(int action) const;

    // The first action whose key or joystick code is `code`; kNoAction when none.
    int FindActionForKey(int32_t code) const;
    // True when a key of the action is down, or it or one of the action's joystick
    // codes is marked held. Each code asked about is entered in the held tables.
    bool IsActionHeld(int action);
    // Every key binding equal to the code becomes unbound.
    void UnbindKey(int32_t code);
    void SetDefaults();

    // Mouse buttons, marked by the main loop.
    void SetKeyHeld(int32_t code, bool held);
    // Joystick buttons and directions, marked by the joystick mapping.
    void SetJoystickHeld(int32_t code, bool held);

    // False when the file is missing or damaged; the bindings are then the defaults.
    // A file of version 100 or below is read, and its bindings replaced by the
    // defaults; actions beyond the file's count keep what they had.
    bool Load(std::string_view path);
    bool Save(std::string_view path) const;
    // The file as `Save` writes it.
    std::string Serialize() const;
    // Reads a file's bytes into the bindings; false, with nothing changed, for a
    // damaged file.
    bool Parse(const std::string& bytes);

private:
    struct Action {
        std::string name;
        int32_t primary = kUnbound;
        int32_t secondary = kUnbound;
        std::vector<int32_t> joystickCodes;
    };

    static bool Valid(int action) { return action >= 0 && action < kActionCount; }
    static bool IsMarked(const std::map<int32_t, bool>& marks, int32_t code);

    std::array<Action, kActionCount> actions_;
    std::map<int32_t, bool> heldKeys_;
    std::map<int32_t, bool> heldJoystick_;
    // The file could not be read nor moved aside: saves leave it alone.
    bool fileStuck_ = false;
};
