/*
 * Runs the ship status screen: it asks the server for a ship's figures at intervals, shows them as
 * text, hull picture and module icons, and lets the player rename and repaint their own ship. The
 * constructor builds the child windows and OnAttached hands them over. After that, data arrives
 * through ReadShipInfo or, while no answer is in, from the player's own ship record, and Refresh
 * redraws from the stored fields. Three states steer this: whether server data is in, whether the
 * name is being edited and whether the paint picker is open. The last two keep server answers from
 * overwriting what the player is changing.
 */
#include "screens/player/ShipStatusWnd.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "game/records/ClientShip.h"
#include "game/tables/HullTypes.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/tables/PaintStyles.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/requests/TradeRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/player/ShipPaintWnd.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kShipStatusWndTextColor = 0xC7C7C7;
constexpr uint32_t kShipStatusWndInfoColor = 0xC0B4B0;
constexpr int32_t kPictureX = 556;
constexpr int32_t kPictureY = 152;
constexpr int32_t kPictureSize = 256;
constexpr int32_t kIconSize = 32;
// The line limit given with each added line, high enough that the information text does not reach
// it.
constexpr int32_t kShipStatusWndMostLines = 65535;
// Draw mode for a paint job whose finish index is not in the finish table.
constexpr int32_t kDefaultFinishMode = 4;

// The hull picture keeps its loaded bitmap in a base made before the window and
// destroyed after it, so the window's sprite never points at a bitmap that is gone.
struct HeldHull {
    std::unique_ptr<Brisk::Bitmap> bitmap;
};
class HullPictureWnd : private HeldHull, public StretchWnd {
public:
    HullPictureWnd() : StretchWnd(kPictureX, kPictureY, kPictureSize, kPictureSize, "", nullptr) {}
    // Loads a hull's picture; false (and no picture) when it cannot be read.
    bool Show(const char* path)
    {
        // Loaded into a local first, so a failed load leaves the held bitmap, and the sprite that
        // points at it, untouched.
        auto loaded = std::make_unique<Brisk::Bitmap>();
        if (!*path || loaded->Load(path, Brisk::LoadOptions{.systemMemory = true}) != Brisk::Bitmap::kLoaded) {
            Hide();
            return false;
        }
        // The sprite must take the new bitmap before the next line frees the old one; the other
        // way round it would point at freed memory in between.
        SetBitmap(loaded.get());
        bitmap = std::move(loaded);
        // The base's Show without arguments. The using declaration below keeps it visible;
        // otherwise Show(path) would hide it and this call would not compile.
        Show();
        return true;
    }
    using StretchWnd::Show;
};

std::unique_ptr<RichTextSprite> ShipStatusWndText(int32_t x, int32_t y, int32_t width, int32_t height, const char* font, int32_t size,
                                     uint32_t color)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams{.x = x,
        .y = y,
        .width = width,
        .height = height,
        .fontName = font,
        .fontSize = size,
        .charWidth = -1,
        .color = color,
        .systemMemory = true});
}

// Kind 0 is an empty slot and gives the caller's own word for none.
std::string NameOf(uint32_t kind, uint8_t variant, const char* none)
{
    if (kind == 0)
        return none;
    return ItemName(static_cast<int>(kind), variant, ItemNameSingular);
}

int32_t CountSpecialModules(const ClientShip& ship)
{
    int32_t count = 0;
    for (const ClientShip::Equipment& module : ship.GetModules())
        count += IsSpecialWeaponItem(module.code) ? 1 : 0;
    return count;
}

}  // namespace

// waiting_ owns the child until OnAttached passes it on. The returned pointer stays valid through
// both moves, because only the ownership moves and not the object. Id 0 is for children whose
// events are not told apart here.
template <typename Child> Child* ShipStatusWnd::Keep(std::unique_ptr<Child> child, int32_t id)
{
    Child* raw = child.get();
    raw->SetID(id);
    waiting_.push_back(std::move(child));
    return raw;
}

