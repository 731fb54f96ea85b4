/*
 * Writes what the handlers pass to the port, trade, community, mission and season interfaces as
 * text lines that a test can compare. One object fills all five service slots, so a handler that
 * talks to several of them leaves its lines in one log, in call order. The port methods build
 * their text first and pass it through Open, which logs it and answers true only when that
 * screen's name is in the public set; the other methods log directly. Fmt, shared with the space
 * recorders, formats the pieces. The log belongs to the test and has to outlive this object.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/Mission.h"
#include "game/records/MissionProgress.h"
#include "protocol/roles/CommunityScreens.h"
#include "protocol/roles/MissionScreens.h"
#include "protocol/roles/PortScreens.h"
#include "protocol/roles/SeasonClient.h"
#include "protocol/roles/TradeScreens.h"
#include "tests/protocol/RecordingSpace.h"

#include <set>
#include <string>
#include <vector>

// Recording stand-ins for the port, trade, community and mission screens and the
// client's season calls: one line per call into a shared log. The port screens
// answer as open only for the screens named in `open`.
namespace ProtocolTest {

// The bases are separate interfaces with their own slots; a method added to one of them needs an
// override here before the class can be built if it is pure virtual.
class RecordingScreens : public PortScreens, public TradeScreens, public CommunityScreens, public MissionScreens,
                         public SeasonClient {
public:
    explicit RecordingScreens(std::vector<std::string>& log) : log_(log) {}

    // The port methods return what Open returns, so a handler sees the same answer whether it asks
    // about one screen or another. Result 2 with value 50 is logged as "station 2 50".
    bool ShowStationTradeResult(uint8_t r, uint32_t v) override { return Open("station", Fmt("%u %u", r, v)); }
    bool ShowShipyardResult(uint8_t r, uint32_t v) override { return Open("shipyard", Fmt("%u %u", r, v)); }
    bool ShowAtomSmasherResult(uint8_t r) override { return Open("smasher", Fmt("%u", r)); }
    bool ShowRefinerySellResult(uint8_t r, uint32_t v) override { return Open("refinery", Fmt("%u %u", r, v)); }
    bool ShowBankResult(uint8_t r, uint32_t v) override { return Open("bank", Fmt("%u %u", r, v)); }
    bool ShowPoliceResult(const PoliceResult& p) override
    {
        std::string text = Fmt("%u %u", p.result, p.value);
        // Each bounty is formatted by its own Fmt call and appended, so the length limit in Fmt
        // applies to one entry and not to the whole list.
        for (const BountyEntry& b : p.bounties)
            text += Fmt(" [%u %s %g %u]", b.characterId, b.name.c_str(), b.bounty, b.value);
        // The criminal's name and the three sightings are shown for result 5 only; for other
        // results a value in these fields leaves no trace in the line.
        if (p.result == 5)
            text += Fmt(" %s %d %d %d", p.criminalName.c_str(), p.sightings[0], p.sightings[1], p.sightings[2]);
        return Open("police", text);
    }
    bool ShowRobberyResult(uint8_t r) override { return Open("robbery", Fmt("%u", r)); }
    // The bar methods share the name "bar", so taking it out of the set closes them together. The
    // word after it, such as colonists, taken or dice, tells which method was called.
    bool OfferColonists(uint32_t c) override { return Open("bar", Fmt("colonists %u", c)); }
    bool SetColonistsTaken(uint32_t c) override { return Open("bar", Fmt("taken %u", c)); }
    bool ShowBarAnswer(const BarAnswer& a) override
    {
        // The quotes make an empty text or place name visible as ''.
        return Open("bar", Fmt("answer %u '%s' %d %u %u '%s'", a.code, a.text.c_str(), a.system, a.second, a.third,
                               a.placeName.c_str()));
    }
    bool ShowRecruitResult(uint32_t v) override { return Open("bar", Fmt("recruit %u", v)); }
    bool ShowDiceGame(const DiceGame& g) override
    {
        // Two elements of each array stand for the rest; a difference in another element does not
        // change the line.
        return Open("bar", Fmt("dice %u %u..%u %u..%u", g.state, g.dice[0], g.dice[6], g.values[0], g.values[3]));
    }

    void SetCommAlert() override { log_.push_back("comm alert"); }
    void OpenTrade(const TradeOffer& o) override { log_.push_back(Fmt("open trade %u %d %s %u", o.partnerId, o.flag, o.partnerName.c_str(), o.second)); }
    void HandleTradeStep(const TradeOffer& o) override
    {
        log_.push_back(Fmt("trade step %u %u %u %u %s %d %u", o.kind, o.partnerId, o.value, o.amount, o.partnerName.c_str(), o.flag, o.second));
    }
    void ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets) override
    {
        // An empty list still leaves the bare word "planets", which differs from no call at all.
        // The codes are printed in hex.
        std::string text = "planets";
        for (const TradeablePlanet& p : planets)
            text += Fmt(" [%s %x]", p.label.c_str(), p.code);
        log_.push_back(text);
    }
    void ShowPurchaseResult(uint8_t r, float a, uint32_t v) override { log_.push_back(Fmt("purchase %u %g %u", r, a, v)); }
    void ShowRecreateResult(uint8_t r, float a) override { log_.push_back(Fmt("recreate %u %g", r, a)); }
    void SetMinimumPurchase(uint8_t a) override { log_.push_back(Fmt("minimum %u", a)); }
    void ShowReferralResult(uint8_t r) override { log_.push_back(Fmt("referral %u", r)); }

    void ShowRankings(const Rankings& r) override
    {
        std::string text = Fmt("rankings player %d", r.playerRank);
        // An absent entry leaves " [-]" and is not skipped, so the entries after it keep their
        // position in the line.
        for (const RankingEntry& e : r.entries)
            text += e.present ? Fmt(" [%d %s %u]", e.rank, e.name.c_str(), e.experience) : " [-]";
        // The player's own row appears only when the message carried one, so its absence can be
        // checked too.
        if (r.hasOwnRow)
            text += Fmt(" own %u %s", r.ownRank, r.ownRow.name.c_str());
        text += Fmt(" %s %g %d", r.prizeLabel.c_str(), r.prizePool, r.bigBang);
        log_.push_back(text);
    }
    void ShowWhoList(const std::vector<WhoEntry>& entries) override
    {
        std::string text = "who";
        for (const WhoEntry& e : entries)
            text += Fmt(" [%u %s %s %d]", e.characterId, e.name.c_str(), e.profile.c_str(), e.nearby);
        log_.push_back(text);
    }
    void ShowSpectatingState(uint32_t objectId, uint32_t state) override { log_.push_back(Fmt("spectating %u %u", objectId, state)); }
    void UpdateSeasonClock(const SeasonClock& c) override
    {
        log_.push_back(Fmt("season clock %u %u %s %u %d %d", c.flag, c.a, c.text.c_str(), c.b, c.c, c.d));
    }
    void RequestInbox() override { log_.push_back("inbox again"); }
    void ShowInbox(const std::vector<Mail>& mails) override
    {
        // With no mails the line is just "inbox", distinct from the "inbox again" of a repeated
        // request.
        std::string text = "inbox";
        for (const Mail& m : mails)
            text += Fmt(" [%s %u %s %s]", m.sender.c_str(), m.date, m.subject.c_str(), m.body.c_str());
        log_.push_back(text);
    }
    void ShowMailSendResult(uint8_t r) override { log_.push_back(Fmt("mail sent %u", r)); }
    // The parameter named open hides the set of the same name inside this method. It is printed as
    // 1 or 0, and the summary is logged in both cases.
    void ShowBlitzSummary(bool open, const BlitzSummary& s) override
    {
        std::string text = Fmt("blitz %d %u %s", open, s.secondsLeft, s.title.c_str());
        for (const BlitzRow& r : s.rows)
            text += Fmt(" [%s %u %g %u %s]", r.name.c_str(), r.timePlayed, r.score, r.teamId, r.teamName.c_str());
        log_.push_back(text);
    }

    // Only the mission's name is logged here and in the next two methods; the first word tells
    // which screen was asked for.
    void OpenAvailableMissions(const Mission& m) override { log_.push_back("available " + m.GetName()); }
    void OpenMissionOffer(const Mission& m) override { log_.push_back("offer " + m.GetName()); }
    void OpenMissionComplete(const Mission& m) override { log_.push_back("complete " + m.GetName()); }
    void OpenActiveMissions(const MissionProgress& p) override { log_.push_back(Fmt("active %u %u", p.first, p.second)); }
    void StartTutorialSequence(uint32_t s) override { log_.push_back(Fmt("tutorial %u", s)); }
    void SetTutorialName(const std::string& placeholder, const std::string& name) override
    {
        log_.push_back("tutorial name " + placeholder + " " + name);
    }

    void ShowModeIndicator(int indicator, const std::string& text) override { log_.push_back(Fmt("indicator %d %s", indicator, text.c_str())); }
    void MarkSeasonStart() override { log_.push_back("season start"); }
    void PlaySeasonAlert() override { log_.push_back("season alert"); }
    void ClearSeasonFlags() override { log_.push_back("season flags cleared"); }

    // All the port screens start open. A test closes one by erasing its name: after
    // open.erase("bank"), ShowBankResult answers false and logs nothing.
    std::set<std::string> open {"station", "shipyard", "smasher", "refinery", "bank", "police", "robbery", "bar"};

private:
    // The check comes before the log entry, so a closed screen leaves no line. A name used here
    // but missing from the set counts as closed.
    bool Open(const std::string& screen, const std::string& text)
    {
        if (!open.count(screen))
            return false;
        log_.push_back(screen + " " + text);
        return true;
    }

    // Declared before the five slots, so the reference is bound before a handler can reach this
    // object through one of them.
    std::vector<std::string>& log_;
    Brisk::ScopedService<PortScreens> port_ {*this};
    Brisk::ScopedService<TradeScreens> trade_ {*this};
    Brisk::ScopedService<CommunityScreens> community_ {*this};
    Brisk::ScopedService<MissionScreens> missions_ {*this};
    Brisk::ScopedService<SeasonClient> season_ {*this};
};

}  // namespace ProtocolTest
