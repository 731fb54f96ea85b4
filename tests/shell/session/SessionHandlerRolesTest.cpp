// The session handlers reach the client object through the roles it installs, one
// per group of handlers: each message below goes through its real handler into the
// real client, which keeps what it says.
#include "shell/session/WorldHost.h"
#include "shell/session/GalaxyConnection.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "protocol/messages/SessionMessages.h"
#include "protocol/roles/AccountClient.h"
#include "protocol/roles/AssetClient.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/LoginClient.h"
#include "protocol/roles/WatchClient.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/ClientFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace FileSessionHandlerRolesTest {
namespace {

using Handler = void (*)(PacketReader&);

class SessionHandlerRolesTest : public ShellTest::ClientFixture {
protected:
    static void Deliver(Handler handler, const std::function<void(BuildPacket&)>& fill)
    {
        const std::vector<uint8_t> body = GameTest::Body(fill);
        PacketReader reader(body.data(), body.size());
        handler(reader);
    }
};

TEST_F(SessionHandlerRolesTest, TheClientInstallsEveryRoleOfTheSessionHandlers)
{
    EXPECT_EQ(Brisk::ServiceSlot<LoginClient>::Get(), &client_->Login());
    EXPECT_EQ(Brisk::ServiceSlot<AccountClient>::Get(), &client_->Connection());
    EXPECT_EQ(Brisk::ServiceSlot<ClientModes>::Get(), &client_->Connection());
    EXPECT_EQ(Brisk::ServiceSlot<WatchClient>::Get(), &client_->World());
    EXPECT_EQ(Brisk::ServiceSlot<AssetClient>::Get(), &client_->Connection());
}

TEST_F(SessionHandlerRolesTest, EachGroupOfHandlersReachesTheClient)
{
    // ClientModes: movement over TCP, the server-kept option and the mode flags.
    EXPECT_FALSE(client_->Connection().IsTcpMovement());
    Deliver(SessionMessages::HandleMovementOverTcp, [](BuildPacket&) {});
    EXPECT_TRUE(client_->Connection().IsTcpMovement());
    Deliver(SessionMessages::HandleOptionFlag, [](BuildPacket& p) { p.AddBool(true); });
    EXPECT_TRUE(client_->Options()->emailAlerts);
    Deliver(SessionMessages::HandleModeFlags, [](BuildPacket& p) {
        p.AddBool(true);
        p.AddBool(true);
    });
    EXPECT_FALSE(client_->Connection().Modes().staffMode) << "only a staff account turns staff mode on";
    EXPECT_TRUE(client_->Connection().Modes().secondModeOption);

    // AccountClient: a client run for the first time just now gets the first view mode.
    Deliver(SessionMessages::HandleViewMode, [](BuildPacket&) {});
    EXPECT_TRUE(client_->Connection().Modes().viewModeFlag);
    EXPECT_EQ(client_->Connection().Modes().viewMode, 1);

    // WatchClient: the join prompt's spectating states.
    Deliver(SessionMessages::HandleJoinGamePrompt, [](BuildPacket& p) { p.AddU32(1); });
    EXPECT_TRUE(client_->World().IsObserverMode());
    Deliver(SessionMessages::HandleJoinGamePrompt, [](BuildPacket& p) { p.AddU32(2); });
    EXPECT_FALSE(client_->World().IsObserverMode());
}

}  // namespace
}  // namespace FileSessionHandlerRolesTest