// shownId_ is worked out from the member setup_, since the parameter has been moved from by then,
// so setup_ must be initialised first. A characterId of 0 or less means the player: with 0 and an
// own id of 42, the screen shows 42.
ShipStatusWnd::ShipStatusWnd(ShipStatusWndSetup setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(std::move(setup)),
      shownId_(setup_.characterId > 0 ? setup_.characterId : setup_.ownCharacterId)
{
    // Dropped for another player's ship, so a later test of setup_.ownShip also tells whose ship
    // is shown and Refresh cannot fall back to the wrong record.
    if (!IsOwnShip())
        setup_.ownShip = nullptr;
    name_ = Keep(ShipStatusWndText(115, 141, 441, 36, "Zarovuz Bold", 28, kShipStatusWndTextColor), kNameId);
    // For other ships the edit box, its frame and the two buttons are not made and their pointers
    // stay null, so the other methods test them before use.
    if (IsOwnShip()) {
        name_->SetTooltip("Click to edit your ship's name.", 0);
        nameFrame_ = Keep(std::make_unique<StretchWnd>(115, 141, 360, 34, "BluePlasmaInset", nullptr), 0);
        nameEdit_ = Keep(std::make_unique<RichTextEdit>(RichTextEditParams{
                             .x = 120, .y = 144, .width = 441, .height = 60, .fontName = "vt100", .fontSize = 28, .color = kShipStatusWndTextColor,
                             .systemMemory = true}),
                         kNameEditId);
        nameEdit_->SetCharacterLimit(kNameLimit);
        nameEdit_->SetSingleLine(true);
        nameEdit_->SetTooltip("Click to edit your ship's name.", 0);
        paintButton_ = Keep(std::make_unique<ButtonWnd>(600, 414, 165, 28,
                                ButtonLook{.skinName = "BlueButtonLarge", .label = "Change color", .fontSize = 14}),
                            kPaintId);
        // Swapping needs two weapons. They are counted once, here, so modules changed while the
        // screen is open do not add or remove the button.
        if (setup_.ownShip && CountSpecialModules(*setup_.ownShip) > 1) {
            swapButton_ = Keep(std::make_unique<ButtonWnd>(600, 448, 165, 28,
                                   ButtonLook{.skinName = "BlueButtonLarge", .label = "Swap Weapons", .fontSize = 14}),
                               kSwapId);
            swapButton_->SetTooltip(
                "Switch the places of your two weapons in the module list to help match keyboard commands.", 0);
        }
    }
    captain_ = Keep(ShipStatusWndText(115, 179, 441, 30, "vt100", 20, kShipStatusWndInfoColor), 0);
    information_ = Keep(ShipStatusWndText(115, 209, 640, 360, "vt100", 16, kShipStatusWndInfoColor), 0);
    picture_ = Keep(std::make_unique<HullPictureWnd>(), 0);
    picture_->Hide();
    // The icons start hidden at the picture's corner; PlaceModuleIcons moves and shows the ones a
    // module needs.
    for (size_t slot = 0; slot < icons_.size(); ++slot) {
        icons_[slot] = Keep(std::make_unique<StretchWnd>(kPictureX, kPictureY, kIconSize, kIconSize, "ShipMods", nullptr), 0);
        icons_[slot]->Hide();
    }
    // No pointer is kept, as OnCommand knows this button by its id alone.
    Keep(std::make_unique<ButtonWnd>(645, 84, 56, 36, ButtonLook{.skinName = "BlueButtonSmall", .label = "char profile", .fontSize = 12}),
         kProfileId);
}

// closed_ runs from the destructor, so it must not use the screen as a live window.
ShipStatusWnd::~ShipStatusWnd()
{
    if (closed_)
        closed_();
}

void ShipStatusWnd::OnAttached()
{
    RequestShipInfo();
    InterfaceScreen::OnAttached();
    // release() gives each child to the window, in the order they were made. The list then holds
    // only null pointers and is cleared.
    for (std::unique_ptr<Wnd>& child : waiting_)
        AttachChild(child.release(), kNextChildSlot, nullptr, false);
    waiting_.clear();
    // The edit box and its frame stay out of sight until StartRenaming shows them in place of the
    // plain name.
    if (nameFrame_)
        nameFrame_->Hide();
    if (nameEdit_) {
        nameEdit_->Hide();
        nameEdit_->editable = false;
    }
    if (paintButton_ && setup_.blitzkrieg)
        paintButton_->Hide();
    // Taken before the first Refresh, because a server answer sets only the three colour parts;
    // style, finish and strength start from the record.
    if (setup_.ownShip)
        paint_ = setup_.ownShip->GetPaintJob();
    Refresh();
}

bool ShipStatusWnd::RequestShipInfo()
{
    // Without a connection nothing is asked, and what the screen shows stays.
    if (!TradeRequests::SendShipStatusRequest(setup_.requests, static_cast<uint32_t>(shownId_)))
        return false;
    // Cleared only once a request has gone out. Until the answer comes, Refresh reads the own
    // record if there is one and leaves the hull picture as it is.
    serverData_ = false;
    return true;
}

void ShipStatusWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    untilRequest_ -= seconds;
    if (untilRequest_ < 0.0) {
        // Set afresh rather than added to, so one long frame leads to a single request and not to
        // a burst of them.
        untilRequest_ = kRequestSeconds;
        RequestShipInfo();
    }
}

