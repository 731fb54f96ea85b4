/*
 * Both tests run tables of names through the two free functions of the character name code. The
 * first pins which inputs CheckCharacterName refuses and which sentence it gives when several
 * rules are broken. The second pins the name that DefaultCharacterName derives from an account
 * name, then feeds one result back into the check to show that a default is not bound to pass it.
 */
#include "screens/player/CharacterName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Every refusal is expected to start with this markup, so the table rows hold only the sentence
// that differs.
const std::string kPrefix = "~{yellow}~Can't create character: ~{white}~";

TEST(CharacterNameTest, EachRuleNamesTheFirstThingWrongWithTheName)
{
    struct Case {
        std::string name;
        const char* refusal;  // null: accepted
    };
    // The length limits are tested from both sides: 2 and 15 characters pass, 1 and 16 are
    // refused. The row with an embedded NUL gives its length of 5 explicitly, since a plain
    // literal would end at "Ve" and be accepted.
    const Case cases[] = {
        {"Vega", nullptr},
        {"Al", nullptr},
        {"Abcdefghijklmno", nullptr},  // 15 characters
        {"O'Neil-2", nullptr},
        {"\"Ace\".", nullptr},
        {"V", "Not enough letters in name."},
        {"", "Not enough letters in name."},
        {"Abcdefghijklmnop", "Too many letters in name."},
        {"Vega Star", "Name cannot have spaces in it."},
        // The blank wins over a bad character before it.
        {"Ve$ga Star", "Name cannot have spaces in it."},
        {"Ve$ga", "Name has a letter or symbol that is not allowed."},
        {"Vega_Star", "Name has a letter or symbol that is not allowed."},
        {"Caf\xE9", "Name has a letter or symbol that is not allowed."},
        {std::string("Ve\0ga", 5), "Name has a letter or symbol that is not allowed."},
        {"12345", "Name must have at least 1 normal letter a-z."},
        {"--..''", "Name must have at least 1 normal letter a-z."},
        // Bad words are found in any letter case, inside longer names too.
        {"XxFUCKxX", "Name has a word that is not allowed."},
        {"shitstorm", "Name has a word that is not allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> refusal = CheckCharacterName(c.name);
        // An unexpected acceptance compares as "accepted", so the failure stays readable and no
        // empty optional is dereferenced.
        if (!c.refusal)
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        else
            EXPECT_EQ(refusal.value_or("accepted"), kPrefix + c.refusal);
    }
}

TEST(CharacterNameTest, TheDefaultNameCapitalisesEachWordOfTheAccountName)
{
    struct Case {
        std::string account;
        std::string name;
    };
    // A leading digit or a byte outside ASCII stays as it is, and the letter after it is not
    // raised. 300 characters are cut to 255: "Q" and 254 times "q".
    const Case cases[] = {
        {"vega", "Vega"},
        {"star_pilot", "Star_Pilot"},
        {"a.b-c,d", "A.B-C,D"},
        {"x__y", "X__Y"},
        {"9lives", "9lives"},
        {"\xE9toile", "\xE9toile"},
        {"", ""},
        {std::string(300, 'q'), "Q" + std::string(254, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(DefaultCharacterName(c.account), c.name);
    }
    // Offered unchanged, a name made of two words breaks the symbol rule.
    EXPECT_EQ(CheckCharacterName(DefaultCharacterName("star_pilot")).value_or(""),
              kPrefix + "Name has a letter or symbol that is not allowed.");
}

}  // namespace
