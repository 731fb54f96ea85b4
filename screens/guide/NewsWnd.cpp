/*
 * Fills a scrolling text with headed sections of news, exports it on request and launches
 * fireworks on three days of the year. The owner's setup supplies the data and callbacks, and most
 * callbacks are tested before use, so a missing one is skipped. Text calls only append; the page
 * is laid out again by Refresh, which developer news runs itself and the other sections leave to
 * the caller. The scroll bar and the text are held by owning pointers until the window is
 * attached, then reached through plain pointers that are cleared when the child closes.
 */
#include "screens/guide/NewsWnd.h"

#include "engine/core/ExportFile.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/SoundEffects.h"
#include "game/WorldClient.h"
#include "game/text/ChatMessage.h"
#include "game/text/EventMessages.h"
#include "protocol/messages/ChatLines.h"
#include "screens/guide/FireworkWnd.h"
#include "screens/guide/ScrolledPage.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"

#include <cmath>
#include <ctime>
#include <numbers>

namespace {

constexpr uint32_t kNewsTextColor = 0xC0B4B0;
constexpr int32_t kMostNewsLines = 65535;
// Sparks beyond this many live ones are not made: a long firework day never piles up
// windows faster than they fall off the screen.
constexpr size_t kMostChildren = 1500;

void TodayUtc(int32_t& month, int32_t& day)
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    // The C library counts months from 0, so January arrives as 0 and leaves as 1, the numbering
    // IsFireworkDay compares with.
    month = parts.tm_mon + 1;
    day = parts.tm_mday;
}

}  // namespace

NewsWnd::NewsWnd(NewsWndSetup setup)
    : InterfaceScreen(kTitle, kBorderMap, true, true), setup_(std::move(setup))
{
    // OnSelectionChanged takes index 0 to be the export, so this entry has to stay the first in
    // the menu.
    if (DropDownListWnd* menu = GetActionMenu())
        menu->AddItem(kExportEntry);
    ownScrollBar_ = std::make_unique<ScrollBarWnd>(
        ScrollBarWnd::Params { .x = 805, .y = 146, .width = 24, .height = 426, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 24 });
    ownScrollBar_->SetID(kScrollId);
    scrollBar_ = ownScrollBar_.get();
    ownText_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 95, .y = 146, .width = 710, .height = 426, .fontName = "vt100", .fontSize = 14, .charWidth = -1, .color = kNewsTextColor });
    text_ = ownText_.get();
    int32_t month = setup_.month, day = setup_.day;
    // One missing half is enough to take both from the clock: month 7 with day 0 becomes today's
    // date, never a mix of the two.
    if (month <= 0 || day <= 0)
        TodayUtc(month, day);
    fireworkDay_ = IsFireworkDay(month, day);
}

NewsWnd::~NewsWnd()
{
    // A screen dropped without being closed (never opened) still tells its owner.
    if (setup_.closed)
        setup_.closed();
}

bool NewsWnd::IsFireworkDay(int32_t month, int32_t day)
{
    return (month == 1 && day == 1) || (month == 2 && day == 3) || (month == 7 && day == 4);
}

void NewsWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // Releasing hands the child over to the window tree and empties the owning pointer, so a
    // second call attaches nothing twice. A window that is never attached still frees both parts
    // itself.
    if (ownScrollBar_)
        AttachChild(ownScrollBar_.release(), kNextChildSlot, nullptr, false);
    if (ownText_)
        AttachChild(ownText_.release(), kNextChildSlot, nullptr, false);
}

void NewsWnd::OnChildClosed(Wnd* child)
{
    // The plain pointers are cleared before the base class handles the child, so later text and
    // scroll calls find null and do nothing.
    if (child == scrollBar_)
        scrollBar_ = nullptr;
    if (child == text_)
        text_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

void NewsWnd::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
    if (setup_.closed) {
        // The callback is moved out and emptied before it runs. The owner is therefore told once,
        // and the destructor finds nothing left to call.
        auto closed = std::move(setup_.closed);
        setup_.closed = nullptr;
        closed();
    }
}

