#include "screens/colony/ColonyWnd.h"

#include "client/dialogs/SellBldgWnd.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "game/colony/ClientColony.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/ColonyImageCache.h"
#include "screens/colony/ColonyPicture.h"
#include "screens/colony/GenericBuildingWnd.h"
#include "screens/colony/RadioWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/SolarCannonWnd.h"
#include "screens/colony/WeaponFactoryBuySell.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "screens/holdings/HoldingsPictureWnd.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/ScreenPixels.h"
#include "tests/ui/RecordingScreenSession.h"
#include "ui/CurrentScreenSession.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace FileColonyWndTest {
namespace {

using namespace PortTest;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSystem = 7;

uint32_t Bits(std::initializer_list<int> kinds)
{
    uint32_t bits = 0;
    for (int kind : kinds)
        bits |= 1u << kind;
    return bits;
}

// The colony request's settings block of a colony, field by field.
Bytes Settings(const ColonyData& d)
{
    Bytes bytes = Join({U32(uint32_t(d.constructionShare)), U32(uint32_t(d.researchShare)), U32(uint32_t(d.militaryShare)),
                        U32(uint32_t(d.harvestShare)), U32(uint32_t(d.government)), U32(uint32_t(d.taxRate)),
                        U32(uint32_t(d.currentBuild)), B({d.hasCustomName ? 1 : 0}), Str(d.customName), U32(uint32_t(d.solarShots)),
                        U32(uint32_t(d.solarFrequency)), U32(d.environment ? 1u : 0u)});
    for (int32_t setting : d.harvestSettings) {
        const Bytes field = U32(uint32_t(setting));
        bytes.insert(bytes.end(), field.begin(), field.end());
    }
    return bytes;
}

// The colony screen of an Earthlike colony over the sample pictures, in a real window
// under SDL's dummy driver; the player owns it. Building screens open through a
// recording dispatcher that calls the screen's opener as the client's does.
class ColonyWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    ColonyWndTest() : SampleFilesWindowFixture(kWidth, kHeight)
    {
        for (int layer = 0; layer < ColonyPicture::kLayerCount; ++layer)
            CopySampleFile(ColonyPicture::LayerFileName(0, layer));
        CopySampleFile("data/interface/Defs/GenericBuilding.def");
        CopySampleFile("data/interface/Defs/biodome.def");
        for (const char* name : {"atomsmasher.def", "refinery.def", "weapon.def"})
            CopySampleFile(std::string("data/interface/Defs/") + name);
        ColonyData& d = colony_.MutableData();
        d.planetTypeFallback = 0;
        d.ownerId = standing_.character;
        d.corporationId = 0;
        d.population = 3000;
        session_.shown = kSystem;
        commands_.onOpen = [this](const ScreenHistoryEntry& entry) {
            if (!screen_)
                return;
            if (entry.kind == NumberOf(ScreenKind::Biodome))
                opened_ = screen_->OpenBiodome(BuildingSetup());
            else if (entry.kind == NumberOf(ScreenKind::Radio))
                opened_ = screen_->OpenRadio(BuildingSetup());
            else if (entry.kind == NumberOf(ScreenKind::SolarCannon))
                opened_ = screen_->OpenSolarCannon(BuildingSetup());
            else if (entry.kind == NumberOf(ScreenKind::GenericBuilding))
                opened_ = screen_->OpenGenericBuilding(BuildingSetup(), entry.argument);
            else if (entry.kind == NumberOf(ScreenKind::Refinery))
                opened_ = screen_->OpenRefinery(BuildingSetup());
            else if (entry.kind == NumberOf(ScreenKind::WeaponFactory))
                opened_ = screen_->OpenWeaponFactory(BuildingSetup());
            else if (entry.kind == NumberOf(ScreenKind::AtomSmasher))
                opened_ = screen_->OpenAtomSmasher(BuildingSetup());
        };
    }

