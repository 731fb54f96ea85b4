// The profile's trophies, badges and achievement points: the three-kind trophy stack
// with its shelf of cups, the four badges and the owner's switch that hides them.
#include "screens/player/CharacterWnd.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/BackBuffer.h"
#include "game/records/CharacterAwards.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "screens/player/ProfileTexts.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/IconStack3Sprite.h"
#include "ui/widgets/StretchWnd.h"

#include <string>

namespace {

// Fixed child windows for the stack, its frame, the checkbox and the badges are built once, then
// refilled from the screen's record whenever the awards are refreshed. The cups are not windows:
// one shared sprite is moved and drawn for each cup after the normal drawing pass. BuildAwards has
// to run before the fill and hide methods, which use the window pointers unchecked. The record's
// hidden-stats flag links the checkbox, the stack, the frame and the points row.
constexpr const char* kSupportTip = "Wharfhold thanks you for your support.";
constexpr int32_t kLegalizeAward = 43;
constexpr int32_t kTeacherAward = 44;
constexpr int32_t kTeacherLegalizeX = 215;
constexpr int32_t kCatalogNoAwards = 1;

// Position and size as passed to the StretchWnd constructor; frame picks the picture within the
// "Badges" sprite.
struct BadgeSpec {
    int32_t x, y, width, height, frame;
};
// In the order of CharacterWnd::Badge.
constexpr BadgeSpec kBadges[CharacterWnd::kBadgeCount] = {
    {343, 125, 100, 100, 4},
    {775, 214, 50, 55, 2},
    {565, 500, 72, 72, 0},
    {489, 499, 150, 75, 3},
};

}  // namespace

void CharacterWnd::BuildAwards()
{
    // Keep leaves ownership in waiting_ until the window is attached, so these members are plain
    // observers.
    trophyStack_ = Keep(std::make_unique<IconStack3Sprite>(643, 278, 195, 246,
                                                           std::array<std::string, 3>{"Trophy1", "Trophy2", "Trophy3"},
                                                           std::array<int32_t, 3>{0, 0, 0}),
                        0);
    trophyStack_->SetTooltip(kTrophyTip, 0);
    cupFrame_ = Keep(std::make_unique<StretchWnd>(643, 278, 195, 195, "", nullptr), 0);
    cupFrame_->SetTooltip(kTrophyTip, 0);
    hideAchievements_ = Keep(std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params{
                                 .x = 645, .y = 580, .width = 240, .height = 32, .label = "Hide Achievements", .fontSize = 16, .boxSize = 24}),
                             kHideAchievementsId);
    for (int32_t badge = 0; badge < kBadgeCount; ++badge) {
        const BadgeSpec& spec = kBadges[badge];
        StretchWnd* window = Keep(std::make_unique<StretchWnd>(spec.x, spec.y, spec.width, spec.height, "Badges", nullptr),
                                  badge == kModeratorBadge ? kModeratorBadgeId : 0);
        window->SetFrame(spec.frame);
        window->SetTooltip(kSupportTip, 0);
        // Badges start hidden, so none shows before FillAwards has read the record.
        window->Hide();
        badges_[size_t(badge)] = window;
    }
    cupSprite_ = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*cupSprite_, "TrophyCups");
}

Brisk::Rect CharacterWnd::GetTrophyZone() const
{
    return Brisk::Rect{GetX() + kTrophyLeft, GetY() + kTrophyTop, GetX() + kTrophyRight, GetY() + kTrophyBottom};
}

