#include "screens/store/AdmiralClub.h"

#include "client/dialogs/ApplyReferralCodeWnd.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColonyManager.h"
#include "net/PacketReader.h"
#include "protocol/messages/GalaxyMessages.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/store/AdmiralBuySell.h"
#include "screens/store/PremiumStoreAnswers.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/holdings/OpenHoldingsScreen.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/RichTextFixture.h"
#include "platform/files/UserDataFolder.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace FileAdmiralClubTest {
namespace {

using namespace PortTest;

constexpr const char* kCardNumber = "4111111111111111";
constexpr const char* kCvv = "9731";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The store in a real window under SDL's dummy driver, with the sample
// installation's border map and the channel that records each request as framed.
class AdmiralClubTest : public DefinedScreenFixture {
protected:
    AdmiralClubTest()
        : DefinedScreenFixture("data/interface/Defs/admiral.def", 0,
                               DockedScreenSkins({{"BlueButtonLarge", 4, 8, 8},
                                                  {"BlueButtonSmall", 4, 8, 8},
                                                  {"BlueSwitchButtonLeft", 2, 121, 40},
                                                  {"BlueSwitchButtonRight", 2, 121, 40},
                                                  {"BlueCheckBoxSmall", 2, 16, 16},
                                                  {"SliderThumb", 2, 20, 32},
                                                  {"SliderTrack", 2, 64, 8},
                                                  {"Portrait0005", 1, 100, 120}}))
    {
    }

    // What the store's quantity panel is handed: the recorded requests, the world with
    // the player's character, no ship record and the skins' sprites.
    BuySellSetup Trading() { return {channel_, world_, ships_, &skins_.Registry()}; }
    AdmiralClub* Open(const std::string& formFolder = ".")
    {
        return Attach(new AdmiralClub(AdmiralClubSetup {.accountName = "Ann", .formFolder = formFolder, .supportAddress = "help@kv.test", .keyboard = &manager_}, Trading()));
    }
    void SelectOffer(AdmiralClub& store, int32_t offer)
    {
        for (int32_t row = 0; row < store.GetList()->GetRowCount(); ++row) {
            if (store.GetList()->GetItemData(row) == offer)
                store.OnSelectionChanged(AdmiralClub::kListId, row);
        }
    }
    void FillForm(AdmiralClub& store)
    {
        const char* texts[] = {kCardNumber, "3", "7", kCvv, "Ann Halvorsen", "1 Main St", "Kestrel", "KS", "66044"};
        for (int32_t i = 0; i < PurchaseFields::kCount; ++i)
            store.GetField(i)->SetEditText(texts[i]);
    }
    KvTest::NoShipHeld ships_;
};

// The client's window commands as the holdings screen's way back reaches them: each
// entry asked for is kept.
class StoreCommands : public WindowCommands {
public:
    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool) override
    {
        kinds.push_back(entry.kind);
        return true;
    }
    std::vector<int32_t> kinds;

private:
    Brisk::ScopedService<WindowCommands> installed_ {*this};
};

// The store with the client's colony registry and a holdings screen to open, as the
// client's openers give them: the store's and the holdings screen's steps of the
// screen history, and a wall clock the test moves.
class StoreColonyOffersTest : public AdmiralClubTest {
protected:
    StoreColonyOffersTest() { CopySampleFile("data/interface/Defs/holdings.def"); }
    ~StoreColonyOffersTest() override
    {
        ClearScreenHistory();
        AdmiralClub::ForgetHoldingsRequest();
    }

