/*
 * Shows the credits as one block of coloured text. CreditLines joins fixed lines with the staff,
 * art and sound tables, and the constructor feeds the result to a single text sprite and renders
 * it. OnAttached then passes that sprite to the window, while text_ keeps pointing at it until it
 * closes.
 */
#include "screens/community/AboutWnd.h"

#include "ui/text/RichTextSprite.h"

namespace {

// The column width of the names, counted in characters.
constexpr size_t kNameWidth = 19;
constexpr int32_t kShadowDepth = 2;
constexpr int32_t kMostLines = 65535;

struct Credit {
    const char* name;
    const char* role;
};

constexpr Credit kStaff[] = {
    {"Corin Vask", "Design, Programming"},
    {"Lena Osterhaut", "Senior Programmer"},
    {"Pavel Ruuskanen", "Programmer"},
};
constexpr Credit kArt[] = {
    {"Imke Sollberg", "Backgrounds"},
    {"Tobias Marwick", "Portraits, Interface"},
    {"Ada Kestrel", "HUD"},
    {"Nuno Ferreira", "Portraits"},
    {"Hana Watanuki", "Planetary Terrain"},
    {"Rufus Delacombe", "Ships and FX"},
    {"Sigrun Aldous", "Modeling & Texturing"},
};
constexpr const char* kSound[] = {"Mateo Quillan", "Yelena Brisk"};

// Four blanks, the name in white padded to its column, and the role in brackets of the
// section's colour.
std::string CreditLine(const Credit& credit, const std::string& bracketColor)
{
    // Padding is done before the colour codes are added, so they don't count towards the width. A
    // name of 10 characters gets 9 blanks; one of 19 or more gets none and the bracket follows at
    // once.
    std::string name = credit.name;
    if (name.size() < kNameWidth)
        name.append(kNameWidth - name.size(), ' ');
    return "    ~{white}~" + name + bracketColor + "(~{white}~" + credit.role + bracketColor + ")";
}

}  // namespace

std::vector<std::string> AboutWnd::CreditLines()
{
    std::vector<std::string> lines = {
        "~{green}~Wharfhold~{lightgreen}~: ~{green}~Korvane~{lightgreen}~!",
        std::string("~{lightgreen}~") + kWebAddress,
        " ",
        "~{green}~* ~{white}~Wharfhold is made possible by players in the community who purchase admiral tokens!",
        " ",
        "~{cyan}~Wharfhold Staff:",
    };
    for (const Credit& credit : kStaff)
        lines.push_back(CreditLine(credit, "~{cyan}~"));
    lines.push_back(" ");
    lines.push_back("~{yellow}~Art:");
    for (const Credit& credit : kArt)
        lines.push_back(CreditLine(credit, "~{yellow}~"));
    lines.push_back(" ");
    lines.push_back("~{pink}~Sound and Music:");
    for (const char* name : kSound)
        lines.push_back(std::string("    ~{white}~") + name);
    lines.push_back(" ");
    lines.push_back(std::string("~{green}~Contact: ~{lightgreen}~") + kSupportAddress);
    lines.push_back(std::string("~{green}~Twitter: ~{lightgreen}~") + kTwitterHandle);
    lines.push_back(std::string("~{green}~Facebook: ~{lightgreen}~") + kFacebookAddress);
    return lines;
}

AboutWnd::AboutWnd() : InterfaceScreen(kTitle, kBorderMap, true, false)
{
    ownText_ = std::make_unique<RichTextSprite>(kTextX, kTextY, kTextWidth, kTextHeight, "vt100", kFontSize, kShadowDepth, kKeyColor,
                                                kTextColor, true, 0, false, false);
    text_ = ownText_.get();
    // Lines are added in list order, and the text is rendered once after the last of them.
    for (const std::string& line : CreditLines())
        text_->AddText(line, 0, false, false, kMostLines, true, true);
    text_->RenderText();
}

AboutWnd::~AboutWnd() = default;

void AboutWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // Releasing the pointer hands the sprite over to the window, so it isn't deleted twice. Should
    // this run again, ownText_ is empty and nothing is attached a second time.
    if (ownText_)
        AttachChild(ownText_.release(), kNextChildSlot, nullptr, false);
}

void AboutWnd::OnChildClosed(Wnd* child)
{
    // The window's child is going away, so the plain pointer must not outlive it.
    if (child == text_)
        text_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}
