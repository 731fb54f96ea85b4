#pragma once

#include "game/records/PaintJob.h"
#include "screens/player/ShipColorAllowance.h"
#include "screens/player/ShipStatusText.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
}
class ButtonWnd;
class ClientShip;
class ColorPickerClient;
class RequestChannel;
class RichTextSprite;
class ShipPaintWnd;
class StretchWnd;
struct ShipStatusInfo;

// What the ship status screen is opened with and where its buttons lead.
struct ShipStatusWndSetup {
    // Where its requests go (nothing goes out without a game connection).
    RequestChannel& requests;
    // The character whose ship it shows; 0 or less: the player's own.
    int32_t characterId = -1;
    int32_t ownCharacterId = -1;
    // The player's ship record, read while the screen shows the own ship and the
    // server has not answered yet; renaming writes its name.
    ClientShip* ownShip = nullptr;
    bool blitzkrieg = false;
    bool stockShips = false;
    // What the player holds towards a colour, read at each press of "Change color"
    // (none given: nothing, so the press leads to the store).
    std::function<ShipColorAllowance()> colorAllowance;
    // The token store, where a press without enough for a colour leads.
    std::function<void()> openStore;
    std::function<void(int32_t characterId)> openProfile;
    std::function<bool(const std::string& text)> addChatLine;
    // The paint the preview shows is handed to the player's ship in the game world.
    std::function<void(const Common::Ship::PaintJob& paint)> paintShip;
    // What the paint picker asks of the client object (none: a change is never free).
    ColorPickerClient* colorClient = nullptr;
};

// "Ship Status": one ship's name, captain, model, shields, weapons, holds, speeds,
// modules and scanner, with its hull picture in its paint and an icon over the hull for
// each module; the own ship adds its trade-in value, renaming, the paint picker and the
// weapon swap. The screen asks the server for the ship every 0.8 seconds and shows the
// answers (its own record until the first one).
//
// An answer for another character is ignored unless the server asks to open it, and
// so is every answer while the name is being edited; the modules shown are at most
// eight. A hull outside 0-15 or a picture that cannot be read shows no picture.
// Without a game connection no request goes out and the screen keeps what it shows.
class ShipStatusWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Ship Status";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\status.def";
    static constexpr int32_t kHistoryKind = NumberOf(ScreenKind::ShipStatus);
    static constexpr double kRequestSeconds = 0.8;
    static constexpr int32_t kNameLimit = 24;
    static constexpr int32_t kNoHull = 16;
    static constexpr int32_t kPaintTokens = 4700;

    enum ChildId : int32_t {
        kNameId = 1,
        kNameEditId,
        kPaintId,
        kSwapId,
        kProfileId,
    };

    explicit ShipStatusWnd(ShipStatusWndSetup setup);
    ~ShipStatusWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick: it asks for the ship on tick time.
    double NextTickDueIn() const override { return 0.0; }
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnCommand(int32_t sender) override;
    bool OnTextChanged(int32_t sender) override;
    bool OnChildFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    // Esc with the paint picker open closes the picker, as its close button does.
    bool CloseTopLayer() override;
    bool Refresh() override;

    // --- ship
    // Runs once as the screen goes: its owner forgets it there.
    void SetClosedCallback(std::function<void()> callback) { closed_ = std::move(callback); }
    // The server's figures of a character's ship; false when the screen ignores them.
    bool ReadShipInfo(int32_t characterId, const ShipStatusInfo& info, bool open);
    bool RequestShipInfo();
    // The paint the preview shows; the open paint picker's own choice wins.
    void ShowPaintJob(const Common::Ship::PaintJob& paint);
    void ApplyPaintJob(const Common::Ship::PaintJob& paint);
    bool IsPainting() const;
    void OpenPaintPicker();

    bool IsOwnShip() const { return shownId_ == setup_.ownCharacterId; }
    int32_t GetShownId() const { return shownId_; }
    // The game-world object of the shown ship as the server last named it; 0 before.
    uint32_t GetShownObjectId() const { return shownObjectId_; }
    int32_t GetHullType() const { return hullType_; }
    const ShipStatusText::ShipFigures& Figures() const { return figures_; }
    const Common::Ship::PaintJob& GetPaint() const { return paint_; }
    RichTextSprite* GetNameText() const { return name_; }
    RichTextSprite* GetCaptain() const { return captain_; }
    RichTextSprite* GetInformation() const { return information_; }
    StretchWnd* GetHullPicture() const { return picture_; }
    StretchWnd* GetIcon(int32_t slot) const { return icons_[size_t(slot)]; }
    ButtonWnd* GetPaintButton() const { return paintButton_; }
    ButtonWnd* GetSwapButton() const { return swapButton_; }
    ShipPaintWnd* GetPaintPicker() const { return picker_; }

private:
    template <typename Child> Child* Keep(std::unique_ptr<Child> child, int32_t id);
    void CopyFromOwnRecord();
    void LoadHullPreview();
    void PlaceModuleIcons();
    void StartRenaming();
    void CommitName();

    ShipStatusWndSetup setup_;
    std::vector<std::unique_ptr<Wnd>> waiting_;
    int32_t shownId_;
    uint32_t shownObjectId_ = 0;
    std::string shipName_;
    std::string captainName_;
    int32_t hullType_ = kNoHull;
    int32_t loadedHull_ = kNoHull;
    ShipStatusText::ShipFigures figures_;
    Common::Ship::PaintJob paint_;
    bool serverData_ = true;
    bool editing_ = false;
    bool reloadPicture_ = false;
    double untilRequest_ = kRequestSeconds;

    RichTextSprite* name_ = nullptr;
    StretchWnd* nameFrame_ = nullptr;
    class RichTextEdit* nameEdit_ = nullptr;
    RichTextSprite* captain_ = nullptr;
    RichTextSprite* information_ = nullptr;
    StretchWnd* picture_ = nullptr;
    std::unique_ptr<Brisk::Bitmap> hullBitmap_;
    std::array<StretchWnd*, ShipStatusText::kIconSlots> icons_{};
    ButtonWnd* paintButton_ = nullptr;
    ButtonWnd* swapButton_ = nullptr;
    ShipPaintWnd* picker_ = nullptr;
    std::function<void()> closed_;
};