    AdmiralClub* OpenWithColonies()
    {
        ClearScreenHistory();
        PushScreenHistory(28, 0, 0.0f, -1);
        AdmiralClubSetup setup {.accountName = "Ann", .supportAddress = "help@kv.test"};
        setup.figures = [this] {
            StoreFigures figures;
            figures.personalColonies = registry_.CountPersonalColonies(false);
            figures.announcedColonies = registry_.GetExpectedCount();
            figures.coloniesMissing = !registry_.AllRecordsPresent();
            return figures;
        };
        setup.openHoldings = [this]() -> HoldingsWnd* {
            // As the window commands do, a new holdings screen replaces the one open.
            CloseHoldings();
            ++holdingsOpened_;
            PushScreenHistory(HoldingsWnd::kHistoryKind, 0, 0.0f, -1);
            holdings_ = Attach(open_.Track(
                new HoldingsWnd(HoldingsWndSetup {.requests = channel_, .chat = chat_, .colonies = &registry_, .ownCharacterId = 7})));
            return holdings_;
        };
        setup.unixTime = [this] { return now_; };
        setup.keyboard = &manager_;
        return Attach(new AdmiralClub(std::move(setup), Trading()));
    }
    // The holdings screen goes before the next one comes or the test ends, so the
    // slots it installs are given back in order.
    void CloseHoldings()
    {
        if (!holdings_)
            return;
        holdings_->Close();
        UpdateUntilDeleted();
        holdings_ = nullptr;
    }
    // The colony-data answer to the list request: the header and two personal colonies.
    void DeliverList()
    {
        const std::vector<Bytes> bodies = {Join({B({0}), U32(0), U32(2), B({0})}),
                                           Join({B({1}), Row(0x00010000, "New Haven"), Row(0x00010100, "Rockfall"), B({0})})};
        for (const Bytes& body : bodies) {
            PacketReader reader(body.data(), body.size());
            GalaxyMessages::HandleColonyData(reader);
        }
    }
    static Bytes Row(uint32_t location, const std::string& name)
    {
        return Join({B({1}), U32(location), B({4}), Str(name), F32(1000.0f), F32(0.0f), U32(1000), B({0}), U32(0), Str("Ann"), U32(500),
                     F32(1.0f), F32(60.0f), U32(0), U32(7), B({0}), Str("Place " + name)});
    }

    ClientColonyManager registry_;
    Brisk::ScopedService<ClientColonyManager> installedRegistry_ {registry_};
    WorldTest::RecordingPlace place_;
    WorldTest::FixedSunlight sunlight_;
    WorldTest::NumberedPlanetTypes typeNames_;
    Brisk::ScopedService<ShownPlace> installedPlace_ {place_};
    Brisk::ScopedService<SunlightLevels> installedSunlight_ {sunlight_};
    Brisk::ScopedService<PlanetTypeNames> installedTypeNames_ {typeNames_};
    StoreCommands commands_;
    ScreenTest::OpenHoldingsScreen open_;
    HoldingsWnd* holdings_ = nullptr;
    int holdingsOpened_ = 0;
    int64_t now_ = 1'765'000'000;
};

}  // namespace

TEST_F(StoreColonyOffersTest, CorpAllPlanetsCountsTheColoniesOnTheHoldingsScreenWhichReturnsToTheStore)
{
    AdmiralClub* store = OpenWithColonies();
    const std::string greeting = store->GetPanel()->GetMessage();
    channel_.frames.clear();
    SelectOffer(*store, 7);
    ASSERT_EQ(holdingsOpened_, 1);
    ASSERT_NE(holdings_, nullptr);
    EXPECT_EQ(store->GetPanel()->GetMessage(), greeting) << "the panel waits for the counts";
    EXPECT_EQ(holdings_->GetDetailText()->GetText(), AdmiralClub::kHoldingsNote);
    EXPECT_TRUE(holdings_->WillReturnWhenComplete());
    ASSERT_FALSE(channel_.frames.empty());
    EXPECT_EQ(channel_.frames.back(), Frame(114, {B({0})})) << "the holdings screen asks for the list";

    // The list arrives and is applied over the next ticks: the screen steps back to
    // the store, once.
    DeliverList();
    for (int tick = 0; tick < 20 && holdings_->GetStagedCount() > 0; ++tick)
        holdings_->Tick(0.05);
    ASSERT_TRUE(holdings_->IsListComplete());
    EXPECT_EQ(commands_.kinds, std::vector<int32_t> {28});
    EXPECT_FALSE(holdings_->WillReturnWhenComplete());
    UpdateUntilDeleted();
    holdings_ = nullptr;

    // Back in the store the registry is complete: the offer is priced from it.
    SelectOffer(*store, 7);
    EXPECT_EQ(holdingsOpened_, 1);
    EXPECT_EQ(store->GetPanel()->GetMaximum(), 1);
    EXPECT_EQ(store->GetPanel()->GetMessage(),
              "Converts all your personal planets into corporate holdings for 40 tokens each. You must convert all or none.");
}