    ColonyWnd* Open(uint32_t buildings, ColonyWnd::Hooks hooks = {})
    {
        colony_.MutableData().buildings = buildings;
        if (!hooks.showStatus)
            hooks.showStatus = [this](const std::string& text) { status_.push_back(text); };
        // What the client hands the surface: the player's records, the screen host, the
        // session's light and shown system, and the colony pictures.
        hooks.world = &world_;
        hooks.windows = &commands_;
        hooks.sunlight = [this](float distance, float starSize, int starType) -> std::optional<float> {
            return sunlight_.SolarIntensity(distance, starSize, starType);
        };
        hooks.shownSystemId = [this] { return session_.ShownStarSystemId(); };
        hooks.images = &images_;
        screen_ = new ColonyWnd(&colony_, 0, 0, kWidth, kHeight, std::move(hooks));
        manager_.List().Add(screen_, false);
        screen_->OnAttached();
        channel_.frames.clear();
        return screen_;
    }

    // The middle of a layer's picture, where the sample draws its opaque shape.
    std::pair<int, int> Centre(int layer) const
    {
        const ColonyPicture::Corner at = ColonyPicture::LayerPosition(0, layer);
        const Brisk::Bitmap* bitmap = screen_->GetLayer(layer);
        return {at.x + bitmap->Width() / 2, at.y + bitmap->Height() / 2};
    }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaInset", 1, 16, 16},
                                  {"BluePlasmaListItem2", 2, 32, 30},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {"BlueCheckBoxSmall", 4, 20, 20},
                                  {"ExitTriangle2", 4, 128, 128},
                                  {"CashIconSmall", 1, 24, 24}}};
    ColonyImageCache images_ {kWidth, kHeight};
    WorldTest::RecordingPlace session_;
    WorldTest::FixedSunlight sunlight_;
    Brisk::ScopedService<ShownPlace> installedSession_ {session_};
    Brisk::ScopedService<SunlightLevels> installedSunlight_ {sunlight_};
    WorldTest::FixedStanding standing_;
    Brisk::ScopedService<PlayerStanding> installedStanding_ {standing_};
    ProtocolTest::RecordingChannel channel_;
    UiTest::RecordingWindowCommands commands_;
    ScreenTest::RecordingChatLine chat_;
    GameTest::RecordingClient world_;
    // What the client's building-screen openers hand the screens they open.
    ColonyScreenSetup BuildingSetup() { return {.requests = channel_, .chat = chat_, .world = world_, .windows = commands_, .ships = ships_, .sprites = &skins_.Registry()}; }
    std::vector<std::string> shipLog_;
    ProtocolTest::RecordingShipClient ships_ {shipLog_};
    ClientColony colony_;
    ColonyWnd* screen_ = nullptr;
    Wnd* opened_ = nullptr;
    std::vector<std::string> status_;
};

}  // namespace

TEST_F(ColonyWndTest, ThePictureIsComposedFromTheSampleFilesAndHitTestedByItsPixels)
{
    ColonyWnd* screen = Open(Bits({0, 3, 6, 9}));
    EXPECT_FALSE(screen->IsPictureMissing());
    EXPECT_EQ(images_.Size(), 10u);
    ASSERT_NE(screen->GetLayer(0), nullptr);
    EXPECT_EQ(screen->GetLayer(0)->Width(), kWidth);
    const auto [x, y] = Centre(8);
    EXPECT_TRUE(screen->HitsHotspot(x, y, 8));
    // The picture's corner is the key colour: no hit there.
    const ColonyPicture::Corner radio = ColonyPicture::LayerPosition(0, 8);
    EXPECT_FALSE(screen->HitsHotspot(radio.x, radio.y, 8));
    EXPECT_TRUE(screen->HitsHotspot(kWidth - 10, kHeight - 70, ColonyWnd::kSpaceSpot));
    EXPECT_TRUE(screen->HitsHotspot(kWidth - 10, kHeight - 20, ColonyWnd::kPlanetSpot));
    EXPECT_FALSE(screen->HitsHotspot(kWidth - 10, kHeight - 62, ColonyWnd::kPlanetSpot));
    EXPECT_EQ(screen->GetTitleText(), "colony");

    // The whole picture for a colony list, looked at in test-output/.
    Brisk::Bitmap picture;
    ASSERT_TRUE(picture.CreateSurface(kWidth, kHeight, Brisk::SurfaceOptions {.systemMemory = true}));
    screen->RenderInto(picture);
    const KvTest::ScreenPixels pixels = KvTest::SurfacePixels(*picture.GetSurface());
    EXPECT_FALSE(KvTest::WritePngScreenshot(pixels, "colony-earthlike").empty());
    // The radio's picture is drawn; the undrawn biodome upgrade is not.
    EXPECT_EQ(KvTest::Rgb(pixels.At(x, y)), KvTest::Rgb(screen->GetLayer(8)->GetPixel(x - radio.x, y - radio.y)));
}

