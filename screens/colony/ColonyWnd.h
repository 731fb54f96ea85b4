#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/LiveRef.h"
#include "hud/panels/ColonyFastButtons.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "screens/colony/ColonySurfaceRules.h"
#include "ui/ScreenKind.h"
#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brisk {
class Bitmap;
class Sprite;
}
class ButtonWnd;
class ClientColony;
class ColonyImageCache;
class ScreenSession;
class RichTextSprite;
class SellBldgWnd;

// The colony's surface in place of the view while the player is landed at a colony:
// the planet type's base picture with one picture per building group over it, lit by
// the star, the colony's title, the quick-action column and two exits in the
// bottom-right corner (to space, to the planet). Pointing at a building names it in
// the status bar; clicking opens its screen through the screen host, whose opener
// calls back the Open* operation here; the building screens are this screen's
// children and are forgotten when they close. A new colony record reaches it (and
// through it its building screens) from the shell's colony answers.
//
// A layer file that does not load is replaced by a small near-black patch, reported
// as a missing asset and, on the next tick, as one chat notice; the screen keeps
// working. Without a colony record only the base shows and nothing is named or
// opened; a hostile colony shows its picture but names and opens nothing and hides
// the quick actions; the exits always work. A planet type past the table has no files.
class ColonyWnd : public Wnd {
public:
    // The exit hot spots' indexes, beside the layers 0 to 9.
    static constexpr int kPlanetSpot = 11;
    static constexpr int kSpaceSpot = 12;
    static constexpr int32_t kMissingPictureMessage = 573;
    static constexpr int32_t kBuildingLayer = 57200;
    static constexpr int32_t kGenericBuildingLayer = 57195;
    // The client event that tells a building screen its colony record is gone.
    static constexpr int32_t kColonyGoneEvent = 1;

    enum class Building { Biodome, Refinery, WeaponFactory, AtomSmasher, SolarCannon, Radio, Generic };
    static constexpr size_t kBuildingCount = 7;
    // The screen kind a building's screen opens as.
    static ScreenKind KindOf(Building building);

    // What the screen asks of the session: each is optional, and without it that
    // part stays silent (logged as not handled).
    struct Hooks {
        // A building's name in the status bar (empty clears it).
        std::function<void(const std::string&)> showStatus;
        // A message-catalogue line in the chat.
        std::function<void(int32_t message)> addCatalogLine;
        // A picture file that is missing, for the download queue.
        std::function<void(const std::string& name)> noteMissingAsset;
        // The text of an encyclopedia page, which the plain building screen shows.
        std::function<std::string(int32_t page)> pageText;
        // The quick actions' view of the ship (the amounts carried, the Enter Mode
        // key); an amount not given counts as 0. The screen adds its own parts: the
        // leave, the last export and the pollution dialog's bank choice.
        ColonyFastButtonsSetup fastButtons;
        // The player's records (the honorific of a sale's offer, the galaxy's kind) and
        // the screen host a building screen opens through. Without the records the
        // player is "sir" in an ordinary galaxy; without the host a building is logged
        // as not handled.
        WorldClient* world = nullptr;
        WindowCommands* windows = nullptr;
        // The star's light on the colony's planet (distance, star size, star type); empty,
        // or no answer (between sessions): full light of the default colour.
        std::function<std::optional<float>(float distance, float starSize, int starType)> sunlight;
        // The star system the session shows (-1: none), which the exit to space leaves into;
        // empty: none.
        std::function<int32_t()> shownSystemId;
        // The colony pictures' cache; none: every layer is the missing-picture patch.
        ColonyImageCache* images = nullptr;
        // The screen frame's session: the HUD redrawn over the surface, and told that no
        // screen is open when the building screens close for a sale. None: nothing is told.
        ScreenSession* screenSession = nullptr;
    };

    ColonyWnd(ClientColony* colony, int32_t x, int32_t y, int32_t width, int32_t height, Hooks hooks);
    ~ColonyWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick: it tells of a missing picture.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;

    // A colony record changed: the surface redraws, the biodome rebuilds its lists from
    // the record, the refinery, the weapons factory and the atom smasher take the
    // record's update, and the other building screens redraw.
    void RefreshWithBuildings();

    // The record goes away: the screen keeps only its base picture.
    void ForgetColony();
    ClientColony* GetColony() const { return colony_.Get(); }

