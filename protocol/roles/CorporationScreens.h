#pragma once

#include <cstdint>
#include <string>

// One member of a corporation as the corporation details list it.
struct CorporationMember {
    std::string name;
    // The number shown in the member's row.
    uint32_t number = 0;
    uint32_t characterId = 0;
    // The row is drawn highlighted (green).
    bool highlighted = false;
};

// The corporation's figures that its screen shows.
struct CorporationInfo {
    int32_t id = 0;
    std::string name;
    // In millions; the worth is a rating in a team-battle galaxy.
    float experience = 0.0f;
    float worth = 0.0f;
    // The first member's character id (the first member is the CEO); 0 with no members.
    uint32_t ceoId = 0;
    // The logo index and the two palette indices of the team colours.
    uint32_t logo = 0;
    uint32_t primaryColor = 0;
    uint32_t secondaryColor = 0;
    // In thousands.
    float followers = 0.0f;
    // The motto the register shows and the quote the own-corporation screen shows.
    std::string motto;
    std::string quote;
};

// The player's corporation screen and the corporation register, as the corporation
// handlers fill them. The client installs it for its life; with none installed the
// calls are logged as not handled. The calls to a screen do nothing while it is
// closed.
class CorporationScreens {
public:
    virtual void OpenMyCorporation(int32_t id) = 0;
    virtual bool IsMyCorporationOpen() const = 0;
    virtual bool IsRegisterOpen() const = 0;

    // The player's corporation screen.
    virtual void ClearMembers() = 0;
    // `list` 0 is the first member list, 1 the second.
    virtual void AddMember(int index, const CorporationMember& member, int list) = 0;
    virtual void SetCorporationInfo(const CorporationInfo& info) = 0;
    virtual void HandleMyCorporationResult(uint8_t result, uint32_t value) = 0;

    // The corporation register.
    virtual void SetCorporationDetails(const CorporationInfo& info) = 0;
    virtual void HandleRegisterResult(uint8_t result, uint32_t value) = 0;
    virtual void ClearCorporations() = 0;
    virtual void AddCorporation(int32_t id, const std::string& name, int64_t value) = 0;
    virtual void RefreshRegister() = 0;

    // A corporation result when neither screen is open.
    virtual void HandleCorporationResult(uint8_t result) = 0;

protected:
    ~CorporationScreens() = default;
};
