/*
 * Checks how the inn works out its hourly rate and the hours a player can pay for, how it words
 * them, and how it logs the player out. The window reads credits and balance from the character
 * record, the base rate from the port, the protection from the rules and the reputation from the
 * standing service. After a change to these while the window is open, a test calls
 * OnClientBroadcast to have the texts written anew. The log-out button ends in a request that
 * RecordingExit keeps.
 */
#include "screens/port/InnWnd.h"

#include "client/SessionExit.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "space/RelationRules.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/RichTextFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace FileInnWndTest {
namespace {

using namespace PortTest;

// Fixed answers to the relation questions, with the protection as the one a test can switch. The
// object is its own service for as long as it lives. installed_ stays the last member so that
// protection is set before the object is published and the slot is released first on destruction.
class Rules : public RelationRules {
public:
    bool IsObserver() const override { return false; }
    bool HasUNProtection() const override { return protection; }
    bool IsOnPlanetSurface() const override { return false; }
    bool HasCorporationAccess() const override { return false; }
    bool protection = true;

private:
    Brisk::ScopedService<RelationRules> installed_ {*this};
};

// Keeps the reconnect flag of each log-out request instead of ending a session. As in Rules,
// installed_ comes last, so the vector exists for the whole time the service can be reached.
class RecordingExit : public SessionExit {
public:
    void RequestLogOut(bool reconnect) override { requests.push_back(reconnect); }
    std::vector<bool> requests;

private:
    Brisk::ScopedService<SessionExit> installed_ {*this};
};

// The inn in a real window under SDL's dummy driver, with the sample installation's
// border map, over a port record and the player's figures from a real status update.
class InnWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    InnWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/inn.def");
        world_.character = &character_;
    }

    void SetFigures(int32_t credits, int32_t balance)
    {
        const Bytes status = Join({U32(7), U16(100), U32(static_cast<uint32_t>(credits)), U32(static_cast<uint32_t>(balance))});
        PacketReader reader(status.data(), status.size());
        character_.ReadStatusUpdate(reader);
    }
    // Starts from a fresh WharfholdData, so a second call replaces the port's data and carries
    // nothing over from the first.
    void SetPort(int32_t rate, bool regular)
    {
        WharfholdData data;
        data.innRate = rate;
        data.regularCustomer = regular;
        port_.SetData(data);
    }
    // A null port is allowed and stands for an inn without a port record, which makes the stay
    // free.
    InnWnd* Open(ClientWharfhold* port)
    {
        auto* wnd = new InnWnd(world_, rules_, port);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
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
                                  {"BluePlasmaInset", 1, 16, 16},
                                  {"BlueButtonLarge", 4, 144, 48}}};
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    ClientWharfhold port_;
    Rules rules_;
    WorldTest::FixedStanding standing_;
    // Must follow standing_, since it publishes that object and has to withdraw it before the
    // object is destroyed.
    Brisk::ScopedService<PlayerStanding> installedStanding_ {standing_};
    RecordingExit exit_;
};

}  // namespace

