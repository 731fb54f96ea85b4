/*
 * Lays out the screen once and fills it from the settings table as often as Refresh is called. The
 * constructor makes the empty parts, OnAttached joins them to the window and then calls Refresh
 * for the first content. Refresh gets a finished page from GalaxyInfoRows and makes one
 * GalaxyInfoSettingWnd per row, which from then on handles its own edits.
 */
#include "screens/galaxy/GalaxyInfoWnd.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/settings/GalaxySettings.h"
#include "screens/galaxy/GalaxyInfoRows.h"
#include "screens/galaxy/GalaxyInfoSettingWnd.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

GalaxyInfoWnd::GalaxyInfoWnd(const GalaxyInfoWndSetup& setup) : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(setup)
{
    // The width of 712 equals GalaxyInfoSettingWnd::kWidth, so a row spans the list; change both
    // together.
    list_.Reset(std::make_unique<ListWnd>(114, 254, 712, 304, ListWnd::Look{}));
    titleLine_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = 114, .y = 136, .width = 712, .height = 48, .fontName = "Zarovuz", .fontSize = 36, .bold = true, .color = 0xFFCCBB,
        .systemMemory = true}));
    description_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = 130, .y = 182, .width = 672, .height = 64, .fontName = "Courier", .fontSize = 16, .color = 0x00B000,
        .systemMemory = true}));
    ButtonLook look;
    look.skinName = "BlueButtonLarge";
    look.skinKind = ButtonLook::kSkinFrame;
    look.label = "Credits";
    look.fontName = "Courier";
    look.fontSize = 20;
    look.labelInsetX = 5;
    look.labelInsetY = 7;
    credits_.Reset(std::make_unique<ButtonWnd>(122, 88, 192, 36, look));
    credits_->SetID(kCreditsId);
}

GalaxyInfoWnd::~GalaxyInfoWnd() = default;

bool GalaxyInfoWnd::OnCommand(int32_t sender)
{
    if (sender != kCreditsId)
        return InterfaceScreen::OnCommand(sender);
    Close();
    ScreenHistoryEntry entry;
    entry.kind = kAboutKind;
    setup_.commands.HandleWindowCommand(entry, true);
    return true;
}

void GalaxyInfoWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    list_.Attach(*this);
    titleLine_.Attach(*this);
    description_.Attach(*this);
    credits_.Attach(*this);
    Refresh();
}

void GalaxyInfoWnd::OnChildClosed(Wnd* child)
{
    list_.Forget(child) || titleLine_.Forget(child) || description_.Forget(child) || credits_.Forget(child);
    InterfaceScreen::OnChildClosed(child);
}

ScrollBarWnd* GalaxyInfoWnd::GetListScrollBar() const
{
    return list_ ? list_->GetScrollBar() : nullptr;
}

// Returns false without a settings table and leaves the shown content as it was. Otherwise the
// rows are rebuilt from scratch, so text typed into an edit box but not yet sent is lost.
bool GalaxyInfoWnd::Refresh()
{
    const GalaxySettings* settings = setup_.settings;
    if (!settings)
        return false;
    const ClientGalaxy* galaxy = GetClientGalaxy();
    // Without a galaxy the map mode falls back to 1, so the count of 0 is not used and setting 1
    // shows its own value.
    const GalaxyInfoRows::Page page = GalaxyInfoRows::Build(*settings, GalaxySettingsAccess::PlayerAccessLevel(),
                                                            galaxy ? galaxy->GetMapMode() : 1,
                                                            galaxy ? galaxy->GetStarSystemCount(true) : 0);
    // Each part is tested because OnChildClosed may have let go of it before a later refresh.
    if (titleLine_) {
        titleLine_->SetText(page.title, false);
        titleLine_->RenderText();
    }
    if (description_) {
        description_->SetText(page.description, false);
        description_->RenderText();
    }
    if (list_) {
        // Without this a second refresh would add the same settings again below the old rows.
        list_->RemoveAllItems();
        for (const GalaxyInfoRows::Row& row : page.rows) {
            auto* item = new GalaxyInfoSettingWnd(*settings, setup_.chat, row.setting, row.label, row.value, row.editable);
            item->SetTooltip(row.tooltip.c_str(), 0);
            // The list takes over a row only when the insertion succeeds; a refused one still
            // belongs to this method and has to be deleted here.
            if (!list_->InsertRow(item, false))
                delete item;
        }
        list_->Refresh();
    }
    return true;
}