TEST_F(ColonyWndTest, PointingNamesABuildingAndAClickOpensItsScreenThroughTheDispatcher)
{
    ColonyWnd* screen = Open(Bits({0, 3, 6}));
    const auto [rx, ry] = Centre(8);
    MoveTo(rx, ry);
    ASSERT_FALSE(status_.empty());
    EXPECT_EQ(status_.back(), "Radio Receiver");
    // Over the undrawn bio2 picture: the first biodome level.
    const auto [bx, by] = Centre(1);
    MoveTo(bx, by);
    EXPECT_EQ(status_.back(), "Biodome Level 1");

    Click(rx, ry);
    ASSERT_EQ(commands_.opened.size(), 1u);
    EXPECT_EQ(commands_.opened[0].kind, NumberOf(ScreenKind::Radio));
    EXPECT_TRUE(commands_.pushes[0]);
    auto* radio = dynamic_cast<RadioWnd*>(opened_);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(screen->GetBuildingScreen(ColonyWnd::Building::Radio), radio);
    EXPECT_EQ(radio->GetPopulationLine()->GetText(), "Population: 3,000 (60 exp/hr)");
    EXPECT_EQ(radio->GetMoraleRow(0)->GetText().substr(0, 11), "Crowdedness");

    // The radio screen now covers the picture; opening it again replaces it.
    Wnd* second = screen->OpenRadio(BuildingSetup());
    EXPECT_TRUE(radio->IsClosed());
    EXPECT_EQ(screen->GetBuildingScreen(ColonyWnd::Building::Radio), second);
    EXPECT_TRUE(screen->CloseBuildingScreens());
    EXPECT_FALSE(screen->CloseBuildingScreens());
}

// The biodome opens from its picture through the dispatcher, follows the colony's
// records while open and leaves its slot when it closes, sending its settings.
TEST_F(ColonyWndTest, TheBiodomeOpensFromItsPictureAndFollowsTheColonysRecords)
{
    ColonyWnd* screen = Open(Bits({0, 3, 4}));
    const auto [bx, by] = Centre(1);
    Click(bx, by);
    ASSERT_EQ(commands_.opened.size(), 1u);
    EXPECT_EQ(commands_.opened[0].kind, NumberOf(ScreenKind::Biodome));
    auto* biodome = dynamic_cast<BiodomeWnd*>(opened_);
    ASSERT_NE(biodome, nullptr);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(biodome->GetTitle()->GetText(), "Biodome Level 2");
    EXPECT_EQ(screen->GetBuildingScreen(ColonyWnd::Building::Biodome), biodome);
    EXPECT_EQ(biodome->GetPopulationText()->GetText(), "3,000");

    colony_.MutableData().population = 4200;
    screen->RefreshWithBuildings();
    EXPECT_EQ(biodome->GetPopulationText()->GetText(), "4,200");

    channel_.frames.clear();
    biodome->Close();
    EXPECT_EQ(screen->GetBuildingScreen(ColonyWnd::Building::Biodome), nullptr);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(15, {U32(0xFFFFFFFFu), B({0}), Settings(colony_.Data())}));
}

TEST_F(ColonyWndTest, TheExitsSendTheLeaveRequests)
{
    ColonyWnd* screen = Open(Bits({3}));
    Click(kWidth - 50, kHeight - 90);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(6, {B({0}), U32(kSystem), U32(0xFFFFFFFFu), B({1})}));
    // Without its planet record the colony cannot name the surface: nothing is sent.
    Click(kWidth - 50, kHeight - 30);
    EXPECT_EQ(channel_.frames.size(), 1u);
    // Taking weapons remembers where the quick actions leave to.
    ColonyWnd::SetWeaponsTaken(true);
    Click(kWidth - 50, kHeight - 90);
    EXPECT_TRUE(ColonyWnd::LeaveToSpace());
    Click(kWidth - 50, kHeight - 30);
    EXPECT_FALSE(ColonyWnd::LeaveToSpace());
    screen->Close();
}