// Credits and balance are added before the division: 2,000 + 1,000 at a rate of 1,000 gives 3
// hours, and 123,456,789 at 2,500 gives 49,382.7, cut to 49,382. The sum needs 64 bits, as
// 2,500,000,000 is past the int32_t range and is held at its maximum. A negative sum, -4,000 here,
// and a rate of 0 or below give 0 hours.
TEST(InnHoursTest, TheHoursAreTheFiguresOverTheRateTruncatedAndHeldInRange)
{
    struct Case {
        int64_t credits, balance;
        int32_t rate;
        int32_t hours;
    };
    const Case cases[] = {
        {1500, 0, 1000, 1},
        {999, 0, 1000, 0},
        {2000, 1000, 1000, 3},
        {123456789, 0, 2500, 49382},
        {-5000, 1000, 100, 0},
        {2000000000, 500000000, 1, std::numeric_limits<int32_t>::max()},
        {5000, 0, 0, 0},
        {5000, 0, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InnWnd::AffordableHours(c.credits, c.balance, c.rate), c.hours) << c.credits << " / " << c.rate;
}

TEST_F(InnWndTest, TheInnWordsTheRateFiguresAndHoursAndLogsOutToTheLogInScreen)
{
    SetFigures(123456789, 0);
    SetPort(1000, false);
    InnWnd* inn = Open(&port_);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(inn->GetTitle()->GetText(), "Deep Space Inn");
    EXPECT_EQ(inn->GetWelcomeText()->GetText(),
              "Welcome to the ~{green}~Deep Space Inn~{normal}~. You're welcome to stay here and leave your ship docked. It's a "
              "lot safer than out in space. Of course, we'll have to charge you the standard rate of ~{yellow}~1,000~{normal}~ "
              "credits per hour that you stay here.");
    EXPECT_EQ(inn->GetCreditsLine()->GetText(), "~{white}~Credits on your person........ ~{green}~123,456,789");
    EXPECT_EQ(inn->GetBankLine()->GetText(), "~{white}~Credits in bank account....... ~{green}~0");
    // 123,456,789 / 1,000 is 123,456.789, and the fraction is dropped, not rounded.
    EXPECT_EQ(inn->GetHoursLine()->GetText(), "~{white}~Hours you can afford to stay : ~{yellow}~123,456");
    // The welcome starts in the title grey (red 176, green 180, blue 192) as the screen shows it.
    EXPECT_GT(UiTest::InkCount(*inn->GetWelcomeText(), 0xB0B4C0), 0);

    // A regular customer pays half; a reputation below -999.99 triples it.
    SetFigures(1500, 0);
    SetPort(4000, true);
    standing_.reputation = -1000.0f;
    // The port, the purse and the reputation changed under the open window; the broadcast makes it
    // word its lines again.
    inn->OnClientBroadcast(0);
    // 4,000 halved is 2,000, and three times that is 6,000, so both rules apply together. The
    // 1,500 credits do not cover one such hour, hence the 0 below.
    EXPECT_EQ(inn->GetWelcomeText()->GetText(),
              "Welcome back to the Inn you old drunk! For you my friend, I will charge you only ~{yellow}~6,000 ~{white}~credits "
              "per hour that you stay here.");
    EXPECT_EQ(inn->GetHoursLine()->GetText(), "~{white}~Hours you can afford to stay : ~{yellow}~0");

    // A rate of 0 from the server is not divided by.
    SetPort(0, false);
    inn->OnClientBroadcast(0);
    // AffordableHours returns 0 for a rate of 0, which would read as no stay at all, so the window
    // shows this wording in its place.
    EXPECT_EQ(inn->GetHoursLine()->GetText(), "~{white}~Hours you can afford to stay : ~{yellow}~no limit");

    Click(inn->GetLogOutButton()->GetX() + 20, inn->GetLogOutButton()->GetY() + 20);
    // One request, with reconnect false: the player goes to the log-in screen and is not connected
    // again.
    EXPECT_EQ(exit_.requests, std::vector<bool> {false});
}

TEST_F(InnWndTest, WithoutProtectionOrPortTheStayIsFreeAndTheLinesStayEmpty)
{
    SetFigures(1500, 0);
    SetPort(1000, false);
    // Set before Open so that the window is already built with the free wording. Figures and rate
    // are left in place to show that the lines stay empty in spite of them.
    rules_.protection = false;
    InnWnd* inn = Open(&port_);
    const std::string free
        = "Welcome to the ~{green}~Deep Space Inn~{normal}~. You can stay here and go offline at no cost in this pax galaxy.";
    EXPECT_EQ(inn->GetWelcomeText()->GetText(), free);
    EXPECT_EQ(inn->GetCreditsLine()->GetText(), "");
    EXPECT_EQ(inn->GetHoursLine()->GetText(), "");
    inn->Close();
    UpdateUntilDeleted();

    // Protection is back on, so the missing port is the sole reason for the free stay in this
    // half.
    rules_.protection = true;
    InnWnd* portless = Open(nullptr);
    EXPECT_EQ(portless->GetWelcomeText()->GetText(), free);
    EXPECT_EQ(portless->GetBankLine()->GetText(), "");
}

}  // namespace FileInnWndTest