TEST_F(StoreColonyOffersTest, CleanPollutionCollectsAtMostOnceInThirtySecondsAndOtherwiseUsesTheCountsAtHand)
{
    AdmiralClub* store = OpenWithColonies();
    SelectOffer(*store, 22);
    EXPECT_EQ(holdingsOpened_, 1);
    // Within 30 seconds, and with the clock set back, the counts at hand price it.
    now_ += 30;
    SelectOffer(*store, 22);
    now_ -= 3600;
    SelectOffer(*store, 22);
    EXPECT_EQ(holdingsOpened_, 1);
    EXPECT_EQ(store->GetPanel()->GetMaximum(), 0) << "no colony counted yet";
    EXPECT_NE(store->GetPanel()->GetMessage().find("Cleans all colonies OWNED by you"), std::string::npos);
    // Later it collects again; the other offers never do.
    now_ += 3600 + 1;
    SelectOffer(*store, 22);
    EXPECT_EQ(holdingsOpened_, 2);
    SelectOffer(*store, 5);
    EXPECT_EQ(holdingsOpened_, 2);
    CloseHoldings();
}

TEST_F(StoreColonyOffersTest, AnEmptyListReturnsToTheStoreToo)
{
    AdmiralClub* store = OpenWithColonies();
    SelectOffer(*store, 7);
    ASSERT_NE(holdings_, nullptr);
    const Bytes header = Join({B({0}), U32(0), U32(0), B({0})});
    PacketReader reader(header.data(), header.size());
    GalaxyMessages::HandleColonyData(reader);
    EXPECT_EQ(commands_.kinds, std::vector<int32_t> {28});
    UpdateUntilDeleted();
    holdings_ = nullptr;
    SelectOffer(*store, 7);
    EXPECT_EQ(holdingsOpened_, 1);
    EXPECT_EQ(store->GetPanel()->GetMaximum(), 0);
    EXPECT_NE(store->GetPanel()->GetMessage().find("You don't own any colonies yet."), std::string::npos);
}

TEST_F(AdmiralClubTest, ASpendPressedTwiceSendsOnceUntilTheAnswer)
{
    AdmiralClub* store = Open();
    EXPECT_EQ(AdmiralClub::Open(), store);
    EXPECT_EQ(store->GetTitle()->GetText(), "Zazariz'i Veze");
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(90, {}));
    EXPECT_EQ(store->GetPromoDollars()->GetText(), "$50");

    // The balance comes with the server's answers; the offer's limits follow it.
    PremiumStoreAnswers::PurchaseResult(0, 20000.0f, std::bit_cast<uint32_t>(0.0f));
    EXPECT_FLOAT_EQ(character_.GetTokenBalance(), 20000.0f) << "the player's record keeps it for the other screens";
    SelectOffer(*store, 3);
    EXPECT_EQ(store->GetPanel()->GetMaximum(), 1);
    EXPECT_NE(store->GetPanel()->GetMessage().find("This item can only be bought in ports or bases."), std::string::npos);
    SelectOffer(*store, 5);
    EXPECT_EQ(store->GetPanel()->GetMaximum(), 4);
    store->GetPanel()->SetAmount(3, true);

    channel_.frames.clear();
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(70, {B({0}), B({5}), U32(3)}));
    EXPECT_EQ(store->GetStatus()->GetText(), "Processing your order now...");
    // In the title grey (red 176, green 180, blue 192) as the screen shows it.
    EXPECT_GT(UiTest::InkCount(*store->GetStatus(), 0xB0B4C0), 0);

    PremiumStoreAnswers::PurchaseResult(0, 5000.0f, std::bit_cast<uint32_t>(15000.0f));
    EXPECT_EQ(store->GetStatus()->GetText(),
              "You have spent ~{yellow}~15,000~{normal}~ tokens. You now have ~{green}~5,000~{normal}~ tokens remaining.");
    EXPECT_EQ(store->GetPanel()->GetMaximum(), 1);
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    EXPECT_EQ(channel_.frames.size(), 2u);

    // Without an answer the lock ends after its time-out.
    store->Tick(AdmiralClub::kOrderLockSeconds + 0.1);
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    EXPECT_EQ(channel_.frames.size(), 3u);

    PremiumStoreAnswers::PurchaseResult(12, 5000.0f, 0);
    EXPECT_EQ(store->GetStatus()->GetText(), "Unrecognized server response, contact help@kv.test");
    PremiumStoreAnswers::PromoDollarsUsed(48);
    EXPECT_EQ(store->GetPromoDollars()->GetText(), "$2");

    store->Close();
    UpdateUntilDeleted();
    EXPECT_EQ(AdmiralClub::Open(), nullptr);
}

