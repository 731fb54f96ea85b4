/*
 * Keeps the player's settings in one record and moves it between memory, the options file and the
 * sound manager. VisitFields is the single description of the file: Parse runs it with a
 * FieldReader and Serialize with a FieldWriter, so both follow the same order. Construction sets
 * defaults, loads over them, corrects the screen position and only then applies the sound
 * settings. The fileStuck_ flag links loading to saving: once set, Save refuses to write.
 */
#include "client/settings/ClientOptions.h"

#include "client/settings/OptionFlagSender.h"
#include "client/settings/SettingsFile.h"
#include "client/sound/SoundManager.h"
#include "engine/core/ByteCursor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ScreenLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Lower than any version number, so the test version >= since holds for every file.
constexpr int32_t kAlways = INT32_MIN;
constexpr int32_t kMaxChatBarSize = 16384;
// Music is switched off by a very long pause: ten million seconds are about 115 days.
constexpr double kMusicOffSeconds = 10000000.0;

// Reads the fields a file of `version` has into a record, bringing each into its
// domain; a field the version lacks keeps the record's value.
class FieldReader {
public:
    FieldReader(Brisk::ByteCursor& cursor, int32_t version) : cursor_(cursor), version_(version) {}

    void Flag(int32_t since, bool& field)
    {
        if (version_ >= since)
            field = cursor_.U8() != 0;
    }
    void Byte(int32_t since, int32_t& field, int32_t low, int32_t high)
    {
        // The byte is consumed even when its value is out of range; with a range of 0 to 2, a
        // stored 7 becomes 2.
        if (version_ >= since)
            field = std::clamp<int32_t>(cursor_.U8(), low, high);
    }
    void Int(int32_t since, int32_t& field, int32_t low, int32_t high)
    {
        if (version_ >= since)
            field = std::clamp(cursor_.I32(), low, high);
    }
    void Volume(int32_t since, float& field)
    {
        if (version_ < since)
            return;
        float value = cursor_.F32();
        // std::clamp would let a NaN through, since every comparison with it is false. Such a
        // value leaves the field as it was, but its four bytes are consumed, so the next field is
        // still read from the right place.
        if (std::isfinite(value))
            field = std::clamp(value, 0.0f, 1.0f);
    }

private:
    Brisk::ByteCursor& cursor_;
    int32_t version_;
};

// Writes every field, as the current version has them all.
class FieldWriter {
public:
    // Has the same method shapes as FieldReader so that VisitFields accepts either; the version
    // and range arguments are ignored, and values are written without clamping.
    explicit FieldWriter(std::string& out) : out_(out) {}

    void Flag(int32_t, bool field) { Brisk::PutU8(out_, field ? 1 : 0); }
    void Byte(int32_t, int32_t field, int32_t, int32_t) { Brisk::PutU8(out_, uint8_t(field)); }
    void Int(int32_t, int32_t field, int32_t, int32_t) { Brisk::PutU32(out_, uint32_t(field)); }
    void Volume(int32_t, float field) { Brisk::PutF32(out_, field); }

private:
    std::string& out_;
};

}  // namespace

// The order of these calls is the file layout, not the order of the versions: musicOff came with
// version 16 but lies before a version 7 field, and a version 15 file simply lacks that byte. A
// new field needs a new version number, and kFileVersion and kFileSize must follow. With every
// field present the sizes add up to 78 bytes, the leading version included.
template <typename Record, typename Visitor>
void ClientOptions::VisitFields(Record& r, Visitor& v)
{
    v.Volume(kAlways, r.effectsVolume);
    v.Flag(kAlways, r.filterObscenities);
    v.Flag(3, r.receiveShouts);
    v.Flag(4, r.toolTips);
    v.Flag(5, r.chatKeepsFocus);
    v.Volume(6, r.musicVolume);
    v.Flag(16, r.musicOff);
    v.Flag(7, r.chatTimeStamps);
    v.Flag(8, r.emailAlerts);
    v.Flag(9, r.chatBarFlag);
    v.Flag(10, r.soundOff);
    v.Flag(11, r.biggerChatText);
    v.Flag(12, r.saveChatLog);
    v.Flag(13, r.gotoModeAlwaysOn);
    v.Int(14, r.radarZoom, 0, 9);
    v.Int(14, r.secondRadarZoom, 0, 9);
    v.Int(15, r.cameraZoom, 0, 22);
    for (auto& choice : r.characterChoices)
        v.Int(17, choice, INT32_MIN, INT32_MAX);
    v.Flag(18, r.alwaysShowShieldsText);
    v.Flag(18, r.chatBarFlag);
    v.Flag(20, r.galaxyMapShowsOwnColonies);
    v.Flag(20, r.galaxyMapShowsFlags);
    v.Byte(21, r.fuelMessageMode, 0, 2);
    v.Int(22, r.chatBarHeight, 0, kMaxChatBarSize);
    v.Int(22, r.screenX, INT32_MIN, INT32_MAX);
    v.Int(22, r.screenY, INT32_MIN, INT32_MAX);
    v.Flag(23, r.radarHidden);
    v.Int(24, r.chatBarWidth, 0, kMaxChatBarSize);
}

