/*
 * Walks the text once and hands the content of each tag to a callback, split into a name and a
 * value. Open tags sit on a stack, so an inner tag is reported before the one around it and its
 * text is not part of the outer content. Tabs are dropped.
 */
#include "screens/guide/TextFileParser.h"

#include <vector>

void TextFileParser::Hand(const std::string& content, TextFileParserCallback& callback)
{
    // Only the first blank splits: "a b c" gives "a" and "b c".
    const size_t blank = content.find(' ');
    if (blank == std::string::npos)
        callback.HandleLine(content, "");
    else
        callback.HandleLine(content.substr(0, blank), content.substr(blank + 1));
}

bool TextFileParser::Parse(std::string_view text, TextFileParserCallback& callback)
{
    const size_t first = text.find('<');
    if (first == std::string_view::npos)
        return true;
    std::vector<std::string> open;
    std::string between;
    for (size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            if (open.size() >= kMaxDepth) {
                callback.HandleError("tags nested deeper than " + std::to_string(kMaxDepth));
                return false;
            }
            if (open.empty())
                between.clear();
            open.emplace_back();
        } else if (c == '>') {
            // A closing sign with no open tag hands over the text gathered since the last tag.
            if (open.empty()) {
                Hand(between, callback);
                between.clear();
            } else {
                const std::string content = std::move(open.back());
                open.pop_back();
                Hand(content, callback);
            }
        } else if (c != '\t') {
            (open.empty() ? between : open.back()) += c;
        }
    }
    if (!open.empty()) {
        callback.HandleError("a tag is not closed at the end of the text");
        return false;
    }
    return true;
}
