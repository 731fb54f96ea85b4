/*
 * Turns the calls that handlers make on the chat bar, notices, sounds, news and station into lines
 * of text, and answers their questions from values a test can set. A test builds one Log, hands it
 * by reference to the recorders that write, and runs a handler, which reaches them through the
 * service slots their ScopedService members fill. Because the log is shared, its order is the
 * order of calls across all the recorders. The Log has to outlive the recorders that hold it. The
 * const query methods leave no line, so a question asked by a handler does not show.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/SoundEffects.h"
#include "game/tables/MessageCatalog.h"
#include "game/text/ChatMessage.h"
#include "protocol/roles/ChatDisplay.h"
#include "protocol/roles/LocationNames.h"
#include "protocol/roles/NewsScreen.h"
#include "protocol/roles/NoticeClient.h"
#include "protocol/roles/SessionNotices.h"
#include "protocol/roles/SoundScheduler.h"
#include "protocol/roles/StationScreen.h"

#include <cstdio>
#include <string>
#include <vector>

// Recording stand-ins for every subsystem the chat, notice and sound handlers tell.
// They write one line per call into a shared log, so a test states the whole effect
// of a message as the list of lines it expects.
namespace ProtocolTest {

using Log = std::vector<std::string>;

// Nine slots, so a line can show up to nine strings from a handler. The outer brackets are what
// Describe looks for to tell a catalogue entry from plain text.
inline const char* const kEntryText = "[%s|%s|%s|%s|%s|%s|%s|%s|%s]";

// A catalogue whose entry n reads "[%s|%s|...]" with number n: a line shows the
// entry's number and the strings the handler put in (the placeholders it left are
// left out, so the strings are what stands before the trailing separators).
inline MessageCatalog MakeCatalog()
{
    std::vector<MessageCatalogEntry> entries;
    // Numbers 0 to 599 share one text, so only the number tells entries apart. A handler that uses
    // a number from 600 on needs a larger bound here.
    for (int32_t i = 0; i < 600; ++i)
        entries.push_back({kEntryText, i, MessageCatalog::kSystem});
    // The entries are written out as catalogue text and parsed back below, so the catalogue is
    // filled by its own loader.
    const std::string text = MessageCatalog::FormatText(entries);
    MessageCatalog catalog;
    catalog.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return catalog;
}

// "84:" for an entry without strings, "85:Sol|-150" with two; a plain text as it is.
inline std::string Describe(const ChatMessage& message)
{
    const std::string& text = message.Text();
    // The size test comes first because front and back may not be called on an empty string, and
    // the substr below takes two characters away.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return text;
    std::string strings = text.substr(1, text.size() - 2);
    // Only trailing separators go, so a gap keeps its place: "[|x|||||||]" gives "|x". An empty
    // string put in last cannot be told from a slot left unfilled.
    while (!strings.empty() && strings.back() == '|')
        strings.pop_back();
    return std::to_string(message.Number()) + ":" + strings;
}

class RecordingChatBar : public ChatDisplay {
public:
    explicit RecordingChatBar(Log& log) : log_(log) {}
    void AddMessage(const ChatMessage& message) override { log_.push_back("chat " + Describe(message)); }
    void AddText(int32_t flags, const std::string& text) override
    {
        // Eight hex digits and the terminator fit. The cast prints a negative value as its bit
        // pattern, so -1 reads ffffffff.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(flags));
        log_.push_back("text " + std::string(hex) + " " + text);
    }

private:
    Log& log_;
    // Declared after log_, so the log reference is bound before the slot leads here, and this
    // member is destroyed first.
    Brisk::ScopedService<ChatDisplay> installed_ {*this};
};

class RecordingSessionNotices : public SessionNotices {
public:
    explicit RecordingSessionNotices(Log& log) : log_(log) {}
    void SetTravelState(int state) override { log_.push_back("travel " + std::to_string(state)); }
    // The cast drops the fraction: 2.9 seconds is logged as 2.
    void StartNoticeTimer(double seconds) override { log_.push_back("timer " + std::to_string(static_cast<int>(seconds))); }
    bool IsEnterModeOn() const override { return enterMode; }
    // Logs the switch without touching enterMode, so IsEnterModeOn keeps answering what the test
    // set.
    void SetEnterMode(bool on) override { log_.push_back(on ? "enter on" : "enter off"); }
    bool OfferRecruitResult(int code) override
    {
        log_.push_back("recruit " + std::to_string(code));
        return earthTakes;
    }
    bool UsesSecondArrivalText() const override { return secondArrival; }
    void ReportStatChange(const StatChange& change) override
    {
        char text[96];
        // %g keeps six significant digits and drops trailing zeros, so 20.0 reads 20 and 1.50
        // reads 1.5.
        std::snprintf(text, sizeof text, "stat change %u %u %g %g", change.kind, change.subject,
                      static_cast<double>(change.amount), static_cast<double>(change.change));
        log_.push_back(text);
    }

    bool enterMode = false;
    bool earthTakes = false;
    bool secondArrival = false;

private:
    Log& log_;
    Brisk::ScopedService<SessionNotices> installed_ {*this};
};

class RecordingNoticeClient : public NoticeClient {
public:
    explicit RecordingNoticeClient(Log& log) : log_(log) {}
    // Fills the message even for code 0, but answers false for it, which gives tests the refusing
    // case. The text has no brackets, so Describe passes it on unchanged and a chat line reads
    // "chat notice 5".
    bool MakeNoticeMessage(int code, ChatMessage& message) override
    {
        message.SetText("notice " + std::to_string(code));
        return code != 0;
    }
    void SetStateTimer(int value) override { log_.push_back("state timer " + std::to_string(value)); }
    void SetNoticeText(const std::string& text, uint32_t flag) override
    {
        log_.push_back("notice text " + std::to_string(flag) + " " + text);
    }
    bool IsShortAlarmOn() const override { return shortAlarm; }
    bool AllowsLocationNotice() const override { return allowsLocationNotice; }
    void RekeyFromPortNotice(uint16_t seed) override { log_.push_back("rekey " + std::to_string(seed)); }

    bool shortAlarm = false;
    bool allowsLocationNotice = true;

private:
    Log& log_;
    Brisk::ScopedService<NoticeClient> installed_ {*this};
};

// One object fills two slots, so immediate and delayed sounds land in the same log in call order.
class RecordingSounds : public SoundEffects, public SoundScheduler {
public:
    explicit RecordingSounds(Log& log) : log_(log) {}
    void PlaySound(int soundId, int level) override
    {
        log_.push_back("play " + std::to_string(soundId) + " " + std::to_string(level));
    }
    // A level derived from the id shows whether a handler used the default: sound 7 then reads
    // "play 7 107".
    int DefaultLevel(int soundId) const override { return 100 + soundId; }
    void QueueSound(int soundId, int level, double delaySeconds) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "queue %d %d %.2f", soundId, level, delaySeconds);
        log_.push_back(text);
    }

private:
    Log& log_;
    Brisk::ScopedService<SoundEffects> effects_ {*this};
    Brisk::ScopedService<SoundScheduler> scheduler_ {*this};
};

class RecordingNames : public LocationNames {
public:
    std::string SystemName(int32_t systemId) const override { return "S" + std::to_string(systemId); }
    std::string PlanetName(int32_t systemId, int32_t planet, int32_t moon) const override
    {
        return "P" + std::to_string(systemId) + "." + std::to_string(planet) + "." + std::to_string(moon);
    }
    // Both names are filled in even when atPlanet is false, so only the return value tells the
    // caller whether to use them.
    bool CurrentPlanet(std::string& typeName, std::string& locationName) const override
    {
        typeName = "Jungle";
        locationName = "Eden";
        return atPlanet;
    }
    bool CurrentStationName(std::string& name) const override
    {
        name = "Port Eden";
        return atStation;
    }

    bool atPlanet = true;
    bool atStation = true;

private:
    Brisk::ScopedService<LocationNames> installed_ {*this};
};

class RecordingNews : public NewsScreen {
public:
    explicit RecordingNews(Log& log) : log_(log) {}
    void Open() override { log_.push_back("news open"); }
    void ClearText() override { log_.push_back("news clear"); }
    void AddDeveloperNews(const std::string& text) override { log_.push_back("news developer " + text); }
    void BeginPersonalNews() override { log_.push_back("news personal"); }
    void BeginGalacticNews() override { log_.push_back("news galactic"); }
    void AddNewsItem(const NewsEntry& entry) override
    {
        log_.push_back("news item " + std::to_string(entry.eventKind) + " " + entry.captainName + " " + entry.targetName + " "
                       + entry.corporationName);
    }
    void Redraw() override { log_.push_back("news redraw"); }

private:
    Log& log_;
    Brisk::ScopedService<NewsScreen> installed_ {*this};
};

class RecordingStation : public StationScreen {
public:
    explicit RecordingStation(Log& log) : log_(log) {}
    // The answer is fixed at true, so a handler tested with this recorder sees each message
    // accepted.
    bool SetPendingMessage(const ChatMessage& message) override
    {
        log_.push_back("station " + Describe(message));
        return true;
    }

private:
    Log& log_;
    Brisk::ScopedService<StationScreen> installed_ {*this};
};

}  // namespace ProtocolTest
