// The server's placements of the player as the client object hands them to the
// in-space session: entering the world, open space in the same or another system,
// planet surfaces and their moon codes, docked screens.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "shell/ArenaHost.h"
#include "shell/ArenaPlacement.h"
#include "shell/ArenaSession.h"
#include "tests/shell/ClientFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Turns the client's calls into short strings, in call order, so a test can compare a whole
// placement with one list. StopAmbientSound, ClearPlanet and CloseScreen leave no entry, so an
// expected list says nothing about them.
class RecordingPlacement : public ArenaPlacement {
public:
    int CurrentStarSystem() const override { return current; }
    void ChangeStarSystem(int systemId) override { calls.push_back("change system " + std::to_string(systemId)); }
    void SetArrival(bool arriving, uint32_t record, int kind) override
    {
        calls.push_back(std::string(arriving ? "arrive " : "stay ") + std::to_string(record) + " kind " + std::to_string(kind));
    }
    void StopAmbientSound() override { }
    void SetDockedScreen(bool docked) override { calls.push_back(docked ? "docked" : "undocked"); }
    void ClearPlanet() override { }
    void EnterStarSystem(int systemId) override { calls.push_back("enter system " + std::to_string(systemId)); }
    void SetStarSystem(int systemId) override { calls.push_back("system " + std::to_string(systemId)); }
    void EnterSurface(int planet, int moon, uint32_t value) override
    {
        calls.push_back("surface " + std::to_string(planet) + " " + std::to_string(moon) + " " + std::to_string(value));
    }
    // The screen is written as its enum number, giving "open 0 in 2". The location code is
    // dropped, so no expectation covers it.
    void OpenScreen(Screen screen, int systemId, int /*locationCode*/) override
    {
        calls.push_back("open " + std::to_string(int(screen)) + " in " + std::to_string(systemId));
    }
    void CloseScreen(Screen) override { }
    void CloseAllScreens() override { calls.push_back("close all"); }
    // Kept apart from the calls: the last text replaces the one before, and the marker flag
    // becomes a " [UN]" suffix so that one string shows both.
    void SetLocationText(const std::string& text, bool unMarker) override { location = text + (unMarker ? " [UN]" : ""); }
    // Answers false and leaves the three output arguments unwritten.
    bool OnPlanetSurface(int&, int&, int&) const override { return false; }
    bool IsArenaDisplayed() const override { return true; }

    // ChangeStarSystem records its call but does not alter this, so each placement in a test is
    // judged as coming from system 1.
    int current = 1;
    std::vector<std::string> calls;
    std::string location;
};

class NoSession : public ArenaSession {
public:
    void FixedStep(double) override { }
    void SampleControls() override { }
    void Draw() override { }
    void InvalidateShownWorld(const Brisk::Rect&) override { }
};

// Makes the session the way the arena does: its roles are installed once it exists.
class RecordingHost : public ArenaHost {
public:
    // Both objects are borrowed and must outlive the host and the slots it fills.
    RecordingHost(ArenaSession& session, ArenaPlacement& placement)
        : session_(session)
        , placement_(placement)
    {
    }
    // Ignores its arguments and reports success. Because the slots are filled before it returns,
    // the client finds a session on its next placement and asks for no other.
    bool CreateArena(int, int) override
    {
        ++created;
        Brisk::ServiceSlot<ArenaSession>::Install(&session_);
        Brisk::ServiceSlot<ArenaPlacement>::Install(&placement_);
        return true;
    }
    // Empties both slots again, which is how TearDown can tell whether an arena is still standing.
    void DestroyArena() override
    {
        ++destroyed;
        Brisk::ServiceSlot<ArenaSession>::Remove(&session_);
        Brisk::ServiceSlot<ArenaPlacement>::Remove(&placement_);
    }

    int created = 0;
    int destroyed = 0;

private:
    ArenaSession& session_;
    ArenaPlacement& placement_;
};

class ClientPlacementTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ShellTest::ClientFixture::SetUp();
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(3));
        // The ids run from 0 to 2, so a placement naming system 1999 or 0xFFFFFFFF finds nothing.
        for (int id = 0; id < 3; ++id)
            galaxy.GetStarSystem(id)->SetPlanetsLoaded(true);
    }
    void TearDown() override
    {
        // The slots point at members of this fixture, so they are emptied before it goes. A test
        // that has already left the world finds the slot empty and skips this.
        if (Brisk::ServiceSlot<ArenaSession>::Get())
            host_.DestroyArena();
        DestroyClientGalaxy();
    }

    // Builds a message with the fixed record 7, the number seen in "arrive 7" and "stay 7". For
    // kind 0 the system entered comes from the place field; the other kinds take it from the
    // system field.
    static LocationChange Change(uint8_t kind, uint32_t place, uint32_t system, uint32_t value = 0)
    {
        LocationChange change;
        change.kind = kind;
        change.place = place;
        change.b = 7;
        change.c = system;
        change.d = value;
        return change;
    }

    RecordingPlacement placement_;
    NoSession session_;
    // Declared after the two objects it refers to and before the service that takes it, since
    // members are built in this order and destroyed in reverse.
    RecordingHost host_ { session_, placement_ };
    Brisk::ScopedService<ArenaHost> installedHost_ { host_ };
};