// Takes over a server answer and redraws. It returns false and changes nothing for an answer that
// does not belong on the screen. With character 7 shown, an answer for 9 is refused unless `open`
// is set. During a rename every answer is refused, as it would overwrite the name being typed.
bool ShipStatusWnd::ReadShipInfo(int32_t characterId, const ShipStatusInfo& info, bool open)
{
    if ((shownId_ > 0 && characterId != shownId_ && !open) || editing_)
        return false;
    // The own record belongs to the player's ship only, so it must not feed the figures of another
    // character.
    if (characterId != shownId_)
        setup_.ownShip = nullptr;
    shownId_ = characterId;
    if (paintButton_)
        paintButton_->SetHidden(!IsOwnShip() || setup_.blitzkrieg, true);
    shipName_ = info.text1;
    captainName_ = info.text2;
    hullType_ = info.hullType;
    figures_.shields = static_cast<int32_t>(info.value1);
    figures_.maxShields = static_cast<int32_t>(info.value2);
    figures_.primaryWeapon = NameOf(info.items[0], info.grades[0], "--");
    figures_.specialWeapon = NameOf(info.items[1], info.grades[1], "--");
    figures_.auxiliaryWeapon = NameOf(info.items[2], info.grades[2], "--");
    const auto& v = info.values;
    figures_.cargoInUse = int32_t(v[0]);
    figures_.cargoHolds = int32_t(v[1]);
    figures_.maxSpeed = int32_t(v[2]);
    figures_.turnSpeed = int32_t(v[3]);
    figures_.thrustPower = int32_t(v[4]);
    figures_.energyRegen = int32_t(v[5]);
    // v[6] carries the bits of a float. A cast would convert the number instead: the bits of 1.5
    // would become 1069547520.
    std::memcpy(&figures_.warpFuelEfficiency, &v[6], sizeof(float));
    figures_.moduleCount = int32_t(v[7]);
    figures_.maxModules = int32_t(v[8]);
    figures_.modelValue = int32_t(v[9]);
    figures_.shieldsValue = int32_t(v[10]);
    figures_.cargoValue = int32_t(v[11]);
    figures_.modules.clear();
    for (const auto& [kind, variant] : info.pairs)
        figures_.modules.emplace_back(static_cast<int32_t>(kind), variant);
    figures_.scanner = NameOf(info.itemW, info.gradeW, "None");
    shownObjectId_ = info.value3;
    // While the picker is open, paint_ holds the player's preview, which the server's stored
    // colour must not replace.
    if (!IsPainting())
        paint_.SetColor(info.paint[0], info.paint[1], info.paint[2]);
    // Set before Refresh, which would otherwise copy the own record over these figures and skip
    // loading the picture.
    serverData_ = true;
    Refresh();
    return true;
}

