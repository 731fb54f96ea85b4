// The premium-token store's card purchase in the running client: the client object in
// this process with the sample installation, a real window under a private X server,
// real clicks and typing from xdotool, and the local game server on loopback playing
// tools/sample-galaxy/galaxy.script. The store opens through its window command, the
// form is filled and "Buy" clicked twice in a row: the server receives one purchase
// request with the bytes it expects, and afterwards no file of the installation, of
// the home folder or of the logs holds the card number or the security code.
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "net/GameRequestType.h"
#include "screens/store/AdmiralBuySell.h"
#include "screens/player/RecreateCharWnd.h"
#include "screens/store/AdmiralClub.h"
#include "screens/store/StoreOffers.h"
#include "tests/shell/fixtures/SampleScreensXvfb.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/RadioButtonGroupWnd.h"
#include "ui/widgets/TabWnd.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace FileSampleStoreXvfbTest {
namespace {

constexpr int32_t kStoreKind = 28;
constexpr const char* kCardNumber = "4111111111111111";
constexpr const char* kSecurityCode = "9731";

std::vector<uint8_t> Le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}
std::vector<uint8_t> LenText(const std::string& text)
{
    std::vector<uint8_t> bytes {uint8_t(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SampleStoreXvfbTest : public ShellTest::SampleScreensXvfbTest {
protected:
    void TearDown() override
    {
        ClearScreenHistory();
        ShellTest::SampleScreensXvfbTest::TearDown();
    }
    // Clicks into the field and types the text as a player does.
    void Type(AdmiralClub& store, int32_t field, const std::string& text)
    {
        TextEditWnd* edit = store.GetField(field);
        ASSERT_TRUE(ClickOn(edit));
        ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", text}));
        ASSERT_TRUE(RunUntil([&] { return edit->GetText() == text; })) << field << ": " << edit->GetText();
    }
    std::vector<std::vector<uint8_t>> Purchases()
    {
        std::vector<std::vector<uint8_t>> purchases;
        for (const std::vector<uint8_t>& body : Requests(GameRequest(70)))
            if (!body.empty() && body[0] == 1)
                purchases.push_back(body);
        return purchases;
    }

    KvTest::TempDir home_ {false};
    KvTest::ScopedEnv homeSet_ {"HOME", home_.Path()};
    KvTest::ScopedEnv dataUnset_ {"XDG_DATA_HOME", std::nullopt};
    UiTest::SkinRegistry storeSkins_ {ShellTest::SampleScreenSkins()};
};

}  // namespace

// The "Re-create Character" offer is bought on the re-creation screen: the store's
// "Purchase" opens that screen over the store and asks the galaxy for nothing.
TEST_F(SampleStoreXvfbTest, TheRecreationOfferOpensTheRecreationScreen)
{
    EnterSampleGalaxy();
    if (HasFatalFailure())
        return;
    AdmiralClub* store = Open<AdmiralClub>(kStoreKind);
    ASSERT_NE(store, nullptr);
    // The galaxy's answer to a store request carries the balance: enough for one.
    ASSERT_TRUE(SendFromGalaxy(70, StoreAnswer(5000.0f)));
    ASSERT_TRUE(RunUntil([&] { return store->GetTokens() == 5000.0f; })) << "the balance";

    ListWnd* list = store->GetList();
    int32_t row = -1;
    for (int32_t i = 0; i < list->GetRowCount(); ++i)
        if (list->GetItemData(i) == StoreOffers::kRecreateCharacter)
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ClickOn(list->GetItem(row)));
    ASSERT_TRUE(RunUntil([&] { return store->GetPanel()->GetItemCode() == StoreOffers::kRecreateCharacter; })) << "the offer chosen";
    ASSERT_TRUE(RunUntil([&] { return store->GetPanel()->GetMaximum() == 1; })) << "one re-creation for 5,000 tokens";
    const size_t storeRequests = Count(GameRequest(70));
    ASSERT_TRUE(ClickOn(store->GetPanel()->GetActionButton()));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<RecreateCharWnd*>(router_->GetCurrentScreen()) != nullptr; }))
        << "the re-creation screen";
    auto* recreation = dynamic_cast<RecreateCharWnd*>(router_->GetCurrentScreen());
    ASSERT_NE(World::PlayerCharacter(), nullptr);
    EXPECT_EQ(recreation->GetNameEdit()->GetText(), World::PlayerCharacter()->GetName()) << "the character to re-create";
    RunFrames(10);
    EXPECT_EQ(Count(GameRequest(70)), storeRequests) << "the purchase goes with the new character, from its Create button";
    Screenshot("sample-store-2-recreation");
}

