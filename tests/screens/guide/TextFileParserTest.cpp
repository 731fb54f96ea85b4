/*
 * Pins down how the parser turns script text into key and value pairs, and where it gives up. A
 * collector passed to Parse stores tags and errors in the order they arrive, so the tests can
 * check nesting order as well as content. A table covers small inputs, and a second test covers
 * the nesting limit from both sides.
 */
#include "screens/guide/TextFileParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileTextFileParserTest {
namespace {

struct Tag {
    std::string key;
    std::string value;
    // The defaulted comparison lets the tests compare whole vectors of tags with one EXPECT_EQ.
    bool operator==(const Tag&) const = default;
};

class Collector : public TextFileParserCallback {
public:
    void HandleLine(const std::string& key, const std::string& value) override { tags.push_back({key, value}); }
    void HandleError(const std::string& message) override { errors.push_back(message); }

    std::vector<Tag> tags;
    std::vector<std::string> errors;
};

struct Case {
    const char* name;
    std::string text;
    std::vector<Tag> tags;
    // Stands for two results at once: Parse returns this value, and the error list is empty
    // exactly when it is true.
    bool complete;
};

}  // namespace

TEST(TextFileParserTest, ReadsTagsAsTheScriptsWriteThem)
{
    const Case cases[] = {
        {"text before the first tag is ignored", "intro > text\n<sequence 3><Delay 500>", {{"sequence", "3"}, {"Delay", "500"}}, true},
        {"no blank: the whole content is the key", "<endsequence>", {{"endsequence", ""}}, true},
        {"the value keeps further blanks", "<Message Fly  to the star>", {{"Message", "Fly  to the star"}}, true},
        {"tabs are dropped, line ends kept", "<Message\t first\n\tsecond>", {{"Message", "first\nsecond"}}, true},
        {"a tab is no blank", "<Message\tfirst>", {{"Messagefirst", ""}}, true},
        {"a nested tag is handed over first", "<Message outer <Delay 5> rest>", {{"Delay", "5"}, {"Message", "outer  rest"}}, true},
        {"text between tags is dropped", "<a 1> dropped <b 2>", {{"a", "1"}, {"b", "2"}}, true},
        {"a stray > hands the text between over", "<a 1>Delay 7><b 2>", {{"a", "1"}, {"Delay", "7"}, {"b", "2"}}, true},
        {"an unclosed tag at the end is dropped", "<a 1><Message never closed", {{"a", "1"}}, false},
        {"no tag at all", "just text > here", {}, true},
        {"an empty tag", "<>", {{"", ""}}, true},
    };
    for (const Case& c : cases) {
        Collector collector;
        EXPECT_EQ(TextFileParser::Parse(c.text, collector), c.complete) << c.name;
        EXPECT_EQ(collector.tags, c.tags) << c.name;
        EXPECT_EQ(collector.errors.empty(), c.complete) << c.name;
    }
}

TEST(TextFileParserTest, ANestingBombIsCutAtTheBoundWithoutHandingAnythingOfIt)
{
    // A million opening brackets would once have been a million nested tags.
    std::string bomb = "<a 1>" + std::string(1000000, '<') + std::string(1000000, '>');
    Collector collector;
    EXPECT_FALSE(TextFileParser::Parse(bomb, collector));
    // The cut yields one error, not one per bracket, and the tag closed before the bomb stays
    // delivered.
    ASSERT_EQ(collector.errors.size(), 1u);
    EXPECT_EQ(collector.tags, (std::vector<Tag> {{"a", "1"}}));

    // Builds "<k0 <k1 <k2 " and so on, then closes all of them, which reaches the limit exactly
    // without passing it.
    std::string deepest;
    for (size_t i = 0; i < TextFileParser::kMaxDepth; ++i)
        deepest += "<k" + std::to_string(i) + " ";
    deepest += std::string(TextFileParser::kMaxDepth, '>');
    Collector allowed;
    EXPECT_TRUE(TextFileParser::Parse(deepest, allowed));
    ASSERT_EQ(allowed.tags.size(), TextFileParser::kMaxDepth);
    // Inner tags close first, so the last key opened arrives first and k0 arrives last.
    EXPECT_EQ(allowed.tags.front().key, "k" + std::to_string(TextFileParser::kMaxDepth - 1));
    EXPECT_EQ(allowed.tags.back().key, "k0");
}

}  // namespace FileTextFileParserTest