TEST_F(AdmiralClubTest, ThePurchaseRequestCarriesTheCardOnceAndNothingOfItIsKept)
{
    AdmiralClub* store = Open();
    store->ShowTab(false);
    store->SelectPaymentKind(0);
    FillForm(*store);
    store->GetRemember()->SetChecked(true);
    store->GetPanel()->SetAmount(25000, true);

    channel_.frames.clear();
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(70, {B({1}), U32(25), Str("Ann Halvorsen"), Str(kCardNumber), Str("0307"), Str(kCvv), Str("1 Main St"),
                                             Str("Kestrel"), Str("KS"), Str("66044"), B({0}), Str(""), B({0})}));

    // The card fields are emptied; the name and address stay, and only they are saved.
    for (int32_t i : {PurchaseFields::kNumber, PurchaseFields::kMonth, PurchaseFields::kYear, PurchaseFields::kCvv})
        EXPECT_EQ(store->GetField(i)->GetText(), "") << i;
    EXPECT_EQ(store->GetField(PurchaseFields::kName)->GetText(), "Ann Halvorsen");
    const std::string saved = ReadFile("Ann_AdmiralsClub.dat");
    EXPECT_NE(saved.find("Ann Halvorsen"), std::string::npos);
    for (const std::string& file : {saved, ReadFile("socket.log"), ReadFile("debug.log")}) {
        EXPECT_EQ(file.find(kCardNumber), std::string::npos);
        EXPECT_EQ(file.find(kCvv), std::string::npos);
    }

    PremiumStoreAnswers::PurchaseResult(4, 30000.0f, std::bit_cast<uint32_t>(-25000.0f));
    EXPECT_EQ(store->GetStatus()->GetText(),
              "You have purchased ~{yellow}~25,000~{normal}~ tokens. You now have ~{green}~30,000~{normal}~ tokens available.");

    // Below the minimum, or by PayPal, nothing is sent.
    store->GetPanel()->SetAmount(10000, true);
    store->SelectPaymentKind(2);
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    EXPECT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(store->GetStatus()->GetText(), TokenOrder::kPayPalRefusal);

    // A new store reads the remembered name and address; clearing the box forgets them.
    store->Close();
    UpdateUntilDeleted();
    AdmiralClub* again = Open();
    EXPECT_EQ(again->GetField(PurchaseFields::kStreet)->GetText(), "1 Main St");
    EXPECT_EQ(again->GetField(PurchaseFields::kNumber)->GetText(), "");
    EXPECT_TRUE(again->GetRemember()->IsChecked());
    again->GetRemember()->SetChecked(false);
    again->OnCommand(AdmiralClub::kRememberId);
    EXPECT_EQ(ReadFile("Ann_AdmiralsClub.dat"), "");
}