void CharacterWnd::FillAwards()
{
    const ClientCharacter& record = *record_;
    trophyStack_->SetCount(0, record.GetRebangFirstPlaces());
    trophyStack_->SetCount(1, record.GetRebangSecondPlaces());
    trophyStack_->SetCount(2, record.GetRebangTopTenFinishes());

    const std::string& name = record.GetName();
    const bool female = record.IsFemale();
    const int32_t badgeBits = record.GetBadges();
    StretchWnd* bolt = badges_[kBoltBadge];
    // Either of two bits is enough. With badgeBits 9, the bolt hides (9 & 6 is 0) while the
    // legalize badge (bit 1) and moderator badge (bit 8) show.
    bolt->SetHidden((badgeBits & 0x6) == 0, true);
    bolt->SetTooltip(ProfileTexts::LightningBoltTooltip(name, female).c_str(), 0);

    StretchWnd* legalize = badges_[kLegalizeBadge];
    legalize->SetHidden(!(record.HasAward(kLegalizeAward) || (badgeBits & 0x1) != 0), true);
    legalize->SetTooltip("Legalize", 0);
    const bool teacher = record.HasAward(kTeacherAward);
    // At x 565 this badge would overlap the 150-wide teacher badge at 489, so it moves left when
    // both may show. kTeacherLegalizeX already counts from the frame's left edge, while the
    // table's x needs kX taken off first.
    legalize->MoveTo(GetX() + (teacher ? kTeacherLegalizeX : kBadges[kLegalizeBadge].x - kX), legalize->GetY(), false, true);

    StretchWnd* teacherBadge = badges_[kTeacherBadge];
    teacherBadge->SetHidden(!teacher, true);
    teacherBadge->SetTooltip(ProfileTexts::TeacherTooltip(name, female).c_str(), 0);

    StretchWnd* moderator = badges_[kModeratorBadge];
    moderator->SetHidden((badgeBits & 0x8) == 0, true);
    moderator->SetTooltip(ProfileTexts::ModeratorTooltip(name, setup_.galaxyName, !otherPlayer_).c_str(), 0);

    if (!otherPlayer_)
        hideAchievements_->SetChecked(record.HasHiddenStats());
    SetAchievementsHidden(record.HasHiddenStats());
    // Set here as well because SetAchievementsHidden returns early for another player, whose
    // points must still be masked when their record hides them.
    GetRowValue(kAchievementRow)
        ->SetText(record.HasHiddenStats() ? kHiddenPoints : FormatNumber(record.GetAchievementPoints()), false);
    // The badge list's rule has the last word: the award shows the badge.
    teacherBadge->SetHidden(!teacher, true);
}

void CharacterWnd::SetAchievementsHidden(bool hidden)
{
    if (otherPlayer_)
        return;
    // Stored in the record so that the next FillAwards reads the same choice back instead of
    // undoing it.
    record_->SetHiddenStats(hidden);
    trophyStack_->SetHidden(hidden, true);
    cupFrame_->SetHidden(hidden, true);
    GetRowValue(kAchievementRow)->SetText(hidden ? kHiddenPoints : FormatNumber(record_->GetAchievementPoints()), false);
    badges_[kTeacherBadge]->SetHidden(hidden || !setup_.teacherAccount, true);
}

void CharacterWnd::PostDraw()
{
    InterfaceScreen::PostDraw();
    // The cups belong to no window, so hiding the stack hides them only through this test.
    if (!trophyStack_ || trophyStack_->IsHidden())
        return;
    DrawCups();
    // The cups are drawn over the stack, so the stack must draw again each frame.
    trophyStack_->Invalidate();
}

void CharacterWnd::DrawCups()
{
    // Placing cups before the record arrives would set cupsPlaced_ on an empty list, and the real
    // awards would then not be laid out.
    if (!record_->WasReceived())
        return;
    if (!cupsPlaced_) {
        cups_ = TrophyLayout::Place(record_->GetAwards());
        cupsPlaced_ = true;
    }
    Brisk::Rect clip = GetTrophyZone();
    // Limits drawing to the part of the trophy area that also lies inside the window's own clip
    // rectangle.
    clip.ClipTo(GetClipRect());
    Platform::Surface* screen = Brisk::GetBackSurface();
    for (const TrophyLayout::Cup& cup : cups_) {
        // Cup positions are relative to the frame, so adding the window's position each time lets
        // the cups follow a moved window without a new layout.
        cupSprite_->SetFrame(cup.kind);
        cupSprite_->MoveTo(GetX() + cup.x, GetY() + cup.y, false);
        cupSprite_->DrawClipped(clip, screen);
    }
}

void CharacterWnd::ShowAwardsInChat()
{
    if (!setup_.addChatLine)
        return;
    if (record_->Score() != 0) {
        // A null text prints nothing; the no-awards line is kept for a score of zero.
        if (std::unique_ptr<ChatMessage> text = AwardsText(*record_))
            setup_.addChatLine(text->Text());
        return;
    }
    ChatMessage message;
    message.FromCatalog(kCatalogNoAwards);
    if (!message.Text().empty())
        setup_.addChatLine(message.Text());
}

bool CharacterWnd::OnRButtonUp(int32_t x, int32_t y)
{
    StretchWnd* moderator = badges_[kModeratorBadge];
    if (!otherPlayer_ && moderator && !moderator->IsHidden() && moderator->HitTest(x, y)) {
        if (setup_.openBadgeMenu)
            setup_.openBadgeMenu(x, y);
        // The click counts as handled even without a menu callback, so the base class does not see
        // it.
        return true;
    }
    return InterfaceScreen::OnRButtonUp(x, y);
}