// Needs setup_.ownShip to be set. Weapon names, scanner and trade-in parts are not copied, so they
// keep their last values.
void ShipStatusWnd::CopyFromOwnRecord()
{
    const ClientShip& ship = *setup_.ownShip;
    shipName_ = ship.GetName();
    captainName_ = ship.GetCaptainName();
    hullType_ = ship.GetModel();
    figures_.shields = Brisk::SaturatingInt(ship.GetShields());
    figures_.maxShields = ship.GetMaxShields();
    figures_.cargoHolds = ship.GetMaxCargoHolds();
    // The cargo in use is derived: 40 holds with 15 free give 25.
    figures_.cargoInUse = ship.GetMaxCargoHolds() - ship.GetFreeCargoSpace();
    figures_.maxSpeed = Brisk::SaturatingInt(ship.GetMaxSpeed());
    figures_.turnSpeed = Brisk::SaturatingInt(ship.GetTurnSpeed());
    figures_.thrustPower = Brisk::SaturatingInt(ship.GetThrustPower(false));
    figures_.energyRegen = Brisk::SaturatingInt(ship.GetEnergyRegen());
    figures_.warpFuelEfficiency = ship.GetWarpFuelEfficiency();
    figures_.moduleCount = static_cast<int32_t>(ship.GetModules().size());
    figures_.maxModules = ship.GetMaxModules();
    figures_.modules.clear();
    for (const ClientShip::Equipment& module : ship.GetModules())
        figures_.modules.emplace_back(module.code, module.grade);
}

// Redraws everything from the stored fields, so a caller changes the fields first and then calls
// this.
bool ShipStatusWnd::Refresh()
{
    if (!serverData_ && setup_.ownShip)
        CopyFromOwnRecord();
    // The picture is loaded only from server data and a hull in range, and only when the hull
    // changed or a new paint job asked for it, so a repeated answer does not read the file again.
    if (serverData_ && hullType_ >= 0 && hullType_ < ShipStatusText::kHulls && (hullType_ != loadedHull_ || reloadPicture_))
        LoadHullPreview();
    name_->SetText(shipName_, false);
    // Left alone during a rename, so the typed text is not replaced.
    if (nameEdit_ && !editing_)
        nameEdit_->SetEditText(shipName_, false, false, false);
    captain_->SetText("Captain: " + captainName_, false);
    GShipType model;
    model.FillHull(hullType_);
    // A hull without a name keeps the model name shown before.
    if (!model.GetName().empty())
        figures_.modelName = model.GetName();
    information_->Clear(false);
    // Judged by the player's own record, not by the hull shown, so it is false for other ships.
    const bool relic = setup_.ownShip && setup_.ownShip->GetModel() == ShipStatusText::kRelicHull;
    for (const std::string& line : ShipStatusText::InfoLines(
             figures_, ShipStatusText::LineOptions{.ownShip = IsOwnShip(), .relicHull = relic, .stockShips = setup_.stockShips}))
        information_->AddText(line, 0, false, false, kShipStatusWndMostLines, true, true);
    information_->RenderText();
    Invalidate();
    return true;
}

void ShipStatusWnd::LoadHullPreview()
{
    // Both marks are set before loading, so a picture that cannot be read is not tried again at
    // each Refresh, only after a new hull or paint job.
    loadedHull_ = hullType_;
    reloadPicture_ = false;
    // Valid because the constructor makes picture_ as a HullPictureWnd.
    auto* picture = static_cast<HullPictureWnd*>(picture_);
    if (!picture->Show(ShipStatusText::HullImage(hullType_)))
        return;
    const int32_t mode = FindPaintFinish(paint_.Finish()) ? PaintFinishDrawMode(paint_.Finish()) : kDefaultFinishMode;
    picture_->SetSpriteTint(paint_.Red(), paint_.Green(), paint_.Blue(), mode);
    picture_->GetStretchSprite().SetTint(paint_.Red(), paint_.Green(), paint_.Blue(), paint_.Fourth());
    picture_->RebuildSprite();
    PlaceModuleIcons();
}

