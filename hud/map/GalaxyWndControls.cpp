// The full map's controls beside the chart: the panels' tabs, "Go" and "Holdings",
// the flag colour list, "Mark", the "..." flag menu and its confirmation, the three
// flag switches and the moderator's "Edit".
#include "hud/map/GalaxyWnd.h"

#include "client/dialogs/ClearAllMarksWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorMath.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "hud/map/AnnotationWnd.h"
#include "hud/map/FlagListItem.h"
#include "hud/map/GalaxyFlagColors.h"
#include "hud/map/GalaxyFlagMenu.h"
#include "hud/map/MarkedLocation.h"
#include "hud/map/SystemDataWnd.h"
#include "hud/map/SystemHoldingsFilter.h"
#include "hud/map/WharfholdDataWnd.h"
#include "protocol/requests/SessionRequests.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "ui/PopupMenus.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SpriteWnd.h"

namespace {

// Makes one button in the shared blue skin and returns it unattached; the caller's part takes
// ownership. The id set here is what OnControlCommand later receives as sender and what Button
// searches by. With toggle set, the handlers read the button's selected state as the wanted
// setting.
std::unique_ptr<ButtonWnd> LargeButton(int32_t x, int32_t y, int32_t width, int32_t height, const char* label,
                                       const char* font, int32_t fontSize, int32_t id, bool toggle)
{
    ButtonLook look;
    look.skinName = "BlueButtonLarge";
    look.skinKind = ButtonLook::kSkinFrame;
    look.label = label;
    look.fontName = font;
    look.fontSize = fontSize;
    auto button = std::make_unique<ButtonWnd>(x, y, width, height, look);
    button->SetID(id);
    button->SetToggle(toggle);
    return button;
}

// A swatch-sized bitmap holding only the key pixel, so there is no colour in it until
// PaintFlagSwatch draws one.
std::unique_ptr<Brisk::Bitmap> NewFlagSwatchPicture()
{
    auto picture = std::make_unique<Brisk::Bitmap>();
    picture->CreateSurface(FlagListItem::kWidth, FlagListItem::kHeight, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    picture->Fill(FlagListItem::kKeyPixel);
    return picture;
}

// Null when there is no sprite registry or it has no such sprite. Callers pass the result on as it
// is, and PaintFlagSwatch remembers it, so icons that turn up later cause a repaint.
const Brisk::Sprite* GalaxyIconSprite()
{
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    return registry ? registry->Find("GalaxyIcons") : nullptr;
}

}  // namespace

// Only makes the parts and places them in the map's own coordinates; AttachControls must follow to
// make them children, give them tips and set their state. The system panel, panel_, is not made
// here.
void GalaxyWnd::BuildControls()
{
    portPanel_.Reset(std::make_unique<WharfholdDataWnd>());
    portPanel_->SetSession(setup_.session);
    notesPanel_.Reset(std::make_unique<AnnotationWnd>(map_.Note()));
    go_.Reset(LargeButton(200, 489, 51, 23, "Go", "vt100", 16, kGoId, false));
    holdings_.Reset(LargeButton(100, 489, 72, 23, "Holdings", "vt100", 12, kHoldingsId, false));
    static constexpr const char* kTabs[3] = {"System", "Port", "Notes"};
    // The tabs stand edge to edge: x is 93, 175 and 257, each 82 wide. Their ids run on from
    // kSystemTabId in the order System, Port, Notes, and OnControlCommand subtracts that id to get
    // the panel number, so labels, ids and panel constants must keep one order.
    for (int i = 0; i < 3; ++i)
        tabs_[i].Reset(LargeButton(93 + 82 * i, 77, 82, 24, kTabs[i], "Courier", 15, kSystemTabId + i, true));
    // The label stays empty because flagSwatch_ lies on top and shows the marking colour instead.
    flagColor_.Reset(LargeButton(97, 544, 70, 24, "", "vt100", 12, kFlagColorId, false));
    flagSwatch_.Reset(std::make_unique<SpriteWnd>(100, 548, FlagListItem::kWidth, FlagListItem::kHeight, NewFlagSwatchPicture()));
    flagColorLabel_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = 97, .y = 528, .width = 128, .height = 20, .text = "~{yellow}~Flag color:", .fontName = "vt100", .fontSize = 14,
        .color = Brisk::RgbColor(176, 180, 192), .systemMemory = true}));
    mark_.Reset(LargeButton(171, 544, 70, 24, "Mark", "Zarovuz bold", 20, kMarkId, false));
    flags_.Reset(LargeButton(349, 402, 60, 24, "Flags", "vt100", 12, kFlagsId, true));
    colonies_.Reset(LargeButton(349, 436, 60, 24, "Colonies", "vt100", 12, kColoniesId, true));
    corpCols_.Reset(LargeButton(349, 470, 60, 24, "CorpCols", "vt100", 12, kCorpColsId, true));
    // Made for everyone; AttachControls hides it from players who may not edit.
    edit_.Reset(LargeButton(768, 526, 60, 36, "Edit", "Zarovuz bold", 26, kEditId, true));
    DropDownListWnd::Params menu;
    menu.x = 295;
    menu.y = 544;
    menu.width = 40;
    menu.height = 24;
    menu.buttonPrefix = "...";
    menu.skinName = "BlueButtonLarge";
    menu.openUpward = true;
    flagMenu_.Reset(std::make_unique<DropDownListWnd>(menu));
    flagMenu_->SetID(kFlagMenuId);
    flagMenu_->SetShowChoice(false);
    flagMenu_->SetListWidth(180);
    // Added in the order of Entries, because ChooseFlagMenuEntry hands a plain entry number back
    // to GalaxyFlagMenu::Choose.
    for (const std::string& entry : GalaxyFlagMenu::Entries())
        flagMenu_->AddItem(entry);
}

