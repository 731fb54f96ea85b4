#pragma once

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "protocol/roles/SpaceClient.h"
#include "tests/shell/ClientFixture.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace ShellTest {

// The client object of ClientFixture in a galaxy of three star systems whose planet
// lists have come, so that a placement shows a system at once; the world is left and
// the galaxy dropped after each test.
class WorldClientFixture : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(3));
        for (int id = 0; id < 3; ++id)
            galaxy.GetStarSystem(id)->SetPlanetsLoaded(true);
    }
    void TearDown() override
    {
        client_->World().LeaveWorld();
        DestroyClientGalaxy();
    }

    // A placement as the server's location message carries it.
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
};

}  // namespace ShellTest