// Gives the first modules one icon slot each, in list order. Slots without a module are hidden,
// and modules beyond the last slot get no icon.
void ShipStatusWnd::PlaceModuleIcons()
{
    const bool painted = paint_.IsSet();
    const std::array<uint8_t, 3> tint = painted ? std::array<uint8_t, 3>{paint_.Red(), paint_.Green(), paint_.Blue()}
                                                : ShipStatusText::DefaultIconTint(hullType_);
    for (size_t slot = 0; slot < icons_.size(); ++slot) {
        StretchWnd* icon = icons_[slot];
        int32_t x = 0, y = 0;
        if (slot >= figures_.modules.size() || !ShipStatusText::IconSlotPoint(hullType_, int32_t(slot), x, y)) {
            icon->Hide();
            continue;
        }
        const auto& [kind, variant] = figures_.modules[slot];
        // Slot points are centres, so half an icon is taken off. Hull 0, slot 0 is (88, 74); with
        // the picture at (556, 152) the icon goes to (628, 210).
        icon->MoveTo(picture_->GetX() + x - kIconSize / 2, picture_->GetY() + y - kIconSize / 2, false, true);
        icon->SetFrame(ShipStatusText::ShipModIconFrame(kind, int32_t(slot), variant));
        icon->SetSpriteTint(tint[0], tint[1], tint[2], 0);
        icon->Show();
    }
}

// A paint job from outside is ignored while the picker is open, so it cannot undo the preview.
void ShipStatusWnd::ShowPaintJob(const Common::Ship::PaintJob& paint)
{
    if (!IsPainting())
        ApplyPaintJob(paint);
}

// Shared by ShowPaintJob and the picker's preview. The paintShip callback is told of each call for
// the own ship, but the screen redraws only on a real change.
void ShipStatusWnd::ApplyPaintJob(const Common::Ship::PaintJob& paint)
{
    // Compared before paint_ is overwritten, or no difference would be found.
    const bool changed = paint.Red() != paint_.Red() || paint.Green() != paint_.Green() || paint.Blue() != paint_.Blue()
                         || paint.Fourth() != paint_.Fourth() || paint.Style() != paint_.Style() || paint.Finish() != paint_.Finish();
    paint_ = paint;
    if (IsOwnShip() && setup_.paintShip)
        setup_.paintShip(paint);
    if (changed) {
        // The hull is still the same, so without this mark Refresh would skip the picture. The
        // mark stays set until server data allows the load.
        reloadPicture_ = true;
        Refresh();
    }
}

// A picker that still exists but is hidden does not count as painting.
bool ShipStatusWnd::IsPainting() const
{
    return picker_ && !picker_->IsHidden();
}

void ShipStatusWnd::OpenPaintPicker()
{
    // One picker at a time: even a hidden one blocks a second until OnChildClosed clears the
    // pointer.
    if (picker_ || !setup_.ownShip)
        return;
    const Common::Ship::PaintJob& own = setup_.ownShip->GetPaintJob();
    auto picker = std::make_unique<ShipPaintWnd>(ColorPickerWnd::kBothPlanes,
                                                 ShipPaintWndSetup{.ownerX = GetX(),
                                                                   .ownerY = GetY(),
                                                                   .hullType = hullType_,
                                                                   .styleIndex = own.Style(),
                                                                   .finishIndex = own.Finish(),
                                                                   .client = setup_.colorClient,
                                                                   .previewChanged = [this](const Common::Ship::PaintJob& paint) {
                                                                       // Each preview goes straight to the screen, past
                                                                       // ShowPaintJob, which would refuse it while the
                                                                       // picker is open.
                                                                       ApplyPaintJob(paint);
                                                                   }});
    picker_ = picker.get();
    AttachChild(picker.release(), kNextChildSlot, nullptr, false);
    if (paint_.IsSet()) {
        // The colour is the one on screen, while the strength comes from the own record.
        picker_->SetRGBA(paint_.Red(), paint_.Green(), paint_.Blue(), own.Fourth());
    } else {
        // An unpainted ship starts from a random colour. Each part is 64 plus 0 to 127 plus 0 to
        // 31, so it lies between 64 and 222 and is never very dark.
        const auto light = [] { return (std::rand() & 127) + (std::rand() & 31) + 64; };
        picker_->SetRGBA(light(), light(), light(), 255);
    }
    picker_->Refresh();
}

