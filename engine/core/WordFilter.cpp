#include "engine/core/WordFilter.h"

#include "engine/core/CRand.h"
#include "engine/core/StringUtil.h"

namespace Brisk {
namespace {

// Longer words before the shorter ones they contain, so a match is masked whole.
// Words that are common parts of harmless game words ("cockpit", "document") are left
// out, since matching is by substring.
const char* const kBadWords[15] = {"fuck", "shit",   "cunt", "bitch", "whore",  "slut",   "dick", "pussy",
                                   "bastard", "asshole", "faggot", "fag", "twat", "wanker", "nigger"};

char MaskSymbol(int draw)
{
    static const char symbols[8] = {'#', '#', '@', '!', '*', '*', '$', '%'};
    return symbols[draw & 7];
}

}  // namespace

void FilterBadWords(std::string& text)
{
    std::string lower = NormalizeKey(text);
    for (const char* word : kBadWords) {
        std::string_view w(word);
        for (std::size_t at = lower.find(w); at != std::string::npos; at = lower.find(w)) {
            for (std::size_t k = 0; k < w.size(); ++k) {
                char symbol = MaskSymbol(SharedCRand().Next());
                text[at + k] = symbol;
                lower[at + k] = symbol;
            }
        }
    }
}

bool ContainsBadWord(std::string_view text)
{
    std::string lower = NormalizeKey(text.substr(0, 1023));
    for (const char* word : kBadWords)
        if (lower.find(word) != std::string::npos)
            return true;
    return false;
}

}  // namespace Brisk
