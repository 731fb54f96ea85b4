// The server's notices as the session takes them: stat and relation changes worded
// from the message catalogue for the chat bar, with the music cue of a large gain or
// loss; the money and duel notices; the recruiting result, which only an open Earth
// screen takes; and the travel state, notice timer and enter mode the notice handlers
// set on the player's flight.
#include "space/session/SessionAdapter.h"

#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"

#include "client/sound/SoundManager.h"
#include "engine/core/CRand.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "protocol/messages/ChatLines.h"
#include "protocol/roles/SpaceCombat.h"
#include "space/DockedScreenHost.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/bodies/GNamedObj.h"
#include "space/world/SpaceWorld.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one argument of a notice is made from.
enum class Arg : char {
    Name,        // the subject's label, "this thing" or "this captain"
    Amount,      // x
    AbsAmount,   // |x|
    Change,      // |d|
    Direction,   // "increased" or "lowered" by the sign of d
    Planet,      // the planet the packed location names
    Settling,    // "uprooting" or "sheltering" by the sign of d
    GainOrLoss,  // "lose" or "gain" by the sign of x
    Negated,     // -x
};

struct NoticeWording {
    uint32_t kind;
    int entry;
    std::vector<Arg> args;
};

const std::vector<NoticeWording>& Wordings()
{
    using enum Arg;
    static const std::vector<NoticeWording> table = {
        {0, 109, {Name, Amount, Direction, Change}},  {1, 110, {Amount}},
        {2, 111, {Name, Amount, Direction, Change}},  {3, 112, {AbsAmount, Change}},
        {6, 115, {Amount}},                           {7, 116, {Amount}},
        {8, 118, {Amount, Direction, Change}},        {9, 119, {Amount, Direction, Change}},
        {10, 120, {Direction, Change}},               {11, 121, {Direction, Change}},
        {15, 122, {AbsAmount}},                       {16, 123, {Amount}},
        {17, 128, {Settling, Direction, Change}},     {19, 127, {Planet, Amount}},
        {22, 129, {Change}},                          {25, 130, {AbsAmount, Change}},
        {26, 131, {Amount}},                          {31, 132, {Amount, Change}},
        {32, 133, {AbsAmount, Change}},               {33, 134, {Amount, Direction, Change}},
        {34, 135, {AbsAmount, Change}},               {35, 136, {Amount, Direction, Change}},
        {36, 155, {Amount, Direction, Change}},       {37, 117, {Amount}},
        {38, 452, {GainOrLoss, AbsAmount}},           {39, 465, {Amount}},
        {40, 546, {Amount, Direction, Change}},       {42, 561, {Negated}},
        {43, 572, {Amount}},                          {44, 575, {Amount, Direction, Change}},
    };
    return table;
}

constexpr uint32_t kPlanetGain = 18;
constexpr uint32_t kPortValues = 4;
constexpr uint32_t kPortAbsValues = 5;
constexpr uint32_t kSilentKind = 12;
constexpr uint32_t kSilentKind2 = 45;
constexpr int kUnknownKindEntry = 137;
constexpr float kPlanetThreshold = 1.51f;
constexpr float kLargeAmount = 1000.0f;
constexpr float kLargeShare = 0.05f;
constexpr int kGainTrack = 19;
constexpr int kLossTrack = 17;
constexpr uint32_t kNoMoon = 15;
constexpr uint32_t kPlainAmountKind = 14;
constexpr uint32_t kDuelStartKind = 21;

std::string Grouped(float value)
{
    return FormatNumber(Brisk::SaturatingInt(value));
}

std::string PlanetName(uint32_t location)
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    if (galaxy == nullptr)
        return {};
    const int system = int(location >> 19);
    const int planet = int((location >> 5) & 31);
    const uint32_t moonIndex = location & 31;
    return galaxy->GetPlanetName(system, planet, moonIndex == kNoMoon ? -1 : int(moonIndex));
}

bool IsAbsoluteKind(uint32_t kind)
{
    return kind == 3 || kind == 5 || kind == 15 || kind == 25 || kind == 32 || kind == 34;
}

// How a notice names its subject: a named object by its label, "this captain" when no
// object has the id. A ship whose captain is not known yet has an empty label; the
// notice calls it "this thing" as any other object, rather than leave a gap.
std::string NoticeSubjectName(const GObj* subject)
{
    if (subject == nullptr)
        return "this captain";
    if (dynamic_cast<const GNamedObj*>(subject) != nullptr) {
        std::string label = subject->GetTypeName();
        if (!label.empty())
            return label;
    }
    return "this thing";
}

}  // namespace

void SessionAdapter::SetTravelState(int state)
{
    view_.Step().SetTravelState(state);
}

void SessionAdapter::StartNoticeTimer(double seconds)
{
    view_.Step().SetTerrainEffectTimer(float(seconds));
}

bool SessionAdapter::IsEnterModeOn() const
{
    return view_.Flight().IsEnterModeOn();
}

void SessionAdapter::SetEnterMode(bool on)
{
    view_.Flight().SetEnterMode(on);
}

