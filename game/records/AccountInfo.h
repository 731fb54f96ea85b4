#pragma once

#include "game/text/InputChecks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The record of the logged-in account that the login-server connection fills: the
// account texts, status, points, creation time and the account's flags. A plain
// record; it cannot fail.
class AccountInfo {
public:
    // The account's e-mail address: the login server's account message carries it
    // among its texts without saying which, so it is the first text that is an
    // address; "" when none is.
    std::string EmailAddress() const
    {
        for (const std::string& text : texts)
            if (IsValidEmailAddress(text))
                return text;
        for (const std::string& text : laterTexts)
            if (IsValidEmailAddress(text))
                return text;
        return std::string();
    }

    static constexpr int32_t kBannedStatus = 2;
    // Flag 44 marks a designated teacher.
    static constexpr int32_t kTeacherFlag = 44;

    bool HasFlag(int32_t flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }

    // Texts 1-11; 1 and 2 are filled at login, the modify message replaces 3-11.
    std::array<std::string, 11> texts;
    int32_t status = 0;
    int32_t pointsAchieved = 0;
    int32_t tourneyPoints = 0;
    // Unix time; the account's age is now minus this.
    int32_t creationTime = 0;
    // Texts 12-14; the modify message replaces 12 and 13.
    std::array<std::string, 3> laterTexts;
    std::vector<int32_t> flags;
};
