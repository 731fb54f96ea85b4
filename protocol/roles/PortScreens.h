#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One row of the police screen's bounty list.
struct BountyEntry {
    uint32_t characterId = 0;
    std::string name;
    float bounty = 0.0f;
    uint32_t value = 0;
};

// A police result: 2 is the bounty list, 5 a criminal sighting (the port where the
// criminal was seen last and two systems visited before; a negative first id means
// never sighted); 3 and 5 carry the player's new credits in `value`.
struct PoliceResult {
    uint8_t result = 0;
    uint32_t value = 0;
    std::vector<BountyEntry> bounties;
    std::string criminalName;
    std::array<int32_t, 3> sightings {};
};

// A barkeeper's answer; which fields it fills depends on its code: 4 a captain's
// name (in `text`), 5 a text shown as it stands, 6 and 7 a rumour of a place (its
// system, two further place values and an optional name), 13 a production rumour
// (system, resource kind in `second`, optional system name in `placeName`).
struct BarAnswer {
    uint32_t code = 0;
    std::string text;
    int32_t system = 0;
    uint32_t second = 0;
    uint32_t third = 0;
    std::string placeName;
};

// The dice game's state (0 no credits, 1 running, 2 fold, 3 end, 4 limit, 5 house
// broke), the seven dice and the four game values.
struct DiceGame {
    uint32_t state = 0;
    std::array<uint32_t, 7> dice {};
    std::array<uint32_t, 4> values {};
};

// The port and star-dock screens as the station messages answer them: trading,
// the shipyard, the atom smasher, the refinery, the bank, the police, a robbery and
// the bar. The screens install it while the session exists. Each call answers
// false when its screen is not open (the message then has no effect); with none
// installed the messages are logged as not handled.
class PortScreens {
public:
    virtual bool ShowStationTradeResult(uint8_t result, uint32_t value) = 0;
    virtual bool ShowShipyardResult(uint8_t result, uint32_t value) = 0;
    virtual bool ShowAtomSmasherResult(uint8_t result) = 0;
    virtual bool ShowRefinerySellResult(uint8_t result, uint32_t value) = 0;
    virtual bool ShowBankResult(uint8_t result, uint32_t value) = 0;
    virtual bool ShowPoliceResult(const PoliceResult& result) = 0;
    virtual bool ShowRobberyResult(uint8_t result) = 0;

    virtual bool OfferColonists(uint32_t count) = 0;
    virtual bool SetColonistsTaken(uint32_t count) = 0;
    virtual bool ShowBarAnswer(const BarAnswer& answer) = 0;
    virtual bool ShowRecruitResult(uint32_t value) = 0;
    virtual bool ShowDiceGame(const DiceGame& game) = 0;

protected:
    ~PortScreens() = default;
};
