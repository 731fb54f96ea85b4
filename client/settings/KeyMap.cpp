/*
 * Holds the key, mouse and joystick bindings of the game's actions, along with which codes are
 * marked as held. The constructor sets the defaults and loads the file over them; the destructor
 * saves, so changes made through the setters last without a separate call. Actions are known by
 * their index in kDefaults, which is also their order in the file. Only names and the primary and
 * secondary codes are stored, while joystick codes come from the defaults. As with the options,
 * fileStuck_ set during a load blocks later saves.
 */
#include "client/settings/KeyMap.h"

#include "client/settings/KeyStateSource.h"
#include "client/settings/SettingsFile.h"
#include "engine/core/ByteCursor.h"
#include "engine/core/ServiceSlot.h"

#include <algorithm>
#include <cstring>

namespace {

struct ActionDefault {
    const char* name;
    int32_t primary;
    int32_t secondary;
    std::vector<int32_t> joystickCodes;
};

// The position of a row is its action number. Saved entries are matched by position and not by
// name, so moving a row would give existing files a different meaning. There must be a row for
// each of kActionCount actions, since a missing one would have a null name.
const ActionDefault kDefaults[KeyMap::kActionCount] = {
    {"Fire Prime Weapon", 0x11, -1, {0xFF01}},
    {"Fire Special", 0x09, -1, {0xFF02}},
    {"Fire 3rd weapon", 0xC0, -1, {0xFF00}},
    {"Thrust", 0x26, -1, {0xFE00, 0xFE04, 0xFE08, 0xFE0C}},
    {"Turn Left", 0x25, -1, {0xFE01, 0xFE05, 0xFE09, 0xFE0D}},
    {"Turn Right", 0x27, -1, {0xFE03, 0xFE07, 0xFE0B, 0xFE0F}},
    {"Reverse Thrust", 0x28, -1, {0xFE02, 0xFE06, 0xFE0A, 0xFE0E}},
    {"Turbo Thrust", 0x10, -1, {0xFF04}},
    {"Enter Mode", 0x72, 0x23, {0xFF03}},
    {"Anchor", 0x2E, -1, {}},
    {"Zoom Arena Out", 0x70, -1, {}},
    {"Zoom Arena In", 0x71, -1, {}},
    {"Fire Any Missile", -1, -1, {0xFF05}},
    {"Fire Nuke", 0x75, -1, {}},
    {"Fire Negotiator", 0x74, -1, {}},
    {"Lay Mine", -1, -1, {}},
    {"Lay Compound Mine", -1, -1, {}},
    {"Lay Any Mine", 0x76, -1, {0xFF06}},
    {"Deploy Any Cannon", 0x77, -1, {0xFF07}},
    {"Deploy Flak Cannon", -1, -1, {}},
    {"Deploy Laser Cannon", -1, -1, {}},
    {"Switch To Radar", 0x78, -1, {}},
    {"Switch To Galaxy Map", 0x79, -1, {}},
    {"Switch To Portrait", 0x7A, -1, {}},
    {"Switch To People List", 0x7B, -1, {}},
    {"Auto Jettison", 0x73, -1, {}},
};

constexpr int32_t kLegacyVersion = 100;
constexpr int32_t kOldGraveKey = 124;  // once stored for the key left of 1
constexpr int32_t kGraveKey = 192;
constexpr size_t kMaxNameLength = 254;  // the length byte counts the terminating zero

// A stored code as the game can use it: a virtual key, one of the further mouse
// buttons, a joystick button or a joystick direction; anything else is unbound.
int32_t CodeFromFile(int32_t code)
{
    // Has to come before the range tests, because 124 would pass as an ordinary key. Code 124
    // therefore never survives a load; it becomes 192.
    if (code == kOldGraveKey)
        return kGraveKey;
    // Excludes 0 and 0xFF: 0x11 is kept, while 0 and 0xFF fall through to the other ranges.
    bool key = code > 0 && code < 0xFF;
    bool mouseButton = code >= KeyMap::kMiddleMouseKey && code <= KeyMap::kRightMouseKey;
    bool joystickDirection = code >= KeyMap::kFirstJoystickDirection && code <= KeyMap::kFirstJoystickDirection + 0xFF;
    bool joystickButton = code >= KeyMap::kFirstJoystickButton && code < KeyMap::kFirstJoystickButton + KeyMap::kJoystickButtons;
    return key || mouseButton || joystickDirection || joystickButton ? code : KeyMap::kUnbound;
}

}  // namespace

