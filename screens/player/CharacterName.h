#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules a character name must pass before it is sent to the galaxy (creation and
// re-creation): 2 to 15 characters, no blanks, only letters a-z and A-Z, digits and
// . ' " -, no listed bad word, and at least one letter. The answer is the text of the
// first rule broken, which the screens show as it stands, or none for a good name.
std::optional<std::string> CheckCharacterName(std::string_view name);

// The name the creation screen offers for an account: at most its first 255
// characters, the first one and every one after a , - . or _ upper-cased.
std::string DefaultCharacterName(std::string_view accountName);