TEST_F(ColonyWndTest, AHostileColonyNamesAndOpensNothingButItsExitsWork)
{
    colony_.MutableData().ownerId = 99;
    colony_.MutableData().corporationId = 77;
    Open(Bits({0, 3, 6}));
    const auto [rx, ry] = Centre(8);
    MoveTo(rx, ry);
    Click(rx, ry);
    EXPECT_TRUE(status_.empty());
    EXPECT_TRUE(commands_.opened.empty());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(screen_->GetFastButtons()->GetButton(i)->IsHidden()) << i;
    Click(kWidth - 50, kHeight - 90);
    EXPECT_EQ(channel_.frames.size(), 1u);
}

TEST_F(ColonyWndTest, MissingPicturesArePatchedReportedAndNoticedOnce)
{
    std::vector<std::string> missing;
    std::vector<int32_t> notices;
    ColonyWnd::Hooks hooks;
    hooks.noteMissingAsset = [&](const std::string& name) { missing.push_back(name); };
    hooks.addCatalogLine = [&](int32_t message) { notices.push_back(message); };
    colony_.MutableData().planetTypeFallback = 1;  // no Oceanic files were copied
    ColonyWnd* screen = Open(Bits({0, 3}), hooks);
    EXPECT_TRUE(screen->IsPictureMissing());
    ASSERT_EQ(missing.size(), 10u);
    EXPECT_EQ(missing[3], "data/Colonies/Oceanic_ref1.tga");
    EXPECT_EQ(screen->GetLayer(3)->Width(), 50);
    EXPECT_EQ(screen->GetLayer(0)->Width(), kWidth);
    screen->Tick(0.1);
    screen->Tick(0.1);
    EXPECT_EQ(notices, (std::vector<int32_t> {ColonyWnd::kMissingPictureMessage}));
    // A patch matches its whole area.
    const ColonyPicture::Corner at = ColonyPicture::LayerPosition(1, 3);
    EXPECT_TRUE(screen->HitsHotspot(at.x + 49, at.y + 29, 3));
    EXPECT_FALSE(screen->HitsHotspot(at.x + 50, at.y + 29, 3));
}

TEST_F(ColonyWndTest, SellingAsksFirstAndSendsTheSellCommandOrOnlyAnOKDuringTheCoolDown)
{
    ColonyWnd* screen = Open(Bits({0, 3}));
    screen->ConfirmSellBuilding(0);
    SellBldgWnd* dialog = screen->GetSellDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetYesButton()->IsHidden());
    // It stands over the surface and its text and buttons over its own panel.
    EXPECT_GT(dialog->GetZ(), screen->GetZ());
    ASSERT_FALSE(dialog->GetChildren().empty());
    for (const Wnd* part : dialog->GetChildren())
        EXPECT_GT(part->GetZ(), dialog->GetZ());
    dialog->Close();
    EXPECT_EQ(screen->GetSellDialog(), nullptr);

    colony_.MutableData().keptC = 120.0f;
    screen->ConfirmSellBuilding(0);
    dialog = screen->GetSellDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetYesButton()->IsHidden());
    EXPECT_EQ(dialog->GetNoButton()->GetText(), "OK");
    // Nothing to sell: no dialog.
    screen->ConfirmSellBuilding(9);
    EXPECT_EQ(screen->GetSellDialog(), dialog);
}

TEST_F(ColonyWndTest, AGenericBuildingScreenOffersOnlyWhatTheColonyHas)
{
    ColonyWnd* screen = Open(Bits({3, 15}));
    const auto [sx, sy] = Centre(7);
    Click(sx, sy);
    ASSERT_EQ(commands_.opened.size(), 1u);
    EXPECT_EQ(commands_.opened[0].kind, NumberOf(ScreenKind::GenericBuilding));
    EXPECT_EQ(commands_.opened[0].argument, 15);
    auto* mill = dynamic_cast<GenericBuildingWnd*>(opened_);
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->GetTitle()->GetText(), "Lava Mill");
    EXPECT_TRUE(mill->GetRefineryButton()->IsHidden());
    EXPECT_FALSE(mill->GetBiodomeButton()->IsHidden());
    ASSERT_NE(mill->GetDescription(), nullptr);
    // A kind the colony lacks opens nothing.
    EXPECT_EQ(screen->OpenGenericBuilding(BuildingSetup(), 11), nullptr);

    // Sell: the building screen closes and the sale is asked over the picture.
    mill->OnCommand(GenericBuildingWnd::kSellId);
    EXPECT_TRUE(mill->IsClosed());
    ASSERT_NE(screen->GetSellDialog(), nullptr);
    EXPECT_EQ(screen->GetBuildingScreen(ColonyWnd::Building::Generic), nullptr);
    // The biodome button asks the dispatcher for the biodome screen.
    auto* again = dynamic_cast<GenericBuildingWnd*>(screen->OpenGenericBuilding(BuildingSetup(), 15));
    ASSERT_NE(again, nullptr);
    again->OnCommand(GenericBuildingWnd::kBiodomeId);
    EXPECT_EQ(commands_.opened.back().kind, NumberOf(ScreenKind::Biodome));
    EXPECT_TRUE(again->IsClosed());
}