// Runs after BuildControls and once panel_ exists, since ShowPanel does nothing without it. The
// order inside matters too: children first, then the stored switches go into the map, then
// SyncSwitches copies the map's state to the buttons, and last the first panel and the edit mode
// are set.
void GalaxyWnd::AttachControls()
{
    panel_.Attach(*this, 3);
    portPanel_.Attach(*this, 3);
    notesPanel_.Attach(*this, 3);
    for (ChildPart<ButtonWnd>* button : {&go_, &holdings_, &tabs_[0], &tabs_[1], &tabs_[2], &flagColor_, &mark_, &flags_,
                                         &colonies_, &corpCols_, &edit_})
        button->Attach(*this);
    // Over the flag-colour button, which has no label of its own.
    flagSwatch_.Attach(*this);
    flagColorLabel_.Attach(*this);
    flagMenu_.Attach(*this);
    if (flagColorLabel_)
        flagColorLabel_->RenderText();
    static constexpr std::pair<int32_t, const char*> kTips[] = {
        {kGoId, "Initiate Autopilot (Alt-i)"},
        {kHoldingsId, "Show the list of colonies you own in this system."},
        {kSystemTabId, "Show radar view of selected system"},
        {kPortTabId, "Show wharfhold data for selected system"},
        {kNotesTabId, "Show notes for selected sytem"},
        {kFlagColorId, "Change the color of the flag that will be used to mark the system selected on the map when you "
                       "press the 'Mark' button."},
        {kMarkId, "Mark the system selected on the map (the one with the white circle around it) with a flag of the "
                  "color on the left."},
        {kFlagsId, "Show or hide flags you've set on the map."},
        {kColoniesId, "Show flags on all star systems containing owned colonies."},
        {kCorpColsId, "Show flags on all star systems containing corporate colonies owned by members besides you."},
    };
    // Button gives null for an id whose part is empty, so such a tip is skipped. The flag menu is
    // a drop-down list and not a ButtonWnd, so it gets its tip separately.
    for (const auto& [id, tip] : kTips)
        if (ButtonWnd* button = Button(id))
            button->SetTooltip(tip, 0);
    if (flagMenu_)
        flagMenu_->SetTooltip("Click for more flag-marking options.", 0);
    // The switches as the options record holds them; the marking colour within the rows.
    if (const ClientOptions* options = setup_.options) {
        // Set on the map directly. SetFlagsVisible would also call SaveOptions, which copies all
        // three switches back and would overwrite the two colony settings in the record before
        // they had been read.
        map_.SetShowFlags(options->galaxyMapShowsFlags);
        map_.SetShowOwnColonies(options->galaxyMapShowsOwnColonies);
        map_.SetShowCorpColonies(options->galaxyMapShowsCorpColonies);
    }
    // An index outside the present rows falls back to row 0: with 10 colours, 9 is kept while 10
    // or -1 becomes 0.
    if (map_.SelectedFlagColor() < 0 || map_.SelectedFlagColor() >= map_.FlagColorCount())
        map_.SetSelectedFlagColor(0);
    // The owner's hook decides when there is one; without it, an access level above 0 counts as
    // moderator.
    if (edit_) {
        const bool moderator =
            setup_.mayEditGalaxy ? setup_.mayEditGalaxy() : GalaxySettingsAccess::PlayerAccessLevel() > 0;
        edit_->SetHidden(!moderator, true);
    }
    SyncSwitches();
    ShowPanel(kSystemPanel);
    // Takes over the client's edit switch as it stands, without reporting it back through
    // setEditingGalaxy. Without the hook, editing_ keeps its value.
    if (setup_.isEditingGalaxy)
        SetEditMode(setup_.isEditingGalaxy());
}

