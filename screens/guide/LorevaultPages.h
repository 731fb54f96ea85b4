#pragma once

#include <array>
#include <cstdint>
#include <string>

// The encyclopedia's 93 pages: the page list "data\help\aFilenames.def" names each
// topic's file under "data\help\", and every file is read whole once. A topic without
// a text (a missing list, a short or empty line, a name that leaves the help folder, a
// file that cannot be read) answers the "no such page" text, never nothing.
class LorevaultPages {
public:
    static constexpr int32_t kTopicCount = 93;
    static constexpr const char* kListPath = "data\\help\\aFilenames.def";
    static constexpr const char* kFolder = "data\\help\\";
    static constexpr const char* kNoSuchPage = "~{yellow}~There is no such page in the Lore Vault.";
    static constexpr int32_t kContents = 'Z';
    static constexpr int32_t kIndex = 'E';
    static constexpr int32_t kFirstShip = '0';
    static constexpr int32_t kLastShip = '?';

    LorevaultPages();

    void ClearPages();
    // False when the list is missing (a box says so).
    bool ReadFileList();
    void LoadPages();

    bool HasPage(int32_t topic) const;
    // The page's text without its first character.
    std::string PageText(int32_t topic) const;
    // The title with its yellow tag; empty for a topic out of range.
    static std::string TopicTitle(int32_t topic);
    // The ship-profile picture of a topic '0' to '?', else empty.
    static std::string ShipPicture(int32_t topic);
    const std::string& PagePath(int32_t topic) const;

private:
    static bool InRange(int32_t topic) { return topic >= 0 && topic < kTopicCount; }

    std::array<std::string, kTopicCount> paths_;
    std::array<std::string, kTopicCount> texts_;
    std::array<bool, kTopicCount> loaded_ {};
};