    // The picture.
    bool HitsHotspot(int32_t x, int32_t y, int index) const;
    // The whole picture, scaled into any bitmap (for lists of colonies).
    void RenderInto(Brisk::Bitmap& target) const;
    void RenderLayerInto(Brisk::Bitmap& target, int layer) const;
    const Brisk::Bitmap* GetLayer(int layer) const;
    bool IsPictureMissing() const { return missingPicture_; }
    const Brisk::Rect& GetExitSpot(int index) const { return index == kSpaceSpot ? spaceSpot_ : planetSpot_; }

    // What a point names and what a click there does.
    std::string HoverName(int32_t x, int32_t y) const;
    bool HandleClick(int32_t x, int32_t y);
    // The leave request: to the planet's surface, or to space.
    void LeaveColony(bool toPlanet);
    // The sale confirmation of a building over the picture.
    void ConfirmSellBuilding(int kind);
    // A sale asked from a building screen over this one: every building screen closes
    // first (the session then learns no screen is open) and the confirmation follows.
    void ConfirmSaleFromBuilding(int kind);
    SellBldgWnd* GetSellDialog() const { return sellDialog_; }

    // Asks the screen host for a building screen (`kind` names the generic one's
    // building); its opener calls the matching Open* below, so a refusal opens nothing.
    bool RequestBuildingScreen(Building building, int kind, bool push);
    // The host's openers: make the screen with what its opener hands it, place it over
    // this one and answer it; null when the colony lacks what the screen needs.
    Wnd* OpenBiodome(const ColonyScreenSetup& setup);
    Wnd* OpenRefinery(const ColonyScreenSetup& setup);
    Wnd* OpenWeaponFactory(const ColonyScreenSetup& setup);
    Wnd* OpenAtomSmasher(const ColonyScreenSetup& setup);
    Wnd* OpenSolarCannon(const ColonyScreenSetup& setup);
    Wnd* OpenRadio(const ColonyScreenSetup& setup);
    Wnd* OpenGenericBuilding(const ColonyScreenSetup& setup, int kind);
    // Places a building screen made elsewhere (the other buildings' screens) in its
    // slot at z, closing the one it replaces.
    Wnd* PlaceBuildingScreen(Building building, Wnd* screen, int32_t z);
    Wnd* GetBuildingScreen(Building building) const { return screens_[static_cast<size_t>(building)]; }
    // Closes every building screen and the sale dialog; true when a building screen was open.
    bool CloseBuildingScreens();

    // A message-catalogue line in the chat, for the building screens over this one.
    void ShowCatalogLine(int32_t message);

    std::string GetTitleText() const;
    void UpdateTitle();
    void UpdateFastButtons();
    RichTextSprite* GetTitle() const { return title_; }
    ColonyFastButtons* GetFastButtons() const { return fastButtons_; }

    // The flags the quick actions share with the exits: weapons were taken out of
    // the factory on this visit, and the grab-and-exit actions then leave to space.
    static void SetWeaponsTaken(bool taken);
    static bool WeaponsTaken();
    static bool LeaveToSpace();

private:
    void ComposePicture();
    ColonySurfaceRules::Relation Relation() const;
    ColonySurfaceRules::LayerHit HitAt(int32_t x, int32_t y) const;
    void DrawLayer(int layer);

    Brisk::LiveRef<ClientColony> colony_;
    Hooks hooks_;
    int planetType_ = 0;
    std::unique_ptr<Brisk::Sprite> picture_;
    std::array<Brisk::Bitmap*, 10> layers_ {};
    Brisk::Rect clip_ {};
    Brisk::Rect planetSpot_ {};
    Brisk::Rect spaceSpot_ {};
    bool missingPicture_ = false;
    // The chat notice of a missing picture, given once on the next tick.
    bool noticePending_ = false;
    bool closing_ = false;
    std::unique_ptr<ButtonWnd> ownExit_;
    std::unique_ptr<RichTextSprite> ownTitle_;
    ButtonWnd* exit_ = nullptr;
    RichTextSprite* title_ = nullptr;
    ColonyFastButtons* fastButtons_ = nullptr;
    std::array<Wnd*, kBuildingCount> screens_ {};
    SellBldgWnd* sellDialog_ = nullptr;
};
