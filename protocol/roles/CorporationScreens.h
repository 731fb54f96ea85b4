#pragma once

#include <cstdint>
#include <string>

// One member of a corporation as the corporation details list it.
struct CorporationMember {
    std::string name;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    bool flag = false;
};

// The corporation's figures that its screen shows.
struct CorporationInfo {
    int32_t id = 0;
    std::string name;
    float a = 0.0f;
    float b = 0.0f;
    uint32_t leaderValue = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    uint32_t e = 0;
    float f = 0.0f;
    std::string description;
    std::string secondText;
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