void SessionAdapter::ReportStatChange(const StatChange& change)
{
    const float x = change.amount;
    const float d = change.change;
    GObj* subject = world_.FindObjectById(int32_t(change.subject), false, false);
    const std::string name = NoticeSubjectName(subject);
    const std::string direction = d >= 0.0f ? "~{cyan}~increased" : "~{red}~lowered";
    const std::string changeText = Grouped(std::fabs(d));

    auto text = [&](Arg arg) -> std::string {
        switch (arg) {
        case Arg::Name: return name;
        case Arg::Amount: return Grouped(x);
        case Arg::AbsAmount: return Grouped(std::fabs(x));
        case Arg::Change: return changeText;
        case Arg::Direction: return direction;
        case Arg::Planet: return PlanetName(change.subject);
        case Arg::Settling: return d < 0.0f ? "uprooting" : "sheltering";
        case Arg::GainOrLoss: return x < 0.0f ? "~{red}~lose" : "~{cyan}~gain";
        case Arg::Negated: return Grouped(-x);
        }
        return {};
    };

    if (change.kind == kPlanetGain) {
        if (x > kPlanetThreshold)
            ChatLines::AddEntry(124, {PlanetName(change.subject), Grouped(x)}, "ReportStatChange");
        if (std::fabs(d) > kPlanetThreshold)
            ChatLines::AddEntry(d < 0.0f ? 126 : 125, {PlanetName(change.subject), changeText}, "ReportStatChange");
    } else if (change.kind == kPortValues || change.kind == kPortAbsValues) {
        // A robbery's cost in reputation, worded by the open merchant docks with the
        // robbery's outcome; without them open it is dropped.
        const float figure = change.kind == kPortAbsValues ? std::fabs(x) : x;
        if (DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get())
            host->ReportRobberyReputation(Brisk::SaturatingInt(figure), Brisk::SaturatingInt(std::fabs(d)));
    } else if (change.kind != kSilentKind && change.kind != kSilentKind2) {
        int entry = kUnknownKindEntry;
        std::vector<std::string> strings;
        for (const NoticeWording& wording : Wordings()) {
            if (wording.kind != change.kind)
                continue;
            entry = wording.entry;
            for (Arg arg : wording.args)
                strings.push_back(text(arg));
            break;
        }
        ChatLines::AddEntry(entry, strings, "ReportStatChange");
    }

    // A large gain or loss may cue its music, once the experience grew.
    float value = IsAbsoluteKind(change.kind) ? std::fabs(x) : x;
    if (change.kind == 42)
        value = -x;
    const ClientCharacter* player = World::PlayerCharacter();
    const bool grew = player != nullptr && change.experience > player->GetExperience();
    int track = 0;
    if (value > kLargeAmount || value > kLargeShare * change.experience) {
        if ((Brisk::SharedCRand().Next() & 3) == 1 && grew)
            track = kGainTrack;
    } else if (value < -kLargeAmount || value < -kLargeShare * change.experience) {
        if ((Brisk::SharedCRand().Next() & 7) == 1 && grew)
            track = kLossTrack;
    }
    if (track != 0 && hooks_.sound != nullptr && hooks_.sound->PromoteMusicTrack(track))
        hooks_.sound->SetMusicGap(0.0f);
}

void SessionAdapter::HandleDuelMessage(const DuelNotice& notice)
{
    static const std::pair<uint32_t, int> kEntries[] = {
        {12, 138}, {13, 140}, {14, 139}, {20, 141}, {21, 142}, {23, 145},
        {24, 146}, {28, 147}, {29, 148}, {30, 149}, {35, 150}, {41, 560},
    };
    const float amount = std::bit_cast<float>(notice.x);
    GObj* subject = world_.FindObjectById(int32_t(notice.otherId), false, false);
    const std::string name = NoticeSubjectName(subject);
    const std::string amountText = FormatNumber(Brisk::SaturatingInt(std::fabs(amount)), notice.kind != kPlainAmountKind, 0, true);
    if (notice.kind == kDuelStartKind)
        view_.Condition().StartDuel(int32_t(notice.otherId));
    if (notice.kind == kPortValues || notice.kind == kPortAbsValues) {
        // The fine when caught, or the cash taken, for the open merchant docks.
        if (DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get())
            host->ReportRobberyAmount(notice.kind == kPortValues, amountText);
    }
    for (const auto& [kind, entry] : kEntries) {
        if (kind == notice.kind) {
            ChatLines::AddEntry(entry, {amountText, name}, "HandleDuelMessage");
            break;
        }
    }
    if (ClientCharacter* player = World::PlayerCharacter())
        player->SetCredits(Brisk::SaturatingInt(notice.value));
}

bool SessionAdapter::OfferRecruitResult(int code)
{
    // The client holds the Earth screen; a code it does not take goes to the chat bar
    // as any other notice.
    DockedScreenHost* host = Brisk::ServiceSlot<DockedScreenHost>::Get();
    return host && host->OfferRecruitResult(code);
}