KeyMap::KeyMap()
{
    // Needed even when the load succeeds: Parse starts from the current actions, so joystick
    // codes, and actions beyond the file's count, keep these defaults.
    SetDefaults();
    Load(kFileName);
}

KeyMap::~KeyMap()
{
    Save(kFileName);
}

int32_t KeyMap::GetPrimaryKey(int action) const
{
    return Valid(action) ? actions_[action].primary : kUnbound;
}

int32_t KeyMap::GetSecondaryKey(int action) const
{
    return Valid(action) ? actions_[action].secondary : kUnbound;
}

void KeyMap::SetPrimaryKey(int action, int32_t code)
{
    if (Valid(action))
        actions_[action].primary = code;
}

void KeyMap::SetSecondaryKey(int action, int32_t code)
{
    if (Valid(action))
        actions_[action].secondary = code;
}

const std::string& KeyMap::GetActionName(int action) const
{
    // The method returns a reference, so the empty answer must outlive the call.
    static const std::string kNone;
    return Valid(action) ? actions_[action].name : kNone;
}

int KeyMap::FindActionForKey(int32_t code) const
{
    // When several actions share a code, the lowest action number wins. With the defaults, 0xFE04
    // is found among the joystick codes of action 3, "Thrust".
    for (int i = 0; i < kActionCount; ++i) {
        const Action& action = actions_[i];
        if (action.primary == code || action.secondary == code)
            return i;
        if (std::find(action.joystickCodes.begin(), action.joystickCodes.end(), code) != action.joystickCodes.end())
            return i;
    }
    return kNoAction;
}

bool KeyMap::IsMarked(const std::map<int32_t, bool>& marks, int32_t code)
{
    // Asked for every action many times a second: looked up, never added.
    const auto found = marks.find(code);
    return found != marks.end() && found->second;
}

bool KeyMap::IsActionHeld(int action)
{
    if (!Valid(action))
        return false;
    const KeyStateSource* keys = Brisk::ServiceSlot<KeyStateSource>::Get();
    auto held = [&](int32_t code) {
        bool down = false;
        if (code != kUnbound) {
            if (keys)
                down = keys->IsKeyDown(code);
            else
                Brisk::LogNotHandled("KeyStateSource", "IsKeyDown");
        }
        // A code counts as held if any of three sources says so: the key state service or either
        // map of marks. Both maps are asked because a primary or secondary code may itself be a
        // joystick code. Without the service the marks still work.
        return down || IsMarked(heldKeys_, code) || IsMarked(heldJoystick_, code);
    };
    const Action& a = actions_[action];
    if (held(a.primary) || held(a.secondary))
        return true;
    // These codes are looked up only among the joystick marks, never in the key state service.
    for (int32_t code : a.joystickCodes) {
        if (IsMarked(heldJoystick_, code))
            return true;
    }
    return false;
}

void KeyMap::UnbindKey(int32_t code)
{
    // Clears the code from every action, in both places. The joystickCodes lists are left alone,
    // so a code listed there still triggers its action.
    for (Action& action : actions_) {
        if (action.primary == code)
            action.primary = kUnbound;
        if (action.secondary == code)
            action.secondary = kUnbound;
    }
}