// The refinery, the weapons factory and the atom smasher open over the surface from
// their pictures (the atom smasher is the Mountain special, here over the Earthlike
// picture's special layer), each only for a colony that has it; their sell buttons
// close every building screen and ask for the sale over the surface.
TEST_F(ColonyWndTest, TheFactoryScreensOpenOverTheSurfaceAndSellThroughIt)
{
    ColonyWnd* screen = Open(Bits({0, 3, 8, 12}));
    struct Case {
        const char* what;
        int layer;
        int32_t command;
        ColonyWnd::Building building;
        int32_t sellId;
    };
    const Case cases[] = {
        {"refinery", 3, NumberOf(ScreenKind::Refinery), ColonyWnd::Building::Refinery, RefineryWnd::kSellId},
        {"weapons factory", 6, NumberOf(ScreenKind::WeaponFactory), ColonyWnd::Building::WeaponFactory, WeaponFactoryWnd::kSellId},
        {"atom smasher", 7, NumberOf(ScreenKind::AtomSmasher), ColonyWnd::Building::AtomSmasher, AtomSmasher::kSellId},
    };
    for (const Case& c : cases) {
        const auto [x, y] = Centre(c.layer);
        Click(x, y);
        ASSERT_FALSE(commands_.opened.empty()) << c.what;
        EXPECT_EQ(commands_.opened.back().kind, c.command) << c.what;
        Wnd* opened = screen->GetBuildingScreen(c.building);
        ASSERT_NE(opened, nullptr) << c.what;
        EXPECT_EQ(opened, opened_) << c.what;
        EXPECT_EQ(opened->GetParentWnd(), screen) << c.what;

        opened->OnCommand(c.sellId);
        EXPECT_TRUE(opened->IsClosed()) << c.what;
        EXPECT_EQ(screen->GetBuildingScreen(c.building), nullptr) << c.what;
        ASSERT_NE(screen->GetSellDialog(), nullptr) << c.what;
        screen->GetSellDialog()->Close();
    }

    // A colony without a refinery or a factory opens neither.
    colony_.MutableData().buildings = Bits({3});
    EXPECT_EQ(screen->OpenRefinery(BuildingSetup()), nullptr);
    EXPECT_EQ(screen->OpenWeaponFactory(BuildingSetup()), nullptr);
}

// A sale asked from a building screen closes the building screens, tells the screen
// session standing then that no full-size screen is open and asks over the surface; a
// refresh of the surface redraws that session's HUD. Between sessions the sale is asked
// all the same and nothing is told.
TEST_F(ColonyWndTest, ASaleFromABuildingScreenTellsTheSessionStandingThenThatNoScreenIsOpen)
{
    UiTest::RecordingScreenSession session;
    ScreenSession* standing = &session;
    CurrentScreenSession current {[&standing] { return standing; }};
    ColonyWnd::Hooks hooks;
    hooks.screenSession = &current;
    ColonyWnd* screen = Open(Bits({0, 3, 8, 12}), hooks);
    auto told = [&session](const std::string& line) { return std::count(session.log.begin(), session.log.end(), line); };

    const auto [x, y] = Centre(3);
    Click(x, y);
    Wnd* refinery = screen->GetBuildingScreen(ColonyWnd::Building::Refinery);
    ASSERT_NE(refinery, nullptr);
    session.log.clear();
    refinery->OnCommand(RefineryWnd::kSellId);
    EXPECT_TRUE(refinery->IsClosed());
    ASSERT_NE(screen->GetSellDialog(), nullptr);
    EXPECT_EQ(told("screen open 0"), 1);
    screen->GetSellDialog()->Close();
    session.log.clear();
    screen->Refresh();
    EXPECT_EQ(told("redraw hud"), 1);

    standing = nullptr;
    Click(x, y);
    refinery = screen->GetBuildingScreen(ColonyWnd::Building::Refinery);
    ASSERT_NE(refinery, nullptr);
    session.log.clear();
    refinery->OnCommand(RefineryWnd::kSellId);
    EXPECT_TRUE(refinery->IsClosed());
    EXPECT_NE(screen->GetSellDialog(), nullptr) << "the sale is asked without a session";
    screen->Refresh();
    EXPECT_EQ(told("screen open 0"), 0);
    EXPECT_EQ(told("redraw hud"), 0);
}

