#pragma once

#include <string>

class TextEditWnd;

// Passwords leave the corporation screens' fields only to be sent: the copy taken for
// the request is overwritten before it is freed, and the field is overwritten in place
// and emptied, so the typed text does not linger in memory the program keeps using.
namespace SecretText {

void Wipe(std::string& text);
void WipeField(TextEditWnd& field);

}  // namespace SecretText
