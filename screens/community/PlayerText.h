#pragma once

#include <string>
#include <string_view>

// Text another player wrote (mail, profiles, corporation texts), made safe to show in
// rich text: each "~{link}type:shown~" token becomes its shown text, so nothing
// another player sends can open a screen or act when clicked; colour tokens stay. A
// token left open at the end is dropped with its payload.
namespace PlayerText {

std::string WithoutLinks(std::string_view text);

}  // namespace PlayerText
