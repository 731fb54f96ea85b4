/*
 * Turns patrons' offers, bartender answer codes and dice results into the sentences the bar shows.
 * Nothing here keeps state: the caller looks up names, positions and hop counts first, passes them
 * in, and gets back a finished string, or none when there is nothing to say. LoneStarWnd feeds
 * these functions from the port, the galaxy and the server's messages, and puts the results on its
 * bartender, prompt and status lines.
 */
#include "screens/bar/BarTexts.h"

#include "game/text/NumberFormat.h"
#include "protocol/roles/PortScreens.h"

#include <array>
#include <cstdio>

namespace BarTexts {
namespace {

constexpr std::array<const char*, kPassengerKindCount> kPassengerKinds
    = {"An insurance salesman", "A drunken tourist", "An engineer", "A young businessman", "A tipsy mechanic"};

// The arguments go through C varargs, so a std::string must be passed as c_str(). Output past 1023
// characters is cut off and still terminated, which keeps long names inside the buffer.
template <typename... Args>
std::string Format(const char* pattern, Args... args)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// A place of at least 4 characters from the server is shown as given.
const std::string& Place(const std::string& given, const std::string& fallback)
{
    // A given name of 3 characters, such as "Sol", gives way to the fallback. The result refers to
    // one of the two arguments, so both must outlive its use.
    return given.size() >= 4 ? given : fallback;
}

}  // namespace

std::string PassengerKind(int32_t index)
{
    return index >= 0 && index < kPassengerKindCount ? kPassengerKinds[static_cast<size_t>(index)] : "A stranger";
}

std::optional<std::string> FormatPatronOffer(const PatronOffer& offer)
{
    if ((offer.kind != kPassengerOffer && offer.kind != kEscortOffer) || !offer.destinationKnown)
        return std::nullopt;
    // The wording follows the parity of the destination id, so an offer reads the same each time
    // it is shown: id 7 gives "here" or "trading vessel", id 8 "at the bar" or "merchant ship".
    const bool odd = offer.destinationId % 2 != 0;
    if (offer.kind == kPassengerOffer) {
        const std::string hops = offer.hops < 0 ? std::string("an unknown number of") : std::to_string(offer.hops);
        return Format("%s %s needs a ride to %s. It's located at (%d,%d) and is %s hops away. He offers to pay cab fare. Will you "
                      "take him?",
                      PassengerKind(offer.parameter).c_str(), odd ? "here" : "at the bar", offer.systemName.c_str(), offer.x, offer.y,
                      hops.c_str());
    }
    // The parameter has another meaning here: for a passenger it picks the kind of person, for an
    // escort it counts pay units, so 2 offers 70000.
    const std::string pay = FormatNumber(offer.parameter * kEscortPayUnit, true);
    return Format("The captain of a %s is going to %s (%d,%d). He suspects there may be hostile ships on the way, and is willing "
                  "to pay %s for an escort. Accept?",
                  odd ? "trading vessel" : "merchant ship", offer.systemName.c_str(), offer.x, offer.y, pay.c_str());
}

std::optional<std::string> AnswerText(const BarAnswer& answer, const AnswerContext& context)
{
    switch (answer.code) {
    case 0: return std::string("The bartender growls \"You can't afford to buy a drink, cheapskate!\"");
    case 1: return std::string("The bartender says \"You've had enough for one day.\"");
    case 2:
        return std::string(context.choice == 0 ? "The bartender hands you a drink and says, \"here ya go, buddy.\""
                                               : "The bartender looks vacant as he serves you your drink.");
    case 3:
        return std::string(context.choice == 0 ? "The bartender hands you a drink and says, \"thanks for your patronage.\""
                                               : "\"Comin' right up!\"");
    case 4: return Format("%s was in here recently.", answer.text.c_str());
    case 5: return answer.text;
    case 6:
        // All three ids at zero mean there is no wreck to tell of; a single one that is not zero
        // brings the rumour.
        if (answer.system != 0 || answer.second != 0 || answer.third != 0)
            return Format("\"I heard there's a strange shipwreck on %s.\"", Place(answer.placeName, context.planetName).c_str());
        return std::string("\"I've heard that all the artifacts in the entire galaxy have been found.\"");
    case 7: return Format("\"%s is an intergalactic paradise world.\"", Place(answer.placeName, context.planetName).c_str());
    case 8:
        if (context.female)
            return std::string("\"Always nice getting a drink for you. Tell you what, I know the owner of the Inn here. I can get him "
                               "to give you a discount rate from now on when you sleep at this port.\"");
        return std::string("\"Hey, buddy, you're such a good customer, I'm gonna give you half off your Deep Space Inn fees from now "
                           "on.\"");
    case 9: {
        // With -1 in either coordinate the line reads "get me there fast"; with 12 and 8 it reads
        // "get me to (12,8) fast".
        const std::string where
            = context.rideX == -1 || context.rideY == -1 ? std::string("there") : Format("to (%d,%d)", context.rideX, context.rideY);
        return Format("\"Great, let's go! Fare is per hop, but I'll throw in something extra if you get me %s fast.\"", where.c_str());
    }
    case 10: return std::string("Can't take passenger! \"All of your hardware bays are full so I can't get in.\"");
    case 11: return std::string("That's strange, the guy seems to have disappeared. Maybe he found another taker.");
    case 12: return std::string("\"Excellent! I'm off then, see you on the comm-link in space, and I'll pay you when I get there.\"");
    case 13: {
        const std::string resource = answer.second == 0 ? "organics" : "oil";
        if (!context.systemInGalaxy)
            return "\"There is no center of " + resource + " production.\"";
        // The server's place name wins when it is long enough, then the galaxy's name for the
        // system, then "an uncharted system".
        const std::string known = context.systemName.empty() ? std::string("an uncharted system") : context.systemName;
        return "\"The center of " + resource + " production in the galaxy is " + Place(answer.placeName, known) + ".\"";
    }
    default: return std::nullopt;
    }
}

std::string DieFaceName(int32_t value)
{
    switch (value) {
    case -1: return "Unrolled";
    case 0: return "Fortune";
    case 1: return "Friend";
    case 2: return "Barge";
    case 3: return "Avenger";
    case 4: return "Whale";
    default: return "unknown";
    }
}

std::string OutcomeText(int32_t outcome, int32_t amount)
{
    // The order is tied to the ranges below: outcomes 1 to 12 end in a comma because a jackpot or
    // a payment follows, while 13 to 18 are complete as they stand. The last brings its own colour
    // tag after the green one.
    static constexpr std::array<const char*, 18> kNames = {"7 Fortunes, ", "7 Barges, ", "7 Avengers, ", "7 Whales, ", "7 Friends, ",
        "7 Rides, ", "6 Fortunes, ", "6 Friends, ", "6 Rides, ", "5 Fortunes, ", "5 Friends, ", "5 Rides, ", "4 Fortunes, push.",
        "4 Friends, push.", "4 Rides, push.", "Dollars & Freighters, push.", "Friends & Warships, push.",
        "~{yellow}~Lose, thanks for playing."};
    std::string text = "~{lightgreen}~";
    if (outcome < 1 || outcome > static_cast<int32_t>(kNames.size()))
        return text;
    text += kNames[static_cast<size_t>(outcome - 1)];
    // Outcome 3 reads "7 Avengers, JACKPOT!!!" without the amount; outcome 7 reads "6 Fortunes,
    // $", then the amount and " paid!".
    if (outcome <= 4)
        text += "JACKPOT!!!";
    else if (outcome <= 12)
        text.append("$").append(FormatNumber(amount)).append(" paid!");
    return text;
}

}  // namespace BarTexts
