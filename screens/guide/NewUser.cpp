/*
 * Shows a fixed welcome text for new players on a scrollable page and tells its creator when it is
 * closed. The constructor builds the text and the scroll bar, OnAttached hands them to the window
 * tree and fills the text, and Refresh then shows the page from its top. Scroll notices come back
 * through OnScroll, which moves the same text. Closed parts are set to null, so the methods test
 * text_ before using it.
 */
#include "screens/guide/NewUser.h"

#include "screens/guide/ScrolledPage.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ScrollBarWnd.h"

namespace {

constexpr uint32_t kNewUserTextColor = 0xC0B4B0;
constexpr int32_t kNewUserMostLines = 65535;
constexpr int32_t kFrameOption = 5;

}  // namespace

NewUser::NewUser(std::function<void()> closed)
    : InterfaceScreen(kTitle, kBorderMap, true, false), closed_(std::move(closed))
{
    SetOption(kFrameOption, 1);
    // The bar covers the same height as the text, 146 to 572, and stands 6 to the right of it: the
    // text ends at 130 + 640 = 770 and the bar starts at 776.
    ownScrollBar_ = std::make_unique<ScrollBarWnd>(
        ScrollBarWnd::Params { .x = 776, .y = 146, .width = 32, .height = 426, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 32 });
    ownScrollBar_->SetID(kScrollId);
    scrollBar_ = ownScrollBar_.get();
    ownText_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 130, .y = 146, .width = 640, .height = 426, .fontName = "vt100", .fontSize = 20, .charWidth = -1, .color = kNewUserTextColor });
    text_ = ownText_.get();
}

// Defined here, where the scroll bar and text types are complete, as the owning pointers need in
// order to delete parts that were never attached.
NewUser::~NewUser() = default;

const std::vector<std::string>& NewUser::Paragraphs()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Adjacent literals join into one string, and only the commas separate the four
    // entries; the first and last contain a line break of their own.
    static const std::vector<std::string> paragraphs = {
        "\tWelcome to the game, new character. Your goal is to have a successful career as a starship captain on the galactic "
        "frontier.\n\tYou are now in the Sol Star System, home of Earth and Sol's other 7 planets. You are equipped with a "
        "Merchant Cruiser class starship at your command.",
        "\tThere is a menu at the top of the screen. Move your mouse cursor up there to see it. One selection on the menu "
        "called 'Lorevault' offers more help information.",
        "\tUse your arrow keys or mouse to control your ship. Use CTRL and TAB keys to fire weapons. Use the END key to turn on "
        "enter mode.",
        "\tThere is a major star base here in Sol, in orbit around the rocky planet Mars.\n\tNotice your radar in the lower "
        "right corner, your ship is the white dot in the center! Try out the column of six buttons on your right and see what "
        "they do. Use enter mode to enter the port, as well as to enter planets and hop star systems. Good luck!",
    };
    return paragraphs;
}

void NewUser::OnAttached()
{
    InterfaceScreen::OnAttached();
    // After release the window tree holds the part, while scrollBar_ and text_ go on pointing to
    // it until OnChildClosed clears them.
    if (ownScrollBar_)
        AttachChild(ownScrollBar_.release(), kNextChildSlot, nullptr, false);
    if (ownText_)
        AttachChild(ownText_.release(), kNextChildSlot, nullptr, false);
    if (text_) {
        for (const std::string& paragraph : Paragraphs())
            text_->AddText(paragraph, 0, false, false, kNewUserMostLines, true, true);
    }
    // Comes after the loop so that the page is laid out with every paragraph in place.
    Refresh();
}

void NewUser::OnChildClosed(Wnd* child)
{
    if (child == scrollBar_)
        scrollBar_ = nullptr;
    if (child == text_)
        text_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

void NewUser::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
    // The callback runs after the base class has closed the screen, and at most once. Moving it to
    // a local keeps the callable alive during the call even if the member is changed meanwhile.
    if (closed_) {
        auto closed = std::move(closed_);
        closed_ = nullptr;
        closed();
    }
}

bool NewUser::Refresh()
{
    if (!text_)
        return false;
    ScrolledPage::ShowFromTop(*text_, scrollBar_);
    return true;
}

bool NewUser::OnScroll(int32_t sender, float position, bool /*flag*/)
{
    // Notices from other senders, or arriving once the text has closed, are reported as not
    // handled.
    if (sender != kScrollId || !text_)
        return false;
    ScrolledPage::ScrollTo(*text_, position);
    return true;
}