void NewsWnd::Append(const std::string& text)
{
    if (text_)
        text_->AddText(text, 0, false, false, kMostNewsLines, true, true);
}

void NewsWnd::ClearText()
{
    if (text_)
        text_->Clear(false);
}

void NewsWnd::AddDeveloperNews(const std::string& text)
{
    if (!text_)
        return;
    Append(kDeveloperHeading);
    // Text of under three bytes, such as a lone line break, counts as no news: the owner's notice
    // is shown in its place and is not stored again. Longer text is shown and handed to the owner
    // to keep.
    if (text.size() < 3) {
        Append(setup_.noticeText ? setup_.noticeText() : std::string());
    } else {
        Append(text);
        if (setup_.keepNoticeText)
            setup_.keepNoticeText(text);
    }
    Refresh();
}

void NewsWnd::BeginPersonalNews()
{
    Append(kPersonalHeading);
}

void NewsWnd::BeginGalacticNews()
{
    Append(kGalacticHeading);
}

void NewsWnd::AddNewsItem(const NewsEntry& entry)
{
    // The corporation's name is escaped so that markup inside it shows as plain characters and
    // cannot recolour the page. A null world counts as an ordinary galaxy.
    Append(EventLogText(entry.eventKind, entry.time, entry.captainName, entry.targetName, setup_.world && setup_.world->IsBlitzkriegGalaxy(),
                        RichTextMarkup::Escape(entry.corporationName), entry.experienceChange));
}

bool NewsWnd::Refresh()
{
    if (!text_)
        return false;
    ScrolledPage::ShowFromTop(*text_, scrollBar_);
    return true;
}

bool NewsWnd::OnScroll(int32_t sender, float position, bool /*flag*/)
{
    if (sender != kScrollId || !text_)
        return false;
    ScrolledPage::ScrollTo(*text_, position);
    return true;
}

bool NewsWnd::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (sender != kActionMenuId)
        return InterfaceScreen::OnSelectionChanged(sender, index);
    if (index == 0)
        ExportText();
    return true;
}

bool NewsWnd::ExportText()
{
    // This is a local string, so stripping the tags below leaves the page on screen with its
    // colours. An empty page ends here, before any chat line is added.
    std::string text = text_ ? text_->GetText() : std::string();
    if (text.empty())
        return false;
    ChatLines::AddText(ChatMessage::kSystemFlags, std::string("Exporting News to ") + Brisk::ExportFile::kFolder + "/" + kExportBase + ".",
                       "NewsWnd");
    Brisk::StripTags(text);
    const Brisk::ExportFile::Result result =
        Brisk::ExportFile::Write(Brisk::ExportFile::kFolder, kExportBase, kExportExtension, setup_.galaxyName, text, setup_.overwriteExport);
    // The lines name the export as its name was built, also when a numbered name took it.
    const std::string path = std::string(Brisk::ExportFile::kFolder) + "/" + result.name;
    ChatLines::AddText(ChatMessage::kSystemFlags, result.Written() ? path + " successfully written to disk." : "Failed to write " + path,
                       "NewsWnd");
    return result.Written();
}

bool NewsWnd::OnCloseButton()
{
    // Asking the callback uses up its answer, so it is called just once per press. Without a
    // callback, or when it answers false, this is an ordinary close.
    if (!setup_.takeFirstClose || !setup_.takeFirstClose())
        return InterfaceScreen::OnCloseButton();
    // The first news of a visit is followed by the rankings, one step ahead in the history.
    ClearScreenHistory();
    // The history is rebuilt as news, then rankings, and stepped back to news. The forward
    // button's own code can then open the rankings, and going back from there returns to the news.
    PushScreenHistory(kHistoryKind, 0, 0.0f, -1);
    PushScreenHistory(kRankingsKind, 0, 0.0f, -1);
    GlobalScreenHistory().StepBack();
    InterfaceScreen::OnForwardButton();
    // No rankings screen to step to: the close button still closes.
    if (!IsClosed())
        InterfaceScreen::OnCloseButton();
    // The setup is still read after the window has closed, so closing must not destroy this object
    // on the spot.
    if (setup_.takeUnreadNews && setup_.takeUnreadNews())
        ChatLines::AddEntry(kReadNewsMessage, {}, "NewsWnd");
    return true;
}

void NewsWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    if (!fireworkDay_ || IsClosed())
        return;
    sinceRocket_ += seconds;
    // The interval starts at 0, so the first tick with any time in it launches a rocket at once.
    if (sinceRocket_ > interval_) {
        sinceRocket_ = 0.0;
        LaunchRocket();
    }
    fireworkTime_ += seconds;
    // The cosine keeps the wait between 0 and 2 seconds. It is about 2 seconds at the start,
    // shrinks to almost nothing after some 41 seconds (pi / 0.077), and grows back over the next
    // 41.
    interval_ = std::cos(0.077 * fireworkTime_) + 1.0;
}

void NewsWnd::LaunchRocket()
{
    if (IsHidden() || IsClosed() || GetChildren().size() >= kMostChildren)
        return;
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    const float r = Brisk::RandomFloat(true);
    FireworkWnd::Launch launch;
    // The start lies around the middle of the screen, shifted by a random share of a fifth of its
    // width: at width 1000 and a share of 0.5, the shift is 100 pixels.
    launch.x = static_cast<float>(layout.width / 2 + layout.rect.left) + r * static_cast<float>(layout.width / 5);
    launch.y = static_cast<float>(layout.height);
    launch.velocityX = Brisk::RandomFloat(true) * 77.0f;
    // Up is negative on the screen. A random value of 0.5 gives -(125 + 500) = -625.
    launch.velocityY = -(Brisk::RandomFloat(false) * 250.0f + 500.0f);
    launch.color = FireworkWnd::RocketColor(Brisk::RandomRange(0, 5));
    launch.rocket = true;
    AttachChild(new FireworkWnd(launch), kFireworkLayer, nullptr, false);
    PlayGameSound(kRocketSound, kRocketLevel);
}

void NewsWnd::Burst(const FireworkWnd& rocket, int32_t count)
{
    const uint32_t color = FireworkWnd::SparkColor(rocket.GetColor());
    // The child count is read again for each spark because every one attached raises it, so a
    // burst stops part way once the limit is reached.
    for (int32_t i = 0; i < count && GetChildren().size() < kMostChildren && !IsClosed(); ++i) {
        FireworkWnd::Launch spark;
        spark.x = rocket.PositionX();
        spark.y = rocket.PositionY();
        spark.color = color;
        if (Brisk::RandomRange(0, 10) < 6) {
            // Whatever the random value, the result stays between 0 and 1: 0 gives 0, 0.25 gives
            // 0.5 and 0.5 gives 1. The sideways push is then at most 200 either way, while the
            // vertical one runs from -280 to 120 and so leans upward.
            auto ease = [](float r) { return 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * r); };
            spark.velocityX = rocket.VelocityX() + (ease(Brisk::RandomFloat(false)) - 0.5f) * 400.0f;
            spark.velocityY = rocket.VelocityY() + (ease(Brisk::RandomFloat(false)) - 0.7f) * 400.0f;
        } else {
            // These sparks form a ring: one random angle sets both directions at a strength of
            // 400. Taking 0.2 from the cosine lifts the whole ring by 80.
            const float angle = Brisk::RandomFloat(false) * 2.0f * std::numbers::pi_v<float>;
            spark.velocityX = rocket.VelocityX() + std::sin(angle) * 400.0f;
            spark.velocityY = rocket.VelocityY() + (std::cos(angle) - 0.2f) * 400.0f;
        }
        // The random layer offset mixes the sparks in depth, so they do not all stack in the order
        // they were made.
        AttachChild(new FireworkWnd(spark), kFireworkLayer + Brisk::RandomRange(-2000, 2000), nullptr, false);
    }
}