TEST_F(ClientPlacementTest, TheFirstPlacementEntersTheWorld)
{
    client_->SetGalaxyAddress("127.0.0.1", 1);
    ASSERT_TRUE(client_->IsEnterPending());
    client_->OnLocationChanged(Change(0, 2, 0));
    EXPECT_EQ(host_.created, 1);
    EXPECT_FALSE(client_->IsEnterPending());
    // Shows that the placement restarted the clock: at most a second has passed since.
    EXPECT_LE(client_->MsSinceLocationChange(), 1000);
    client_->OnLocationChanged(Change(0, 2, 0));
    EXPECT_EQ(host_.created, 1) << "a session exists: no second one";

    client_->RequestLogOut(true);
    EXPECT_TRUE(client_->IsGalaxyReconnectRequested());
    client_->RunDeferredActions();
    EXPECT_NE(std::find(placement_.calls.begin(), placement_.calls.end(), "close all"), placement_.calls.end());
    EXPECT_EQ(host_.destroyed, 0) << "the world is left at the next frame's end";
    // Logging out takes two passes: the first closes the screens while the arena still stands, the
    // second destroys it.
    client_->RunDeferredActions();
    EXPECT_EQ(host_.destroyed, 1);
}

TEST_F(ClientPlacementTest, ALogOutWithoutReconnectFadesTheScreenAtTheFramesEnd)
{
    client_->SetGalaxyAddress("127.0.0.1", 1);
    client_->OnLocationChanged(Change(0, 2, 0));
    client_->RequestLogOut(false);
    EXPECT_FALSE(client_->IsGalaxyReconnectRequested());
    EXPECT_FALSE(client_->ScreenFade().IsActive());
    // The request alone starts no fade. It begins here, together with the hold timer and the
    // closing of the screens.
    client_->AfterDraw();
    EXPECT_TRUE(client_->ScreenFade().IsActive());
    EXPECT_GT(client_->HoldTimer(), 0.0f);
    EXPECT_NE(std::find(placement_.calls.begin(), placement_.calls.end(), "close all"), placement_.calls.end());
}

TEST_F(ClientPlacementTest, PlacementsByKind)
{
    struct Case {
        LocationChange change;
        std::vector<std::string> calls;
        // What the location bar's text ends with after the place's name, or "=" and the
        // whole text.
        std::string location;
    };
    // The lists are compared exactly, order included. Place 1 equals the current system, so the
    // first row stays; place 2 differs, so the second changes system and arrives. For a surface
    // the low byte is the planet and the high byte the moon: 0x0302 is 770, below 1536, giving
    // planet 2 and moon 3. 1538 and 0xFF02 have the same low byte but lie above the limit, so the
    // moon is -1.
    const Case cases[] = {
        // Open space in the current system keeps the session there without arrival.
        { Change(0, 1, 0), { "stay 7 kind 0", "undocked", "enter system 1" }, " (0,0)" },
        { Change(0, 2, 0), { "change system 2", "arrive 7 kind 0", "undocked", "enter system 2" }, " (0,0)" },
        { Change(1, 3, 2), { "arrive 7 kind 1", "system 2", "open 0 in 2" }, "" },
        { Change(2, 3, 2), { "arrive 7 kind 2", "system 2", "open 1 in 2" }, "" },
        // A code below 1536 names planet 2's moon 3; from 1536 on the planet itself.
        { Change(3, 0x0302, 1, 99), { "arrive 7 kind 3", "system 1", "undocked", "surface 2 3 99" }, "" },
        { Change(3, 1536 + 2, 1, 99), { "arrive 7 kind 3", "system 1", "undocked", "surface 2 -1 99" }, "" },
        { Change(3, 0xFF02, 1, 99), { "arrive 7 kind 3", "system 1", "undocked", "surface 2 -1 99" }, "" },
        { Change(4, 0, 0), { "arrive 7 kind 4", "system 0", "open 2 in 0" }, "=Earth [UN]" },
        // An unknown system changes nothing.
        { Change(1, 3, 1999), {}, "=unchanged" },
        { Change(0, 0xFFFFFFFFu, 0), {}, "=unchanged" },
    };
    // Made directly, so the placements below meet a session that already exists.
    host_.CreateArena(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.change.kind) + " " + std::to_string(c.change.place));
        placement_.calls.clear();
        // A marker that survives only if the client sets no location text, which the rows with an
        // unknown system expect.
        placement_.location = "unchanged";
        client_->OnLocationChanged(c.change);
        EXPECT_EQ(placement_.calls, c.calls);
        // "=Earth [UN]" compares everything after the equals sign. Other rows compare only the
        // ending, and the size check asks for something in front of it.
        if (c.location.starts_with("=")) {
            EXPECT_EQ(placement_.location, c.location.substr(1));
        } else {
            EXPECT_TRUE(placement_.location.ends_with(c.location)) << placement_.location;
            EXPECT_GT(placement_.location.size(), c.location.size()) << "names the place";
        }
    }
}

} // namespace