// Searches the map's buttons by id, the zoom buttons included, and skips empty parts. The first
// match wins, so ids must differ. The result is still owned by its part.
ButtonWnd* GalaxyWnd::Button(int32_t id) const
{
    for (const ChildPart<ButtonWnd>* button : {&zoomOut_, &zoomIn_, &go_, &holdings_, &tabs_[0], &tabs_[1], &tabs_[2],
                                               &flagColor_, &mark_, &flags_, &colonies_, &corpCols_, &edit_})
        if (*button && (*button)->GetID() == id)
            return button->get();
    return nullptr;
}

// Brings the buttons into line with the map's switches and editing_, which are the reference.
// After a click the button already shows the new state and nothing changes here; after a change
// from the flag menu the map is ahead and the button follows. Call it after any change to a switch
// or to the marking colour.
void GalaxyWnd::SyncSwitches()
{
    if (flags_ && flags_->IsSelected() != map_.ShowFlags())
        flags_->SetSelected(map_.ShowFlags());
    if (colonies_ && colonies_->IsSelected() != map_.ShowOwnColonies())
        colonies_->SetSelected(map_.ShowOwnColonies());
    if (corpCols_ && corpCols_->IsSelected() != map_.ShowCorpColonies())
        corpCols_->SetSelected(map_.ShowCorpColonies());
    if (edit_ && edit_->IsSelected() != editing_)
        edit_->SetSelected(editing_);
    PaintFlagSwatch();
}

// The button's swatch is the marking colour's row swatch; it is painted again only when
// that colour, its value or the icons change.
void GalaxyWnd::PaintFlagSwatch()
{
    Brisk::Sprite* sprite = flagSwatch_ ? flagSwatch_->GetSprite() : nullptr;
    Brisk::Bitmap* picture = sprite ? sprite->GetFrame(0) : nullptr;
    if (!picture)
        return;
    // Colour 0 has no value to look up, so 0 stands in for it in the comparison. For a custom
    // colour the value matters as well as the index: if the colour at the same index goes from
    // 0x3366CC to 0xCC3366, only swatchRgb_ tells that the swatch is stale.
    const int color = map_.SelectedFlagColor();
    const uint32_t rgb = color == 0 ? 0 : GalaxyFlagColors::Rgb(color, map_.CustomColors());
    const Brisk::Sprite* icons = GalaxyIconSprite();
    // swatchPainted_ forces the first painting, when the remembered values might happen to equal
    // the current ones.
    if (swatchPainted_ && swatchColor_ == color && swatchRgb_ == rgb && swatchIcons_ == icons)
        return;
    FlagListItem::PaintSwatch(*picture, color, map_.CustomColors(), icons);
    swatchPainted_ = true;
    swatchColor_ = color;
    swatchRgb_ = rgb;
    swatchIcons_ = icons;
    flagSwatch_->Invalidate();
}

