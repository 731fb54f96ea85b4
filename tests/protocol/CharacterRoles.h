/*
 * Turns calls on the character, corporation, captain and ship roles into text lines that a test
 * can compare as a whole. Each recorder registers itself for its own lifetime through a
 * ScopedService member and appends to a Log owned by the caller, which must outlive it. Queries
 * answer from public fields that a test sets beforehand and log nothing, so a log holds effects
 * only. The line formats are matched literally by the expected strings in the tests, so changing
 * one means changing both.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "protocol/roles/CaptainsInSystem.h"
#include "protocol/roles/CharacterScreens.h"
#include "protocol/roles/CorporationScreens.h"
#include "protocol/roles/ShipClient.h"
#include "tests/protocol/RecordingRoles.h"

#include <cstdio>
#include <string>

// Recording stand-ins for what the character, corporation and ship handlers tell:
// the session's character and corporation screens, the captains list and the
// client's ship record and ship screens, each writing one line per call.
namespace ProtocolTest {

// The two open flags steer where a handler sends a corporation result, and each of the three
// result methods writes a different prefix, so the log shows which route was taken.
class RecordingCorporations : public CorporationScreens {
public:
    explicit RecordingCorporations(Log& log) : log_(log) {}
    void OpenMyCorporation(int32_t id) override { log_.push_back("open corporation " + std::to_string(id)); }
    bool IsMyCorporationOpen() const override { return myCorporationOpen; }
    bool IsRegisterOpen() const override { return registerOpen; }
    void ClearMembers() override { log_.push_back("clear members"); }
    // The list number is printed before the index, the reverse of the parameter order: "member 1.0
    // Cy 300" is entry 0 of list 1.
    void AddMember(int index, const CorporationMember& member, int list) override
    {
        log_.push_back("member " + std::to_string(list) + "." + std::to_string(index) + " " + member.name + " "
                       + std::to_string(member.characterId));
    }
    void SetCorporationInfo(const CorporationInfo& info) override
    {
        // snprintf cuts the formatted part at 159 characters. The quote is appended afterwards as
        // a string, so its length is not limited by this buffer.
        char text[160];
        std::snprintf(text, sizeof text, "info %d %s %.1f %.1f %u %u %u %u %.1f ", info.id, info.name.c_str(),
                      static_cast<double>(info.experience), static_cast<double>(info.worth), info.ceoId, info.logo, info.primaryColor, info.secondaryColor,
                      static_cast<double>(info.followers));
        log_.push_back(text + info.quote);
    }
    void HandleMyCorporationResult(uint8_t result, uint32_t value) override
    {
        log_.push_back("my corporation result " + std::to_string(result) + " " + std::to_string(value));
    }
    // Logs the motto but not the quote, while SetCorporationInfo does the opposite; the two calls
    // together show that both texts arrived in the right field.
    void SetCorporationDetails(const CorporationInfo& info) override
    {
        log_.push_back("details " + std::to_string(info.id) + " " + std::to_string(info.logo) + " " + info.motto);
    }
    void HandleRegisterResult(uint8_t result, uint32_t value) override
    {
        log_.push_back("register result " + std::to_string(result) + " " + std::to_string(value));
    }
    void ClearCorporations() override { log_.push_back("clear corporations"); }
    void AddCorporation(int32_t id, const std::string& name, int64_t value) override
    {
        log_.push_back("corporation " + std::to_string(id) + " " + name + " " + std::to_string(value));
    }
    void RefreshRegister() override { log_.push_back("refresh register"); }
    void HandleCorporationResult(uint8_t result) override { log_.push_back("corporation result " + std::to_string(result)); }

    // By default the player's corporation screen is open and the register closed; a test that
    // needs the register has to set registerOpen itself.
    bool myCorporationOpen = true;
    bool registerOpen = false;

private:
    Log& log_;
    // Declared last, so the role is registered once the other members are ready and withdrawn
    // before any of them is destroyed.
    Brisk::ScopedService<CorporationScreens> installed_ {*this};
};

// One object plays two roles, so handlers that touch both the character screen and the captains
// list see the same state and write to the same log.
class RecordingCharacterScreens : public CharacterScreens, public CaptainsInSystem {
public:
    explicit RecordingCharacterScreens(Log& log) : log_(log) {}
    int32_t ShownCharacterId() const override { return shownId; }
    // Null stands for no character on screen. The test is for negative ids, so an id of 0 counts
    // as shown.
    ClientCharacter* ShownCharacter() override { return shownId >= 0 ? &shown : nullptr; }
    bool IsShowingOtherPlayer() const override { return showingOther; }
    // Changes the state as well as logging, so a later IsShowingOtherPlayer() answers true and a
    // handler that asks first can avoid marking twice.
    void MarkShowingOtherPlayer() override
    {
        showingOther = true;
        log_.push_back("showing other");
    }
    void RedrawCharacterScreen() override { log_.push_back("redraw character"); }
    // Decodes into a local character and leaves shown untouched. Logging the decoded name proves
    // that the reader was handed over at the start of a status record.
    void ReadProfile(PacketReader& record) override
    {
        ClientCharacter profile;
        profile.ReadStatusUpdate(record);
        log_.push_back("profile " + profile.GetName());
    }
    void OpenCharacterScreen(int32_t characterId) override { log_.push_back("open character " + std::to_string(characterId)); }
    void ClearCaptains() override { log_.push_back("clear captains"); }
    void AddCaptain(const CaptainEntry& captain) override
    {
        log_.push_back("captain " + captain.name + " " + captain.rankTitle + (captain.active ? "" : " inactive"));
    }
    void RebuildCaptainRows() override { log_.push_back("captain rows"); }
    // A captain other than knownCaptain gives false and no line, which lets a test tell an unknown
    // captain from one whose title was set.
    bool SetCaptainRankTitle(uint32_t characterId, const std::string& title) override
    {
        if (characterId != knownCaptain)
            return false;
        log_.push_back("captain title " + title);
        return true;
    }
    void RefreshRadarCaptainName(uint32_t characterId) override { log_.push_back("radar " + std::to_string(characterId)); }
    void LabelCaptainShip(uint32_t characterId, const std::string& rankTitle, std::optional<uint32_t> color,
                          int32_t team) override
    {
        // The word "team" stays in place when no colour is given. Otherwise it is overwritten by
        // at least six hex digits, padded with zeros: 0xb0 becomes "0000b0".
        char hex[16] = "team";
        if (color)
            std::snprintf(hex, sizeof hex, "%06x", *color);
        log_.push_back("label " + std::to_string(characterId) + " " + rankTitle + " " + hex + " " + std::to_string(team));
    }
    void PlayerStatusRead() override { log_.push_back("status read"); }

    int32_t shownId = -1;
    ClientCharacter shown;
    bool showingOther = false;
    // Matches the id that the affiliation samples send for the known captain; changing one without
    // the other turns the expected title, radar and label lines into an empty log.
    uint32_t knownCaptain = 77;

private:
    Log& log_;
    // Each role has its own registration, so both are needed for handlers to find this object
    // under either interface.
    Brisk::ScopedService<CharacterScreens> installed_ {*this};
    Brisk::ScopedService<CaptainsInSystem> captainsInstalled_ {*this};
};

// Hands out a real ship record for handlers to fill, and logs only the calls that concern the
// screens.
class RecordingShipClient : public ShipClient {
public:
    explicit RecordingShipClient(Log& log) : log_(log) {}
    ClientShip* PlayerShip() override { return &ship; }
    void RefreshShipView() override { log_.push_back("ship view"); }
    // Puts a whole appearance on one line, with modules as value@slot. Of the special values only
    // the first is printed, so a wrong later one would go unnoticed here.
    void ApplyShipAppearance(const ShipAppearance& a) override
    {
        std::string line = "appearance " + std::to_string(a.objectId) + " hull " + std::to_string(a.hullType) + " equipment";
        for (uint32_t code : a.equipment)
            line += " " + std::to_string(code);
        line += " modules";
        for (const auto& [value, slot] : a.modules)
            line += " " + std::to_string(value) + "@" + std::to_string(slot);
        line += " special " + std::to_string(a.special[0]) + " paint";
        // The first paint byte follows a space and the rest follow commas, giving "paint
        // 6,7,8,255,2,1".
        for (size_t i = 0; i < a.paint.Bytes().size(); ++i)
            line += (i ? "," : " ") + std::to_string(a.paint.Bytes()[i]);
        log_.push_back(line);
    }
    int32_t ShipStatusShownId() const override { return statusShown; }
    void OpenShipStatus(int32_t characterId) override { log_.push_back("open ship status " + std::to_string(characterId)); }
    // Pairs are reported by number only, and " open" is added just when the flag is set.
    void ShowShipInfo(int32_t characterId, const ShipStatusInfo& info, bool open) override
    {
        log_.push_back("ship info " + std::to_string(characterId) + " " + info.text1 + " pairs "
                       + std::to_string(info.pairs.size()) + " item " + std::to_string(info.itemW) + (open ? " open" : ""));
    }

    ClientShip ship;
    // -1 matches no real character, so a ship status that arrives without its open flag is not
    // wanted by any screen.
    int32_t statusShown = -1;

private:
    Log& log_;
    Brisk::ScopedService<ShipClient> installed_ {*this};
};

}  // namespace ProtocolTest
