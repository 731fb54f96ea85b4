// The sample installation against the windows built so far: every skin the front end,
// the toolkit's widgets and the screens ask the sprite registry for is in the sample
// pack, so the run command shows whole windows.
#include "client/StarFieldBackground.h"
#include "client/dialogs/ApplyReferralCodeWnd.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "hud/map/GalaxyWnd.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/GenericBuildingWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "screens/community/AboutWnd.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/CorpDetailsLogoWnd.h"
#include "screens/community/WhoList.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/MyCorpWnd.h"
#include "screens/galaxy/GalaxyInfoWnd.h"
#include "screens/guide/FireworkWnd.h"
#include "screens/guide/NewUser.h"
#include "screens/guide/NewsWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/player/CharCreateWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/ColorPickerWnd.h"
#include "screens/player/LogOutWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "screens/port/BankWnd.h"
#include "screens/port/PoliceWnd.h"
#include "screens/trading/ShipyardItem.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/TradeWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/store/AdmiralClub.h"
#include "shell/services/RequestSender.h"
#include "shell/screens/ScreenHost.h"
#include "tests/engine/SampleInstall.h"
#include "tests/game/RecordingWorld.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/TempDir.h"
#include "tests/ui/PaintedScreen.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/InterfaceScreen.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/SpriteWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A real 1024 x 768 window under SDL's dummy driver, in a folder holding the sample
// installation (written once for the suite), its sprite pack loaded and installed.
class SampleSkinsTest : public UiTest::WindowFixture {
protected:
    SampleSkinsTest() : WindowFixture(1024, 768) {}
    static void SetUpTestSuite()
    {
        folder_ = new KvTest::TempDir(true);
        ASSERT_TRUE(KvTest::WriteSampleInstall());
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    void Open(Wnd* wnd)
    {
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
    }

    static inline KvTest::TempDir* folder_ = nullptr;
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
};

TEST_F(SampleSkinsTest, EveryWindowFindsItsSkinsInTheSamplePack)
{
    Brisk::SpriteRegistry registry;
    ASSERT_TRUE(registry.LoadPack(nullptr));
    Brisk::ScopedService<Brisk::SpriteRegistry> installed(registry);
    ASSERT_TRUE(registry.MissedNames().empty());

    // The front end.
    Open(new LoginWnd(0, 0, 432, 517));
    Open(new NewUserWnd(NewUserWnd::kX, NewUserWnd::kY, NewUserWnd::kWidth, NewUserWnd::kHeight));
    Open(new ServerListWnd());
    StarFieldBackground stars;
    stars.Init(Brisk::Rect{0, 0, 1024, 768});
    stars.Generate(3);
    // The toolkit's own skins: dialogs, the screen frame with its menu, lists, scroll
    // bars, check boxes, sliders, framed edit fields and the default sprite window.
    Open(new AreYouSureWnd({ .title = "Join Game?", .message = "Join?", .yesText = "Yes", .noText = "No", .withCloseButton = true }));
    Open(new ApplyReferralCodeWnd({ .x = 100, .y = 100, .width = 420, .height = 260, .title = "Apply Promo Code", .message = "Enter your code", .yesText = "Apply", .noText = "Cancel" }));
    Open(new InterfaceScreen("Galactic Bank", "data\\INTERFACE\\Defs\\Bank.def", true, true));
    Open(new ListWnd(10, 10, 300, 200, ListWnd::Look{}));
    Open(new ScrollBarWnd({ .x = 10, .y = 10, .width = 32, .height = 200, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 32 }));
    Open(new RichTextCheckBox({ .x = 50, .y = 100, .width = 200, .height = 24, .label = "Option", .fontSize = 14, .boxSize = 16 }));
    Open(new SliderWnd(
        { .x = 10, .y = 10, .width = 200, .height = 8, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true }));
    const TextEditWndParams field{ .x = 10,
        .y = 10,
        .width = 200,
        .height = 30,
        .fontName = "vt100",
        .fontSize = 16,
        .textXOffset = 4,
        .textYOffset = 5,
        .characterLimit = 16,
        .withFrame = true };
    Open(new TextEditWnd(field));
    TextEditWndParams purple = field;
    purple.y = 50;
    purple.purpleSkin = true;
    Open(new TextEditWnd(purple));
    Open(new SpriteWnd());
    // The screens.
    Open(new CharCreateWnd(nullptr, &registry, 0));
    Open(new ColorPickerWnd(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor, ColorPickerLayout::Standard(0, 0)));
    // The community screens with no game connection, as before the player is in a galaxy.
    RequestSender requests;
    GameTest::RecordingClient world;
    ScreenTest::RecordingChatLine chat;
    ScreenHost screens {ScreenHost::Hooks {}};
    Open(new WhoList(WhoListSetup {.requests = requests, .world = world}));
    Open(new MailWnd(MailWndSetup {.requests = requests, .chat = chat}));
    Open(new PlayerRankings(PlayerRankingsSetup {.requests = requests, .chat = chat, .world = world}));
    Open(new CorpWnd(CorpWndSetup {.requests = requests, .world = world, .screens = screens, .sprites = &registry}));
    Open(new MyCorpWnd(1, MyCorpWndSetup {.requests = requests, .chat = chat, .world = world, .sprites = &registry}));
    Open(new NewsWnd(NewsWndSetup {.month = 12, .day = 1}));
    Open(new NewUser());
    Open(new FireworkWnd(FireworkWnd::Launch {.x = 100, .y = 100, .color = 0xFF00FF00, .rocket = true}));
    manager_.List().Update(0.0);

    EXPECT_EQ(registry.MissedNames(), std::vector<std::string>{}) << "skins the sample installation lacks";
    // Every skin has its frames, each with pixels.
    for (const char* name :
         {"ArcadeBackgroundLogin", "ArcadeButtonEnter", "BluePlasmaInset", "BorderSmallGrayMetal", "BackgroundNebulae", FireworkWnd::kSkin}) {
        const Brisk::Sprite* skin = registry.Find(name);
        ASSERT_NE(skin, nullptr) << name;
        ASSERT_GT(skin->FrameCount(), 0u) << name;
        for (size_t frame = 0; frame < skin->FrameCount(); ++frame)
            EXPECT_NE(skin->GetFrame(int32_t(frame)), nullptr) << name << " " << frame;
    }
    EXPECT_EQ(registry.Find("BorderSmallGrayMetal")->FrameCount(), 11u);
    EXPECT_EQ(registry.Find("BackgroundNebulae")->FrameCount(), 15u);
    // The galaxy map's icons: the stars, markers, flag and listed star it draws.
    const Brisk::Sprite* icons = registry.Find("GalaxyIcons");
    ASSERT_NE(icons, nullptr);
    EXPECT_GE(icons->FrameCount(), 29u);
}

// The front end's windows stretch their backgrounds over themselves and put their
// fields over the boxes the sample art draws there: each edit field stands in a box
// closed on both sides inside the window (a box that runs off the window's edge loses
// its right side), and the art under a list or a text box is plain (a caption that
// reached in would show through the list and its scroll bar).
// Every corporation of the sample galaxy shows its logo: Kestrel Traders' 7 and the
// formed corporation's 5 (tools/sample-galaxy/galaxy.script) are in the pack.
TEST_F(SampleSkinsTest, TheSampleGalaxysCorporationLogosAreInThePack)
{
    Brisk::SpriteRegistry registry;
    ASSERT_TRUE(registry.LoadPack(nullptr));
    Brisk::ScopedService<Brisk::SpriteRegistry> installed(registry);
    for (const int32_t logo : {7, 5}) {
        CorpDetailsLogoWnd details(98, 138, &registry);
        EXPECT_TRUE(details.ShowLogo(logo, 2, 9)) << logo;
    }
}

TEST_F(SampleSkinsTest, TheFrontEndsFieldsStandInClosedBoxesOfTheirArt)
{
    Brisk::SpriteRegistry registry;
    ASSERT_TRUE(registry.LoadPack(nullptr));
    Brisk::ScopedService<Brisk::SpriteRegistry> installed(registry);
    auto* login = new LoginWnd(0, 0, 432, 517);
    auto* newUser = new NewUserWnd(NewUserWnd::kX, NewUserWnd::kY, NewUserWnd::kWidth, NewUserWnd::kHeight);
    auto* servers = new ServerListWnd();
    for (Wnd* wnd : {static_cast<Wnd*>(login), static_cast<Wnd*>(newUser), static_cast<Wnd*>(servers)})
        Open(wnd);

    // The art's pixel under a point of the window, the picture stretched over it.
    struct Art {
        const Wnd* window;
        const Brisk::Bitmap* picture;
        uint32_t At(int32_t x, int32_t y) const
        {
            return picture->GetPixel((x - window->GetX()) * picture->Width() / window->GetWidth(),
                                     (y - window->GetY()) * picture->Height() / window->GetHeight());
        }
    };
    const auto art = [&registry](const Wnd* window, const char* skin) {
        const Brisk::Sprite* sprite = registry.Find(skin);
        const Brisk::Bitmap* picture = sprite ? sprite->GetFrame(0) : nullptr;
        EXPECT_NE(picture, nullptr) << skin;
        return Art{window, picture};
    };
    const auto closedBox = [](const Art& art, const Wnd& field, const char* what) {
        if (!art.picture)
            return;
        const int32_t y = field.GetY() + field.GetHeight() / 2, inside = field.GetX() + 4;
        const int32_t windowRight = art.window->GetX() + art.window->GetWidth();
        const uint32_t fill = art.At(inside, y);
        int32_t left = inside, right = inside;
        while (left > art.window->GetX() && art.At(left, y) == fill)
            --left;
        while (right < windowRight - 1 && art.At(right, y) == fill)
            ++right;
        EXPECT_LT(right, windowRight - 1) << what << ": its box runs to the window's edge";
        EXPECT_EQ(art.At(right, y), art.At(left, y)) << what << ": its box is open on the right";
    };
    const auto plain = [](const Art& art, const Wnd& box, const char* what) {
        if (!art.picture)
            return;
        const uint32_t fill = art.At(box.GetX() + 4, box.GetY() + 4);
        int32_t others = 0;
        for (int32_t y = box.GetY() + 4; y < box.GetY() + box.GetHeight() - 4; ++y)
            for (int32_t x = box.GetX() + 4; x < box.GetX() + box.GetWidth() - 4; ++x)
                others += art.At(x, y) != fill ? 1 : 0;
        EXPECT_EQ(others, 0) << what << ": the art under it is not plain";
    };

    const Art loginArt = art(login, "ArcadeBackgroundLogin");
    closedBox(loginArt, *login->GetNameEdit(), "log-in name");
    closedBox(loginArt, *login->GetPasswordEdit(), "log-in password");
    const Art newUserArt = art(newUser, "ArcadeBackgroundNewUser");
    const char* fields[] = {"name", "password", "repeated password", "e-mail"};
    for (int32_t field = 0; field < NewUserWnd::kFieldCount; ++field)
        closedBox(newUserArt, *newUser->GetEdit(NewUserWnd::Field(field)), fields[field]);
    const Art serversArt = art(servers, "ArcadeBackgroundServers");
    plain(serversArt, *servers->GetList(), "the galaxy list");
    plain(serversArt, *servers->GetAccountBox(), "the account box");
    plain(serversArt, *servers->GetInfoBox(), "the galaxy's text");
}

// Pictures the windows show as they are. A full-size screen copies its background
// into its picture unscaled: the sample's is the screen's size, or the screen's text
// would run across its edge. The new-account and creation windows put no caption on
// Done and Cancel: their pictures carry the words. The ship status screen's
// statistics run across the middle, where its frame stands no tile.
TEST_F(SampleSkinsTest, PicturesShownAsTheyAreFitTheWindowsThatShowThem)
{
    Brisk::SpriteRegistry registry;
    ASSERT_TRUE(registry.LoadPack(nullptr));
    const Brisk::Sprite* plasma = registry.Find(InterfaceScreen::kBackgroundSprite);
    ASSERT_NE(plasma, nullptr);
    ASSERT_NE(plasma->GetFrame(0), nullptr);
    EXPECT_EQ(plasma->GetFrame(0)->Width(), InterfaceScreen::kWidth);
    EXPECT_EQ(plasma->GetFrame(0)->Height(), InterfaceScreen::kHeight);

    for (const char* name : {"ArcadeButtonDone", "ArcadeButtonCancel"}) {
        const Brisk::Sprite* button = registry.Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_EQ(button->FrameCount(), 4u) << name;
        const Brisk::Bitmap* plain = button->GetFrame(2);
        ASSERT_NE(plain, nullptr) << name;
        int lettering = 0;
        for (int y = 0; y < plain->Height(); ++y)
            for (int x = 0; x < plain->Width(); ++x)
                lettering += (plain->GetPixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu ? 1 : 0;
        EXPECT_GT(lettering, 20) << name << " shows no word";
    }

    std::string map;
    ASSERT_EQ(Platform::ReadRegularFile(Platform::NativePath(ShipStatusWnd::kBorderMap), 64 * 1024, map), Platform::FileRead::kRead);
    std::vector<std::string> rows;
    for (size_t start = 0, end; (end = map.find("\r\n", start)) != std::string::npos; start = end + 2)
        rows.push_back(map.substr(start, end - start));
    ASSERT_GT(rows.size(), 2u);
    for (size_t row = 1; row + 1 < rows.size(); ++row) {
        ASSERT_GE(rows[row].size(), 2u);
        EXPECT_EQ(rows[row].substr(1, rows[row].size() - 2).find_first_not_of('.'), std::string::npos) << "row " << row;
    }
}

// A screen whose border map is missing stops the program with "Could not load file":
// every screen built names a map the sample installation holds (the folder's case
// differs from the names', as in the game's installations).
// The list rows' lit frame of the sample art under the shipyard's selected row: the
// row's name and price, in the normal and in the dimmed grey, stand out from the lit
// frame as the player sees them drawn.
TEST_F(SampleSkinsTest, ASelectedListRowKeepsItsTextReadable)
{
    Brisk::SpriteRegistry registry;
    ASSERT_TRUE(registry.LoadPack(nullptr));
    Brisk::ScopedService<Brisk::SpriteRegistry> installed(registry);
    auto* list = new ListWnd(100, 156, 396, 417, ListWnd::Look {});
    Open(list);
    const uint32_t greys[] = {ShipyardWnd::kNormal, ShipyardWnd::kDimmed};
    for (uint32_t grey : greys) {
        auto* row = new ShipyardItem(ShipyardItemParams {
            .width = list->GetRowWidth(), .height = 27, .name = "Cruiser", .unitPrice = 9000, .nameColor = grey, .priceColor = grey });
        row->SetData(list->GetRowCount());
        ASSERT_TRUE(list->InsertRow(row, false));
    }
    list->Refresh();
    const auto luminance = [](uint32_t rgb) { return 0.299 * (rgb >> 16 & 255) + 0.587 * (rgb >> 8 & 255) + 0.114 * (rgb & 255); };
    for (int32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        list->SelectItem(index, false, false);
        const Wnd* row = list->GetItem(index);
        UiTest::PaintedScreen screen;
        screen.Paint(manager_.List());
        const uint32_t grey = UiTest::Rgb(greys[index]);
        const Brisk::Rect rect {row->GetX(), row->GetY(), row->GetX() + row->GetWidth(), row->GetY() + row->GetHeight()};
        // Both texts are drawn, and between them lies the lit frame.
        EXPECT_GT(screen.Inked(rect, grey).size(), 40U);
        const uint32_t lit = screen.At(row->GetX() + row->GetWidth() / 2, row->GetY() + row->GetHeight() / 2);
        EXPECT_NE(lit, screen.At(row->GetX() + row->GetWidth() / 2, list->GetItem(1 - index)->GetY() + row->GetHeight() / 2)) << "the row is not lit";
        EXPECT_GE(std::abs(luminance(grey) - luminance(lit)), 60.0) << std::hex << "text " << grey << " on " << lit;
    }
}

TEST_F(SampleSkinsTest, EveryScreensBorderMapIsInTheSampleInstallation)
{
    for (const char* map : {GalaxyWnd::kBorderMap, AboutWnd::kBorderMap, GalaxyInfoWnd::kBorderMap, LogOutWnd::kBorderMap,
             BankWnd::kBorderMap, PoliceWnd::kBorderMap, ShipyardWnd::kBorderMap, TradeWnd::kBorderMap, WharfholdInfo::kBorderMap,
             GenericBuildingWnd::kBorderMap, AtomSmasher::kBorderMap, RefineryWnd::kBorderMap, WeaponFactoryWnd::kBorderMap,
             WhoList::kBorderMap, MailWnd::kBorderMap, BlitzSummaryWnd::kBorderMap, PlayerRankings::kBorderMap, CorpWnd::kBorderMap,
             MyCorpWnd::kBorderMap, CharacterWnd::kBorderMap, NewsWnd::kBorderMap, NewUser::kBorderMap,
             BiodomeWnd::kBorderMap, HoldingsWnd::kBorderMap, AdmiralClub::kBorderMap}) {
        std::string text;
        EXPECT_EQ(Platform::ReadRegularFile(Platform::NativePath(map), 64 * 1024, text), Platform::FileRead::kRead) << map;
        EXPECT_NE(text.find("\r\n"), std::string::npos) << map;
    }
}

}  // namespace