TEST_F(ColonyWndTest, TheSolarCannonSendsEachSettingAtOnce)
{
    ColonyData& d = colony_.MutableData();
    d.solarShots = 1;
    d.solarFrequency = 2;
    d.militaryShare = 50;
    Open(Bits({3, 9}));
    auto* cannon = dynamic_cast<SolarCannonWnd*>(screen_->OpenSolarCannon(BuildingSetup()));
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->GetMostShots(), SolarCannonWnd::kDefaultMostShots);
    EXPECT_EQ(cannon->GetShotsList()->GetRowCount(), 11);
    EXPECT_TRUE(cannon->GetStyleBox(2)->IsChecked());
    EXPECT_EQ(cannon->GetStrengthText()->GetText(), "Military Strength: 15%");
    EXPECT_NE(cannon->GetOreText()->GetText().find("which can last for "), std::string::npos);

    channel_.frames.clear();
    cannon->OnCommand(SolarCannonWnd::kFirstStyleId + 5);
    EXPECT_EQ(d.solarFrequency, 5);
    EXPECT_TRUE(cannon->GetStyleBox(5)->IsChecked());
    EXPECT_FALSE(cannon->GetStyleBox(2)->IsChecked());
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(15, {U32(0xFFFFFFFFu), B({0}), Settings(d)}));

    // The shots list: shown by its button, hidden again by a pick.
    cannon->OnCommand(SolarCannonWnd::kShotsButtonId);
    EXPECT_FALSE(cannon->GetShotsList()->IsHidden());
    EXPECT_TRUE(cannon->OnSelectionChanged(SolarCannonWnd::kShotsListId, 0));
    EXPECT_EQ(d.solarShots, 0);
    EXPECT_TRUE(cannon->GetShotsList()->IsHidden());
    EXPECT_EQ(cannon->GetShotsButton()->GetText(), "0");
    // A pick past the list is refused and sends nothing.
    EXPECT_FALSE(cannon->OnSelectionChanged(SolarCannonWnd::kShotsListId, 11));
    EXPECT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Frame(15, {U32(0xFFFFFFFFu), B({0}), Settings(d)}));

    // A burst style from the server outside the eight ticks no box.
    d.solarFrequency = 200;
    cannon->Refresh();
    for (int i = 0; i < SolarCannonWnd::kStyleCount; ++i)
        EXPECT_FALSE(cannon->GetStyleBox(i)->IsChecked()) << i;
}

// The quick actions a colony offers by what it is and what it has: the allied
// colony's factory actions and the cleaning actions, which need the refinery's third
// level whoever owns the colony.
TEST_F(ColonyWndTest, TheQuickActionsFollowTheColonysOwnerAndBuildings)
{
    constexpr int kAlly = 9;
    struct Case {
        const char* what;
        bool allied;
        uint32_t buildings;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"own, refinery level 1", false, Bits({0, 3, 8}), {0, 1, 2, 3, 4, 5}},
        {"own, refinery level 3", false, Bits({0, 1, 2, 3, 8}), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"own, no refinery", false, Bits({3, 8}), {3, 4, 5}},
        {"own, no factory", false, Bits({0, 3}), {0, 1, 2}},
        {"allied, refinery level 1", true, Bits({0, 3, 8}), {0, 1, 2, 5}},
        {"allied, refinery level 3", true, Bits({0, 1, 2, 3, 8}), {0, 1, 2, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        ColonyData& d = colony_.MutableData();
        d.ownerId = c.allied ? 77 : standing_.character;
        d.corporationId = c.allied ? kAlly : 0;
        ColonyWnd* screen = Open(c.buildings);
        ASSERT_EQ(screen->GetColony()->IsAllied(), c.allied) << c.what;
        for (int i = 0; i < 8; ++i) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(!screen->GetFastButtons()->GetButton(i)->IsHidden(), shown) << c.what << ", F" << i + 1;
        }
        screen->Close();
    }
}

