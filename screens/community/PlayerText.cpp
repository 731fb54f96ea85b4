/*
 * Copies text while replacing link tokens by their shown part, scanning once from one pair of
 * tildes to the next.
 */
#include "screens/community/PlayerText.h"

#include "ui/text/RichTextMarkup.h"

namespace {

constexpr std::string_view kLinkToken = "{link}";

}  // namespace

namespace PlayerText {

std::string WithoutLinks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('~', position);
        if (open == std::string_view::npos) {
            out.append(text.substr(position));
            break;
        }
        out.append(text.substr(position, open - position));
        const size_t close = text.find('~', open + 1);
        // With no closing tilde, everything from the opening one to the end is left out.
        if (close == std::string_view::npos)
            break;
        const std::string_view token = text.substr(open + 1, close - open - 1);
        if (token.substr(0, kLinkToken.size()) == kLinkToken) {
            const std::string_view payload = token.substr(kLinkToken.size());
            const size_t colon = payload.find(':');
            // The first colon separates type from shown text: "~{link}a:b:c~" yields "b:c".
            // Without a colon the whole token vanishes.
            if (colon != std::string_view::npos)
                out.append(RichTextMarkup::Escape(payload.substr(colon + 1)));
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        position = close + 1;
    }
    return out;
}

}  // namespace PlayerText
