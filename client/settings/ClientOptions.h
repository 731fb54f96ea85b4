#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SoundManager;

// The player's client settings, kept in "options.dat": volumes and sound switches,
// chat preferences, zoom and radar settings, chat-bar size, the position of the
// full-size screens, remembered character-creation choices and the fuel-message
// mode. The file starts with a version number and holds only the fields its version
// has; every save writes version 24 (78 bytes).
//
// Every field read is brought into its domain (flags to 0 or 1, zoom levels and modes
// to their ranges, volumes to 0..1). A file that ends before the fields its version
// promises, or has a negative version, is damaged, and so is one that cannot be read
// (a folder in its place, too large, a read error): the defaults are used and the
// file is moved aside (name + ".bad", with a line in "debug.log") so the next save
// does not destroy it; one that cannot even be moved is never written over. Saves
// replace the file through a temporary one. Failures are not reported to the player.
class ClientOptions {
public:
    static constexpr const char* kFileName = "options.dat";
    static constexpr int32_t kFileVersion = 24;
    static constexpr size_t kFileSize = 78;

    // Defaults, then "options.dat", then the screen-position check; the sound
    // settings then go to the sound manager, when there is one.
    explicit ClientOptions(SoundManager* sound = nullptr);

    void ResetToDefaults(bool save);
    // False when the file is missing or damaged; the fields then hold the defaults.
    bool Load(std::string_view path);
    // False when the file could not be written, or must not be (the old one then stays).
    bool Save(std::string_view path) const;
    bool Store() const { return Save(kFileName); }

    // After every load: a saved screen position more than half a screen away from the
    // centred 840 x 576 box is replaced by the centred one; tool tips are forced on.
    void CheckScreenPosition();
    // Hands the volumes and the sound-off and music-off switches to the sound manager.
    void ApplySound();

    // Sets the e-mail alert switch and tells the galaxy server.
    void SetServerFlag(bool value);
    void SetCharacterChoices(const int32_t choices[5]);
    // 0 -> 1 -> 2 -> 0; answers the text that announces the new mode.
    std::string CycleFuelMessages();

    // The record as it is written; `Parse` reads the same layout.
    std::string Serialize() const;
    // Reads a file's bytes into the record; false, with nothing changed, for a damaged
    // file.
    bool Parse(const std::string& bytes);

    int32_t version = 0;
    float effectsVolume = 0.7f;
    bool filterObscenities = true;
    bool receiveShouts = true;
    bool toolTips = true;
    bool chatKeepsFocus = true;
    float musicVolume = 0.45f;
    bool musicOff = false;
    bool chatTimeStamps = false;
    bool emailAlerts = false;
    bool chatBarFlag = false;  // stored twice in the file; the later copy wins
    bool soundOff = false;
    bool biggerChatText = false;
    bool saveChatLog = false;
    bool gotoModeAlwaysOn = true;
    int32_t radarZoom = 3;
    int32_t secondRadarZoom = 3;
    int32_t cameraZoom = 6;
    int32_t characterChoices[5] = {5, 5, 5, 18, 0};
    bool alwaysShowShieldsText = false;
    bool galaxyMapShowsOwnColonies = true;
    bool galaxyMapShowsFlags = true;
    int32_t fuelMessageMode = 0;
    int32_t chatBarHeight = 131;
    int32_t screenX = 0;
    int32_t screenY = 0;
    // The player hid the radar with its side bar (the file's byte is set while hidden).
    bool radarHidden = false;
    int32_t chatBarWidth = 766;
    // Not in the file: off at every start, kept for the run only.
    bool galaxyMapShowsCorpColonies = false;

private:
    struct DefaultsOnly {};
    explicit ClientOptions(DefaultsOnly) {}

    // Calls the visitor for each file field in file order, with the first version
    // that has it and its domain; reading and writing share this one list.
    template <typename Record, typename Visitor>
    static void VisitFields(Record& record, Visitor& visitor);

    SoundManager* sound_ = nullptr;
    // The file was there, could not be read and could not be moved aside: saves leave
    // it alone.
    bool fileStuck_ = false;
};