// Weapons taken out through the factory's amount panel decide where "Grab Defenses,
// Exit" leaves to: the way the player then left the surface, here to space.
TEST_F(ColonyWndTest, WeaponsTakenThroughTheFactoryPanelSendTheDefensesActionOutTheWayThePlayerLeft)
{
    colony_.MutableData().itemStocks[3] = 30;
    ColonyWnd* screen = Open(Bits({0, 3, 8}));
    EXPECT_FALSE(ColonyWnd::WeaponsTaken());
    auto* factory = dynamic_cast<WeaponFactoryWnd*>(screen->OpenWeaponFactory(BuildingSetup()));
    ASSERT_NE(factory, nullptr);
    ASSERT_FALSE(factory->IsDropOff()) << "the factory opens on Pick Up";
    factory->GetStockList()->SelectItem(2, false, false);
    WeaponFactoryBuySell* panel = factory->GetPanel();
    ASSERT_GT(panel->GetMaximum(), 0);
    panel->OnCommand(BuySellWnd::kMaxId);
    const ButtonWnd* take = panel->GetActionButton();
    Click(take->GetX() + take->GetWidth() / 2, take->GetY() + take->GetHeight() / 2);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(60, {B({3}), U32(3), U32(static_cast<uint32_t>(-panel->GetAmount())), B({0}), U32(0)}));
    EXPECT_TRUE(ColonyWnd::WeaponsTaken());
    factory->Close();
    // Out through the upper exit, to space.
    Click(kWidth - 50, kHeight - 90);
    EXPECT_TRUE(ColonyWnd::LeaveToSpace());
    screen->Close();

    // The next visit's "Grab Defenses, Exit" (F5) leaves to space as well: the colony's
    // planet is not known here, so a leave to the surface would send nothing.
    screen = Open(Bits({0, 3, 8}));
    EXPECT_FALSE(ColonyWnd::WeaponsTaken()) << "each visit starts with no weapons taken";
    screen->GetFastButtons()->OnKeyDown(116);
    screen->GetFastButtons()->OnKeyUp(116);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[0], Frame(60, {B({3}), U32(10254), U32(0), B({0}), U32(0)}));
    EXPECT_EQ(channel_.frames[1], Frame(6, {B({0}), U32(kSystem), U32(0xFFFFFFFFu), B({1})}));
    // Leaving to the surface with weapons taken turns the choice back.
    ColonyWnd::SetWeaponsTaken(true);
    Click(kWidth - 50, kHeight - 30);
    EXPECT_FALSE(ColonyWnd::LeaveToSpace());
    screen->Close();
}

// The holdings list's picture of a colony whose signal is lost is black; the same
// colony with its signal shows its surface.
TEST_F(ColonyWndTest, AColonyWhoseSignalIsLostIsPicturedBlack)
{
    colony_.MutableData().buildings = Bits({0, 3});
    HoldingsPictureWnd picture(0, 0);
    auto blackPixels = [&picture] {
        int black = 0;
        const Brisk::Bitmap& bitmap = picture.GetBitmap();
        for (int y = 0; y < bitmap.Height(); y += 8)
            for (int x = 0; x < bitmap.Width(); x += 8)
                black += (bitmap.GetPixel(x, y) & 0xFFFFFFu) == 0 ? 1 : 0;
        return black;
    };
    const int all = ((HoldingsPictureWnd::kWidth + 7) / 8) * ((HoldingsPictureWnd::kHeight + 7) / 8);
    picture.ShowColony(colony_);
    EXPECT_LT(blackPixels(), all / 2) << "the surface";
    colony_.MutableData().abandoned = true;
    picture.ShowColony(colony_);
    EXPECT_EQ(blackPixels(), all);
    colony_.MutableData().abandoned = false;
    picture.ShowColony(colony_);
    EXPECT_LT(blackPixels(), all / 2) << "the signal back";
}

}  // namespace FileColonyWndTest
