#pragma once

#include <array>
#include <string>

// GConstellations names the star systems that the server sends without a name of their
// own, after a star of a constellation: a famous star's proper name ("Sirius"), else a
// Greek letter and the constellation's Latin genitive ("Beta Orionis"), and past the 24
// letters a number and the genitive. Numbers outside the tables give
// "an uncharted system". It belongs to the galaxy model and never changes after it is made.
class GConstellations {
public:
    static constexpr int ConstellationCount = 88;
    static constexpr int GreekLetterCount = 24;
    static constexpr int ProperNameSlots = 30;

    GConstellations();
    virtual ~GConstellations() = default;

    std::string StarName(int constellation, int star) const;

private:
    void FillNameTables();

    std::array<std::string, ConstellationCount> genitives;
    std::array<std::string, GreekLetterCount> greekLetters;
    std::array<std::string, ProperNameSlots> properNames;
    // Per constellation and Greek letter the proper name's number, or -1.
    std::array<std::array<int, GreekLetterCount>, ConstellationCount> starTable;
};