void KeyMap::SetDefaults()
{
    for (int i = 0; i < kActionCount; ++i)
        actions_[i] = Action{kDefaults[i].name, kDefaults[i].primary, kDefaults[i].secondary, kDefaults[i].joystickCodes};
}

void KeyMap::SetKeyHeld(int32_t code, bool held)
{
    // A release stores false instead of erasing the entry, which is why IsMarked tests the value
    // as well as the presence. The map grows only with the number of different codes.
    heldKeys_[code] = held;
}

void KeyMap::SetJoystickHeld(int32_t code, bool held)
{
    heldJoystick_[code] = held;
}

bool KeyMap::Parse(const std::string& bytes)
{
    Brisk::ByteCursor cursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    int32_t version = cursor.I32();
    // Files up to version 100 carry no count and are taken to hold every action. A stored count is
    // clamped: a larger one leaves the extra entries unread, and a negative one becomes 0 and
    // changes no binding.
    int32_t count = version <= kLegacyVersion ? kActionCount : cursor.I32();
    count = std::clamp(count, 0, kActionCount);
    std::array<Action, kActionCount> read = actions_;
    for (int i = 0; i < count && cursor.Ok(); ++i) {
        uint8_t length = cursor.U8();
        const uint8_t* name = cursor.Bytes(length);
        int32_t primary = cursor.I32();
        int32_t secondary = cursor.I32();
        // Checked before the name is touched, since its bytes are there only if the cursor could
        // supply them.
        if (!cursor.Ok())
            break;
        // The length byte includes the terminating zero: "Thrust" is stored with length 7 and read
        // back as 6 characters. A name without a zero ends at its length, and the search never
        // goes past it.
        const void* end = std::memchr(name, 0, length);
        size_t nameLength = end ? size_t(static_cast<const uint8_t*>(end) - name) : length;
        read[i].name.assign(reinterpret_cast<const char*>(name), std::min(nameLength, kMaxNameLength));
        read[i].primary = CodeFromFile(primary);
        read[i].secondary = CodeFromFile(secondary);
    }
    // One entry cut short rejects the whole file, and actions_ is still untouched at this point.
    if (!cursor.Ok())
        return false;
    actions_ = read;
    // An old file must still read through to its end, but its bindings are then replaced by the
    // defaults. The answer is true, so Load does not move it aside as damaged.
    if (version <= kLegacyVersion)
        SetDefaults();
    return true;
}

bool KeyMap::Load(std::string_view path)
{
    std::string bytes;
    const SettingsFile::Found found = SettingsFile::Read(path, bytes);
    if (found == SettingsFile::Found::kStuck)
        fileStuck_ = true;
    // A file that is missing and one that is stuck both end with the defaults; only the stuck one
    // also blocks saving.
    if (found != SettingsFile::Found::kRead) {
        SetDefaults();
        return false;
    }
    if (Parse(bytes))
        return true;
    fileStuck_ = !SettingsFile::KeepAside(path);
    SetDefaults();
    return false;
}

std::string KeyMap::Serialize() const
{
    std::string out;
    Brisk::PutU32(out, uint32_t(kFileVersion));
    Brisk::PutU32(out, uint32_t(kActionCount));
    for (const Action& action : actions_) {
        // Capped at 254 so that the length with its zero fits one byte, at most 255. An entry for
        // "Thrust" takes 16 bytes: 1 for the length, 7 for the name and 8 for the two codes.
        size_t length = std::min(action.name.size(), kMaxNameLength);
        Brisk::PutU8(out, uint8_t(length + 1));
        out.append(action.name, 0, length);
        out.push_back('\0');
        Brisk::PutU32(out, uint32_t(action.primary));
        Brisk::PutU32(out, uint32_t(action.secondary));
    }
    return out;
}

bool KeyMap::Save(std::string_view path) const
{
    // Also covers the save in the destructor, so a file that could be neither read nor moved aside
    // stays as it is.
    if (fileStuck_)
        return false;
    return SettingsFile::Replace(path, Serialize());
}