TEST_F(SampleStoreXvfbTest, BuyClickedTwiceSendsOnePurchaseWithItsBytesAndLeavesNoCardBehind)
{
    EnterSampleGalaxy();
    if (HasFatalFailure())
        return;
    AdmiralClub* store = Open<AdmiralClub>(kStoreKind);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(ClickOn(store->GetTabs()->GetRightTab()));
    ASSERT_TRUE(RunUntil([&] { return !store->IsFirstTab(); })) << "the Buy Tokens tab";
    ASSERT_TRUE(ClickOn(store->GetPaymentKinds()->GetButtons().at(0)));
    ASSERT_TRUE(RunUntil([&] { return store->GetPaymentKind() == 0; })) << "paying by credit card";

    const std::vector<std::string> texts = {kCardNumber, "3", "7", kSecurityCode, "Ann Halvorsen", "1 Main St", "Kestrel", "KS", "66044"};
    for (int32_t field = 0; field < PurchaseFields::kCount; ++field)
        Type(*store, field, texts[size_t(field)]);
    // The box at the left end of its label.
    const RichTextCheckBox* remember = store->GetRemember();
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(remember->GetX() + 8),
                                 std::to_string(remember->GetY() + remember->GetHeight() / 2), "click", "1"}));
    ASSERT_TRUE(RunUntil([&] { return store->GetRemember()->IsChecked(); }));
    Screenshot("sample-store-1-form");

    // Two clicks in a row on "Buy": one request, with the bytes the server reads.
    ButtonWnd* buy = store->GetPanel()->GetActionButton();
    ASSERT_NE(buy, nullptr);
    const std::string x = std::to_string(buy->GetX() + buy->GetWidth() / 2), y = std::to_string(buy->GetY() + buy->GetHeight() / 2);
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), x, y, "click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(RunUntil([&] { return !Purchases().empty(); })) << "the purchase request";
    ASSERT_TRUE(store->IsOrderLocked());
    RunFrames(10);
    const std::vector<std::vector<uint8_t>> purchases = Purchases();
    ASSERT_EQ(purchases.size(), 1u) << "the second click spends nothing";
    std::vector<uint8_t> expected {1};
    for (const std::vector<uint8_t>& part : {Le32(uint32_t(store->GetPanel()->GetAmount() / 1000)), LenText("Ann Halvorsen"), LenText(kCardNumber),
                                             LenText("0307"), LenText(kSecurityCode), LenText("1 Main St"), LenText("Kestrel"), LenText("KS"),
                                             LenText("66044"), std::vector<uint8_t> {0}, LenText(""), std::vector<uint8_t> {0}})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(purchases[0], expected);
    EXPECT_TRUE(store->GetField(0)->GetText().empty()) << "the card fields are emptied once sent";
    EXPECT_TRUE(store->GetField(3)->GetText().empty());
    CloseScreen(store);

    // No file of the installation (the logs among them) or of the home folder holds
    // the card number or the code; the home folder holds the remembered address.
    int files = 0;
    bool address = false;
    for (const std::string& root : {folder_.Path(), home_.Path()}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            const std::string bytes = FileBytes(entry.path());
            EXPECT_EQ(bytes.find(kCardNumber), std::string::npos) << entry.path();
            EXPECT_EQ(bytes.find(kSecurityCode), std::string::npos) << entry.path();
            address = address || (entry.path().string().starts_with(home_.Path()) && bytes.find("1 Main St") != std::string::npos);
        }
    }
    EXPECT_GT(files, 10) << "the installation was searched";
    EXPECT_TRUE(address) << "the remembered name and address";
}

}  // namespace FileSampleStoreXvfbTest