// Hides the notes and port panels first and then shows the one asked for, so a switch between any
// two tabs needs no knowledge of the previous one. A number out of range changes nothing, and
// neither does a call without the system panel.
void GalaxyWnd::ShowPanel(int panel)
{
    if (panel < kSystemPanel || panel > kNotesPanel || !panel_)
        return;
    if (notesPanel_)
        notesPanel_->SetPanelHidden(true);
    if (portPanel_)
        portPanel_->SetHidden(true, true);
    // Hidden for the port panel only, as the notes need it behind them. Whenever it is shown, the
    // name field gets the current edit mode again.
    panel_->SetHidden(panel == kPortPanel, true);
    if (panel != kPortPanel)
        panel_->SetNameEditable(editing_);
    // The notes cover the system panel's picture and name; its other lines stay.
    if (panel == kNotesPanel && notesPanel_)
        notesPanel_->SetPanelHidden(false);
    if (panel == kPortPanel && portPanel_) {
        portPanel_->SetHidden(false, true);
        portPanel_->Refresh();
    }
    // Selects exactly the tab whose index equals the panel number, which also corrects a toggle
    // button that switched itself off when the open tab was clicked again.
    for (int i = 0; i < 3; ++i)
        if (tabs_[i])
            tabs_[i]->SetSelected(i == panel);
    if (go_)
        go_->SetHidden(false, true);
    currentPanel_ = panel;
    map_.MarkDirty();
    Invalidate();
}

// Handles a button press by its id and returns false for ids it does not know. Any sender except
// the flag-colour button first closes an open colour list, even one that is then not handled here.
bool GalaxyWnd::OnControlCommand(int32_t sender)
{
    // Noted before anything closes the list, so that the flag-colour button can act as a switch:
    // open becomes closed and closed becomes open.
    const bool wasListShown = static_cast<bool>(flagList_);
    if (sender != kFlagColorId)
        ShowFlagList(false);
    switch (sender) {
    case kGoId:
        Go();
        return true;
    case kHoldingsId:
        OpenHoldings();
        return true;
    case kSystemTabId:
    case kPortTabId:
    case kNotesTabId:
        ShowPanel(sender - kSystemTabId);
        return true;
    case kFlagColorId:
        ShowFlagList(!wasListShown);
        return true;
    case kMarkId:
        if (const ClientGalaxy* galaxy = GetClientGalaxy())
            map_.MarkSystem(galaxy->GetStarSystem(map_.SelectedSystem()), map_.SelectedFlagColor());
        // These follow the marking, so that any change MarkSystem makes to the map's switches
        // reaches both the record and the buttons.
        SaveOptions();
        SyncSwitches();
        return true;
    case kFlagsId:
        SetFlagsVisible(flags_ && flags_->IsSelected());
        return true;
    case kColoniesId:
        SetOwnColoniesVisible(colonies_ && colonies_->IsSelected());
        return true;
    case kCorpColsId:
        SetCorpColoniesVisible(corpCols_ && corpCols_->IsSelected());
        return true;
    case kEditId: {
        // The toggle button has already flipped, so its selected state is the mode wanted. The
        // client's switch is told only here; SetEditMode changes just the map's side, and does so
        // even when the hook is missing.
        const bool on = edit_ && edit_->IsSelected();
        if (setup_.setEditingGalaxy)
            setup_.setEditingGalaxy(on);
        else
            Brisk::LogNotHandled("GalaxyWnd", "setEditingGalaxy");
        SetEditMode(on);
        return true;
    }
    default:
        return false;
    }
}

// Applies the mode to the name field, the editor menu and the button without calling
// setEditingGalaxy, so it can also be used to follow a switch made elsewhere. Leaving the mode
// closes the editor menu.
void GalaxyWnd::SetEditMode(bool on)
{
    editing_ = on;
    if (panel_)
        panel_->SetNameEditable(on);
    if (!on)
        CloseEditorMenu();
    if (edit_ && edit_->IsSelected() != on)
        edit_->SetSelected(on);
}

// The way to change this switch from both the button and the flag menu. The map must be set first,
// because SaveOptions and SyncSwitches read the new state from it.
void GalaxyWnd::SetFlagsVisible(bool on)
{
    map_.SetShowFlags(on);
    SaveOptions();
    SyncSwitches();
}