void ShipStatusWnd::StartRenaming()
{
    if (!nameEdit_ || editing_)
        return;
    editing_ = true;
    name_->Hide();
    nameFrame_->Show();
    nameEdit_->Show();
    nameEdit_->editable = true;
    // Focus comes last, once the box is visible and editable.
    nameEdit_->SetFocus();
}

// Ends a rename if one is running, then sends the name for the own ship even when none was, which
// is what Close relies on.
void ShipStatusWnd::CommitName()
{
    if (!nameEdit_)
        return;
    if (editing_) {
        // Cleared first, so a focus change caused by the steps below cannot commit a second time.
        editing_ = false;
        shipName_ = nameEdit_->GetEditText();
        name_->SetText(shipName_, false);
        name_->Show();
        nameEdit_->Hide();
        nameEdit_->editable = false;
        nameFrame_->Hide();
    }
    // The call is given no name; OnTextChanged has already written each edit to the own record.
    if (IsOwnShip())
        TradeRequests::SendShipName(setup_.requests, false);
}

bool ShipStatusWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // nameEdit_ exists only for the own ship, so a click on another ship's name does nothing here.
    if (!IsHidden() && nameEdit_ && !editing_ && name_->HitTest(x, y))
        StartRenaming();
    return InterfaceScreen::OnLButtonUp(x, y);
}

bool ShipStatusWnd::OnTextChanged(int32_t sender)
{
    if (sender == kNameEditId && setup_.ownShip)
        setup_.ownShip->SetName(nameEdit_->GetEditText());
    return true;
}

bool ShipStatusWnd::OnChildFocusChanged(Brisk::DrawListElement* focus)
{
    if (focus && focus == nameEdit_ && editing_)
        CommitName();
    return InterfaceScreen::OnChildFocusChanged(focus);
}

bool ShipStatusWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kProfileId:
        if (setup_.openProfile)
            setup_.openProfile(shownId_);
        else
            Brisk::LogNotHandled("ShipStatusWnd", "openProfile");
        return true;
    case kPaintId: {
        if (!IsOwnShip())
            return true;
        // Asked at each click, as the allowance may change while the screen is open; without the
        // callback a default allowance decides.
        const ShipColorAllowance allowance = setup_.colorAllowance ? setup_.colorAllowance() : ShipColorAllowance {};
        if (allowance.MayChoose()) {
            OpenPaintPicker();
            return true;
        }
        // A player who may not choose a colour is told the price in chat and then taken to the
        // store.
        if (setup_.addChatLine)
            setup_.addChatLine("~{yellow}~You need ~{green}~" + std::to_string(kPaintTokens)
                               + "~{yellow}~ admiral tokens to buy a custom ship color.");
        if (setup_.openStore)
            setup_.openStore();
        else
            Brisk::LogNotHandled("ShipStatusWnd", "openStore");
        return true;
    }
    case kSwapId:
        // The same request as for a rename; the true flag asks for the weapon swap.
        TradeRequests::SendShipName(setup_.requests, true);
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

void ShipStatusWnd::OnChildClosed(Wnd* child)
{
    // Forgotten before the base handles the closing, so no dead pointer is left and the picker can
    // be opened again.
    if (child == picker_)
        picker_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

bool ShipStatusWnd::CloseTopLayer()
{
    if (!IsPainting())
        return false;
    // Goes through the picker's own close button, so it ends just as it does with a click. The
    // true result tells the caller that a layer was there to close.
    picker_->OnCommand(ColorPickerWnd::kCloseButtonId);
    return true;
}

void ShipStatusWnd::Close()
{
    // The name is sent before the base closes the screen, and the test keeps a second Close from
    // sending it again.
    if (!IsClosed())
        CommitName();
    InterfaceScreen::Close();
}
