/*
 * Checks how a message is wrapped to a number of columns and how that number follows from the
 * screen's width. One test compares a table of short texts with their exact results; the other
 * takes a long text through ColumnsFor and Wrap and joins the lines again.
 */
#include "platform/dialogs/MessageBoxText.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using namespace Platform;

TEST(MessageBoxTextTest, LinesBreakAtBlanksWithinTheColumns)
{
    // Blanks at a break are dropped and runs of them within a line become one. A word too long for
    // the line is cut after a mark: at 8 columns "support@" and "example." fill a line each, and
    // "org" shares the next with "now".
    struct Case {
        const char* text;
        size_t columns;
        const char* wrapped;
    } cases[] = {
        {"short", 20, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 7, "exactly\nnine"},
        {"a  b   c", 3, "a b\nc"},
        {"kept\nbreaks here", 6, "kept\nbreaks\nhere"},
        {"crlf\r\nline", 10, "crlf\nline"},
        {"see support@example.org now", 8, "see\nsupport@\nexample.\norg now"},
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxText::Wrap(c.text, c.columns), c.wrapped) << c.text;
}

TEST(MessageBoxTextTest, TheLaunchersFailureTextFitsAScreenOf1280)
{
    const std::string text = "Could not connect to the Wharfhold: Korvane server (Error: 111). Please re-install from "
                             "http://www.example.org/download/ to try again, or email support@example.org for assistance.";
    const size_t columns = MessageBoxText::ColumnsFor(1280);
    EXPECT_LE(columns, MessageBoxText::kMostColumns);
    const std::string wrapped = MessageBoxText::Wrap(text, columns);
    std::istringstream lines(wrapped);
    std::string line;
    std::string words;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), columns) << line;
        // Joining with one blank gives the text back only if each break fell at a blank; a break
        // inside a word would leave a blank in it.
        words += (words.empty() ? "" : " ") + line;
        ++count;
    }
    EXPECT_GE(count, 3);
    EXPECT_EQ(words, text) << "no word is lost";
    // A narrow screen gets narrower lines; an unknown one the readable measure.
    EXPECT_LT(MessageBoxText::ColumnsFor(640), columns);
    EXPECT_EQ(MessageBoxText::ColumnsFor(0), MessageBoxText::kMostColumns);
    EXPECT_EQ(MessageBoxText::ColumnsFor(100), MessageBoxText::kFewestColumns);
}

}  // namespace