ClientOptions::ClientOptions(SoundManager* sound) : sound_(sound)
{
    // Defaults come first because Load changes no field when there is no file, and fields newer
    // than the file's version keep what is already set.
    ResetToDefaults(false);
    Load(kFileName);
    CheckScreenPosition();
    ApplySound();
}

void ClientOptions::ApplySound()
{
    // No manager is an ordinary state: the program runs without one when it could
    // not be made, and the tests of the record need none.
    if (!sound_)
        return;
    sound_->SetEffectsVolume(effectsVolume);
    sound_->SetMusicVolume(musicVolume);
    if (soundOff)
        sound_->SetSoundOff(true, true);
    if (musicOff)
        sound_->PauseMusic(kMusicOffSeconds);
}

void ClientOptions::ResetToDefaults(bool save)
{
    // The DefaultsOnly constructor is needed here: the public one calls this method and would
    // recurse. The assignment below replaces the whole object, so what must outlive a reset is
    // copied over first, including the sound manager pointer and fileStuck_, without which Save
    // would write over a file it must leave alone.
    ClientOptions defaults{DefaultsOnly{}};
    defaults.version = version;
    defaults.galaxyMapShowsCorpColonies = galaxyMapShowsCorpColonies;
    defaults.sound_ = sound_;
    defaults.fileStuck_ = fileStuck_;
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    // 420 and 288 are half the sides of the 840 x 576 box. With a layout 1024 wide starting at 0,
    // screenX becomes 512 - 420 = 92.
    defaults.screenX = layout.width / 2 + layout.rect.left - 420;
    defaults.screenY = layout.PercentY(40) - 288;
    *this = defaults;
    if (save)
        Store();
}

bool ClientOptions::Parse(const std::string& bytes)
{
    Brisk::ByteCursor cursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // Reading goes into a copy that replaces the record only at the end. A version 0 file needs
    // just 9 bytes: the version, the effects volume and one flag. Bytes left over after the known
    // fields are not looked at.
    ClientOptions read = *this;
    read.version = cursor.I32();
    if (!cursor.Ok() || read.version < 0)
        return false;
    FieldReader reader(cursor, read.version);
    VisitFields(read, reader);
    if (!cursor.Ok())
        return false;
    *this = read;
    return true;
}

bool ClientOptions::Load(std::string_view path)
{
    std::string bytes;
    const SettingsFile::Found found = SettingsFile::Read(path, bytes);
    if (found == SettingsFile::Found::kStuck)
        fileStuck_ = true;
    if (found != SettingsFile::Found::kRead)
        return false;
    if (Parse(bytes))
        return true;
    // Set before the reset, which carries the flag over. If the damaged file could not be moved
    // aside, later saves are refused.
    fileStuck_ = !SettingsFile::KeepAside(path);
    ResetToDefaults(false);
    return false;
}

std::string ClientOptions::Serialize() const
{
    std::string out;
    Brisk::PutU32(out, uint32_t(kFileVersion));
    FieldWriter writer(out);
    VisitFields(*this, writer);
    return out;
}

bool ClientOptions::Save(std::string_view path) const
{
    if (fileStuck_)
        return false;
    return SettingsFile::Replace(path, Serialize());
}

void ClientOptions::CheckScreenPosition()
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    int32_t centreX = 0;
    int32_t centreY = 0;
    layout.CenterBox(840, 576, centreX, centreY);
    // The saved position can be any 32-bit number, so the difference is taken in 64 bits to avoid
    // overflow. On a layout 1024 wide, more than 512 from the centre is too far; one bad axis
    // resets both.
    if (std::abs(int64_t(screenX) - centreX) > layout.width / 2 ||
        std::abs(int64_t(screenY) - centreY) > layout.height / 2) {
        screenX = centreX;
        screenY = centreY;
    }
    toolTips = true;
}

void ClientOptions::SetServerFlag(bool value)
{
    emailAlerts = value;
    if (OptionFlagSender* sender = Brisk::ServiceSlot<OptionFlagSender>::Get())
        sender->SendOptionFlag(value);
    else
        Brisk::LogNotHandled("OptionFlagSender", "SendOptionFlag");
}

void ClientOptions::SetCharacterChoices(const int32_t choices[5])
{
    std::copy(choices, choices + 5, characterChoices);
}

std::string ClientOptions::CycleFuelMessages()
{
    static const char* const kTexts[3] = {"Fuel messages set to default behavior.", "Fuel messages set to off.",
                                          "Fuel messages set to on."};
    // Clamped before adding, as the field is public and may hold any number: 2 gives 3 % 3 = 0,
    // and so does a stray 7. The texts are indexed by the new mode.
    fuelMessageMode = (std::clamp(fuelMessageMode, 0, 2) + 1) % 3;
    return kTexts[fuelMessageMode];
}