void GalaxyWnd::SetOwnColoniesVisible(bool on)
{
    map_.SetShowOwnColonies(on);
    SaveOptions();
    SyncSwitches();
}

void GalaxyWnd::SetCorpColoniesVisible(bool on)
{
    map_.SetShowCorpColonies(on);
    SaveOptions();
    SyncSwitches();
}

// The corporate switch lives in the record for the run only; the file keeps the other two.
void GalaxyWnd::SaveOptions() const
{
    ClientOptions* options = setup_.options;
    if (!options)
        return;
    // Compared before the record is overwritten, or no difference would ever be found. Pressing
    // CorpCols alone updates the record but leaves this false, so no file is written.
    const bool changed = options->galaxyMapShowsFlags != map_.ShowFlags() || options->galaxyMapShowsOwnColonies != map_.ShowOwnColonies();
    options->galaxyMapShowsFlags = map_.ShowFlags();
    options->galaxyMapShowsOwnColonies = map_.ShowOwnColonies();
    options->galaxyMapShowsCorpColonies = map_.ShowCorpColonies();
    if (changed && setup_.saveOptions)
        setup_.saveOptions();
}

void GalaxyWnd::SetCustomFlagColors(const std::vector<uint32_t>& colors)
{
    map_.SetCustomColors(colors);
    RebuildFlagList();
}

void GalaxyWnd::RebuildFlagList()
{
    // The rows are made when the list opens: an open list is made again.
    if (!flagList_)
        return;
    // Closing first is needed, since opening returns at once while a list exists.
    ShowFlagList(false);
    ShowFlagList(true);
}

// Opens or closes the colour list; asking for the state it is already in does no harm. The list
// exists only while open, so flagList_ itself tells whether it is shown.
void GalaxyWnd::ShowFlagList(bool shown)
{
    if (!shown) {
        if (flagList_)
            flagList_->Close();
        // The part has to be emptied after Close, or the next opening would take the list for
        // still open and return.
        flagList_.Forget(flagList_.get());
        return;
    }
    if (flagList_)
        return;
    // A row per colour, made afresh at each opening so custom colours received since
    // are in it; the list is as high as its rows and stands on the flag-colour button.
    ListWnd::Look look;
    look.frameSkin = "BluePlasma384";
    look.withScrollBar = false;
    look.marginX = 2;
    look.marginY = 2;
    flagList_.Reset(std::make_unique<ListWnd>(97, 382, 70, 164, look));
    flagList_->SetID(kFlagListId);
    const Brisk::Sprite* icons = GalaxyIconSprite();
    // Rows go in by colour index, so row number and colour number are the same; the lighting of
    // the marking colour below relies on that.
    for (int color = 0; color < map_.FlagColorCount(); ++color)
        flagList_->InsertRow(new FlagListItem(color, map_.CustomColors(), icons), false);
    // The constructor's height and y are only provisional. With ten rows of 16 pixels the height
    // becomes 160 and, with the button at 544, the top moves to 384, so the list grows upward as
    // colours are added.
    const int32_t height = flagList_->GetRowCount() * flagList_->GetRowHeight();
    const int32_t bottom = flagColor_ ? flagColor_->GetY() : 544;
    flagList_->SetHeight(height);
    flagList_->MoveTo(flagList_->GetX(), bottom - height, false, true);
    flagList_.Attach(*this);
    if (flagList_) {
        // The marking colour's row lit, without telling the map it was chosen; a colour
        // whose row is not there yet (one just added) lights none.
        if (flagList_->IsValidIndex(map_.SelectedFlagColor()))
            flagList_->MarkItem(map_.SelectedFlagColor());
        flagList_->Refresh();
    }
}

// An index without a row is ignored and the current colour stays. A valid one goes to the map, and
// SyncSwitches repaints the swatch.
void GalaxyWnd::SelectFlagColor(int color)
{
    if (color < 0 || color >= map_.FlagColorCount())
        return;
    map_.SetSelectedFlagColor(color);
    SyncSwitches();
}