// After a purchase with the form remembered, every file under the installation (the
// current folder, with "socket.log" and "debug.log") and under the home folder is read
// whole: none holds the card number or the security code, and the remembered name and
// address are in the user's own data folder, owner-only, not in the installation.
TEST_F(AdmiralClubTest, NoFileOfTheInstallationTheHomeFolderOrTheLogsHoldsTheCardAfterAPurchase)
{
    KvTest::TempDir home;
    KvTest::ScopedEnv homeSet("HOME", home.Path());
    KvTest::ScopedEnv dataUnset("XDG_DATA_HOME", std::nullopt);
    std::string error;
    const std::string folder = Platform::UserDataFolder(error);
    ASSERT_EQ(folder, home.Path() + "/.local/share/kvclient") << error;

    AdmiralClub* store = Open(folder);
    store->ShowTab(false);
    store->SelectPaymentKind(0);
    FillForm(*store);
    store->GetRemember()->SetChecked(true);
    store->GetPanel()->SetAmount(25000, true);
    channel_.frames.clear();
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    PremiumStoreAnswers::PurchaseResult(4, 30000.0f, std::bit_cast<uint32_t>(-25000.0f));
    store->Close();
    UpdateUntilDeleted();

    const std::string saved = folder + "/Ann_AdmiralsClub.dat";
    ASSERT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_EQ(std::filesystem::status(saved).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(ReadFile(saved).find("1 Main St"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Ann_AdmiralsClub.dat")) << "nothing of the form in the installation";

    int files = 0;
    for (const std::string& root : {std::filesystem::current_path().string(), home.Path()}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            const std::string bytes = ReadFile(entry.path().string());
            EXPECT_EQ(bytes.find(kCardNumber), std::string::npos) << entry.path();
            EXPECT_EQ(bytes.find(kCvv), std::string::npos) << entry.path();
        }
    }
    EXPECT_GE(files, 2) << "the border map and the remembered form were searched";
}

TEST_F(AdmiralClubTest, ABonusIsCreditedWithTheCodeThatWasSent)
{
    AdmiralClub* store = Open();
    PremiumStoreAnswers::PromoDollarsUsed(0);
    store->ShowTab(false);
    store->SelectPaymentKind(1);
    FillForm(*store);
    store->OpenPromoCodeDialog();
    ASSERT_NE(store->GetCodeDialog(), nullptr);
    store->GetCodeDialog()->GetCodeField()->SetEditText("ab12cd");
    PremiumStoreAnswers::ReferralResult(1);
    store->GetPanel()->SetAmount(10000, true);
    EXPECT_EQ(store->GetPanel()->GetBonusAmount(), 2500);

    channel_.frames.clear();
    store->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    const std::vector<uint8_t>& frame = channel_.frames[0];
    const Bytes tail = Join({B({1}), Str("AB12CD"), B({1})});
    ASSERT_GE(frame.size(), tail.size());
    EXPECT_EQ(Bytes(frame.end() - static_cast<std::ptrdiff_t>(tail.size()), frame.end()), tail);

    // A refused code after the order does not take the bonus from it.
    PremiumStoreAnswers::ReferralResult(0);
    PremiumStoreAnswers::PurchaseResult(4, 12500.0f, std::bit_cast<uint32_t>(-10000.0f));
    EXPECT_EQ(store->GetStatus()->GetText(),
              "You have purchased ~{yellow}~10,000~{normal}~ tokens. You received a bonus ~{yellow}~2,500~{normal}~ tokens! You now have "
              "~{green}~12,500~{normal}~ tokens available.");
}

TEST_F(AdmiralClubTest, TabWalksTheCardFormAndAClickMovesTheRing)
{
    AdmiralClub* store = Open();
    store->ShowTab(false);
    store->SelectPaymentKind(0);
    // A card form chosen starts at the card number.
    EXPECT_EQ(manager_.GetFocus(), store->GetField(PurchaseFields::kNumber));
    EXPECT_FALSE(store->GetCvvHelp()->IsHidden());
    EXPECT_FALSE(store->GetReturnPolicy()->IsHidden());
    EXPECT_TRUE(store->GetPayPalText()->IsHidden());

    // Tab goes through the nine fields in order and from the last back to the first.
    for (int32_t i = 1; i <= PurchaseFields::kCount; ++i) {
        EXPECT_TRUE(store->OnTabKey());
        EXPECT_EQ(manager_.GetFocus(), store->GetField(i % PurchaseFields::kCount)) << i;
    }

    // A click into a field puts the ring's cursor there; the next Tab goes on from it.
    TextEditWnd* city = store->GetField(PurchaseFields::kCity);
    EXPECT_TRUE(store->OnLButtonDown(city->GetX() + 2, city->GetY() + 2));
    EXPECT_EQ(manager_.GetFocus(), city);
    EXPECT_EQ(store->GetFocusCursor(), static_cast<size_t>(PurchaseFields::kCity));
    store->OnTabKey();
    EXPECT_EQ(manager_.GetFocus(), store->GetField(PurchaseFields::kState));

    // Focus given to a field some other way moves the cursor too.
    store->OnFocusChanged(store->GetField(PurchaseFields::kName));
    store->OnTabKey();
    EXPECT_EQ(manager_.GetFocus(), store->GetField(PurchaseFields::kStreet));

    // PayPal hides the form and shows how to pay by PayPal, naming the support address.
    store->SelectPaymentKind(2);
    EXPECT_TRUE(store->GetField(PurchaseFields::kNumber)->IsHidden());
    EXPECT_TRUE(store->GetCvvHelp()->IsHidden());
    EXPECT_FALSE(store->GetPayPalText()->IsHidden());
    const std::string paypal = store->GetPayPalText()->GetText();
    EXPECT_EQ(paypal.rfind("\t~{white}~PayPal payments require 1 to 2 days for processing. To buy Admiral Tokens with PayPal", 0), 0u);
    EXPECT_NE(paypal.find("purchase to the e-mail address help@kv.test\n\n\tBe sure to spell"), std::string::npos) << paypal;
    EXPECT_NE(paypal.find("\n\n Please send in U.S. dollars (USD), not other currencies."), std::string::npos) << paypal;
    store->ShowTab(true);
    EXPECT_TRUE(store->GetPayPalText()->IsHidden());
    EXPECT_EQ(store->GetAboutText(0), nullptr);
}

TEST_F(AdmiralClubTest, ATournamentStoreExplainsItselfAndSellsTourneyPoints)
{
    AdmiralClub* store
        = Attach(new AdmiralClub(AdmiralClubSetup {.accountName = "Ann", .tournament = true, .supportAddress = "help@kv.test", .keyboard = &manager_}, Trading()));
    EXPECT_EQ(store->GetTitle()->GetText(), "Tourney Points");
    EXPECT_EQ(store->GetList(), nullptr);
    EXPECT_EQ(store->GetAboutText(0)->GetText(), "About Tournament Games");
    EXPECT_EQ(store->GetAboutText(1)->GetText().rfind("\tTournament games are more structured than the free games.", 0), 0u);
    EXPECT_EQ(store->GetAboutText(2)->GetText(),
              " ~{green}~* ~{normal}~A more balanced playing field.\n\n ~{green}~* ~{normal}~A more sophisticated community.");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(store->GetAboutText(i)->IsHidden()) << i;

    store->ShowTab(false);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(store->GetAboutText(i)->IsHidden()) << i;
    store->SelectPaymentKind(2);
    const std::string paypal = store->GetPayPalText()->GetText();
    EXPECT_NE(paypal.find("To buy Tourney Points with PayPal"), std::string::npos) << paypal;
    EXPECT_NE(paypal.find("purchase to help@kv.test\n\n\tIn the subject line"), std::string::npos) << paypal;
    EXPECT_NE(paypal.find("~{yellow}~TOURNAMENT POINTS~{white}~."), std::string::npos) << paypal;
}

}  // namespace FileAdmiralClubTest
