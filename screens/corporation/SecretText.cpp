#include "screens/corporation/SecretText.h"

#include "ui/text/TextEditWnd.h"

namespace SecretText {

void Wipe(std::string& text)
{
    // Volatile stores are not optimised away although the text dies right after.
    volatile char* bytes = text.data();
    for (size_t i = 0; i < text.size(); ++i)
        bytes[i] = 0;
    text.clear();
}

void WipeField(TextEditWnd& field)
{
    std::string shown = field.GetText();
    if (!shown.empty())
        field.SetEditText(std::string(shown.size(), ' '));
    Wipe(shown);
    field.Clear();
}

}  // namespace SecretText