// GalaxyFlagMenu::Choose decides what an entry means and this carries it out. While flags are
// hidden the count passed is 0, whatever is marked. Whichever outcome comes, the colour list is
// closed and the buttons are synced at the end.
void GalaxyWnd::ChooseFlagMenuEntry(int entry)
{
    const int color = map_.SelectedFlagColor();
    const GalaxyFlagMenu::Outcome outcome =
        GalaxyFlagMenu::Choose(entry, color, map_.CustomColors(), map_.ShowFlags() ? map_.FlagCount(color) : 0);
    switch (outcome.kind) {
    case GalaxyFlagMenu::Outcome::AskClear:
        // One question at a time: while a confirmation is open, a second choice leaves it as it
        // is.
        if (clearFlags_)
            break;
        // Unlike the buttons, this window is placed with the map's own position added: a map at x
        // 50 puts it at 250. It is given the colour current at the moment of asking.
        clearFlags_.Reset(std::make_unique<ClearAllMarksWnd>(
            AreYouSureWndParams{.x = GetX() + 200, .y = GetY() + 204, .width = 512, .height = 200, .title = "Clear Flags",
                                .message = outcome.text, .yesText = "Yes", .noText = "No"},
            static_cast<uint32_t>(color)));
        clearFlags_->SetID(kClearFlagsId);
        clearFlags_.Attach(*this);
        break;
    case GalaxyFlagMenu::Outcome::ToggleFlags:
        SetFlagsVisible(!map_.ShowFlags());
        break;
    case GalaxyFlagMenu::Outcome::ToggleRow:
        map_.ToggleRowHidden(outcome.row);
        break;
    case GalaxyFlagMenu::Outcome::PickNewColor:
    case GalaxyFlagMenu::Outcome::PickChangedColor: {
        if (!setup_.makeColorPicker) {
            Brisk::LogNotHandled("GalaxyWnd", "makeColorPicker");
            break;
        }
        // Only the low 24 bits are a colour, so 0xFF3366CC is passed as 0x3366CC; -1 cannot be
        // mistaken for one and means no start colour. If no picker comes back, one already open
        // stays.
        std::unique_ptr<Wnd> picker = setup_.makeColorPicker(
            GetX(), GetY(), outcome.startColor ? static_cast<int32_t>(*outcome.startColor & 0xFFFFFF) : -1, outcome.text);
        if (!picker)
            break;
        // One picker at a time: a new one replaces one still open.
        if (picker_)
            picker_->Close();
        picker_.Forget(picker_.get());
        // Recorded for OnValueChanged, which gets only a colour from the picker and needs to know
        // whether to add it or to change the one in pickerSlot_.
        pickerAdding_ = outcome.kind == GalaxyFlagMenu::Outcome::PickNewColor;
        pickerSlot_ = outcome.row;
        picker->SetID(kColorPickerId);
        picker_.Reset(std::move(picker));
        picker_.Attach(*this);
        if (picker_)
            picker_->Refresh();
        break;
    }
    case GalaxyFlagMenu::Outcome::SendCommand:
        if (ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get())
            chat->SendChatLine(outcome.text);
        else
            Brisk::LogNotHandled("ChatLineSender", "GalaxyWnd remove flag colour");
        SelectFlagColor(outcome.row);
        break;
    case GalaxyFlagMenu::Outcome::Refuse:
        AddChatLine(outcome.text);
        break;
    case GalaxyFlagMenu::Outcome::Nothing:
        break;
    }
    ShowFlagList(false);
    SyncSwitches();
}

void GalaxyWnd::AddChatLine(const std::string& text) const
{
    if (setup_.addChatLine)
        setup_.addChatLine(text);
    else
        Brisk::LogNotHandled("GalaxyWnd addChatLine", text.c_str());
}

// Sets a course to the system as a whole, with no point inside it; Go uses it when there is
// neither a marked colony nor a port to aim for.
void GalaxyWnd::FlyCourseTo(int system)
{
    SessionCommands* session = LiveSession();
    if (!session) {
        Brisk::LogNotHandled("GalaxyWnd", "course without a session");
        return;
    }
    // The session shows "already in that system"; the map's course says nothing else.
    session->SetMapCourse(system);
    session->SetGoToMode(false);
}

// Picks the target from the selection, the open panel and the marked colony. An unknown system
// ends it silently. Editors and observers send a leave request straight to the system instead of
// flying a course.
void GalaxyWnd::Go()
{
    const int system = map_.SelectedSystem();
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* record = galaxy ? galaxy->GetStarSystem(system) : nullptr;
    SessionCommands* session = LiveSession();
    if (!record) {
        return;
    }
    if (session && setup_.session->IsEditorOrObserver()) {
        SessionRequests::SendLeaveLocation(0, static_cast<uint32_t>(system), static_cast<uint32_t>(-1), 1);
        map_.MarkDirty();
        return;
    }
    if (!session) {
        Brisk::LogNotHandled("GalaxyWnd", "Go without a session");
        return;
    }
    // The holdings screen's marked colony wins over the port when it lies in this system;
    // a marked body the system does not hold (yet) leaves the port, or else the centre.
    const int markedSlot = MarkedLocation::InSystem(system);
    // The port counts as a target only while its panel is open; from the other tabs Go ignores it.
    const ClientWharfhold* port = currentPanel_ == kPortPanel ? record->GetWharfhold() : nullptr;
    if (markedSlot < 0 && !port) {
        FlyCourseTo(system);
    } else {
        // The port's position, or 0,0 without one, is the starting value, and a marked body that
        // is found replaces it. With the port at 300,-120 and the body at 900,40 the course goes
        // to 900,40; if the body is not found, to 300,-120.
        float x = port ? port->GetX() : 0.0f;
        float y = port ? port->GetY() : 0.0f;
        if (const ClientPlanet* body = markedSlot >= 0 ? record->GetBodyByKey(markedSlot) : nullptr) {
            x = body->GetX();
            y = body->GetY();
        }
        session->GoToPointInSystem(system, x, y);
    }
    map_.MarkDirty();
}

// Opens the holdings screen and narrows it to the selected system. The filter is looked up only
// after the command has run, so one that arrives with the opening screen can be found.
void GalaxyWnd::OpenHoldings()
{
    WindowCommands* commands = Brisk::ServiceSlot<WindowCommands>::Get();
    if (!commands) {
        Brisk::LogNotHandled("WindowCommands", "GalaxyWnd Holdings");
        return;
    }
    ScreenHistoryEntry entry;
    entry.kind = kHoldingsKind;
    commands->HandleWindowCommand(entry, true);
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* record = galaxy ? galaxy->GetStarSystem(map_.SelectedSystem()) : nullptr;
    SystemHoldingsFilter* filter = Brisk::ServiceSlot<SystemHoldingsFilter>::Get();
    if (filter)
        filter->FilterToSystem(record ? record->GetId() : map_.SelectedSystem());
    else
        Brisk::LogNotHandled("SystemHoldingsFilter", "GalaxyWnd Holdings");
}

// Takes the picker's colour and sends it as a chat command; the custom colour list itself is not
// changed here. Returns false for other senders or with no picker open, and true once the value
// was the picker's, even if it could not be sent.
bool GalaxyWnd::OnValueChanged(int32_t sender, int32_t value)
{
    if (!picker_ || sender != kColorPickerId)
        return false;
    const uint32_t rgb = static_cast<uint32_t>(value) & 0xFFFFFF;
    ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
    if (!chat) {
        Brisk::LogNotHandled("ChatLineSender", "GalaxyWnd flag colour");
        return true;
    }
    if (pickerAdding_) {
        chat->SendChatLine(GalaxyFlagMenu::AddColorCommand(rgb));
        // The index the new colour gets once the server's list arrives.
        map_.SetSelectedFlagColor(static_cast<int>(map_.CustomColors().size()) + GalaxyFlagColors::kFixedColors);
    } else {
        chat->SendChatLine(GalaxyFlagMenu::ChangeColorCommand(pickerSlot_, rgb));
        pickerAdding_ = true;
    }
    return true;
}

void GalaxyWnd::Close()
{
    // A repeated call ends here, so the map button is released once per closing and not again
    // after the player may have reopened the map.
    if (IsClosed())
        return;
    InterfaceScreen::Close();
    if (setup_.releaseMapButton)
        setup_.releaseMapButton();
    else
        Brisk::LogNotHandled("GalaxyWnd", "releaseMapButton");
}
