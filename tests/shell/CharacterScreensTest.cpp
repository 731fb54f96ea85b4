#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/records/ClientCharacter.h"
#include "hud/GameHud.h"
#include "hud/panels/Radar.h"
#include "net/PacketReader.h"
#include "protocol/messages/CharacterMessages.h"
#include "protocol/roles/CharacterScreens.h"
#include "screens/player/CharacterWnd.h"
#include "shell/CharacterScreensDesk.h"
#include "shell/kvclient/KVClient.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/ClientFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileCharacterScreensTest {
namespace {

using CharacterScreensTest = ShellTest::ClientFixture;

void AddCaptain(BuildPacket& p, uint32_t characterId, uint32_t objectId, const std::string& name)
{
    p.AddU32(characterId);
    p.AddU32(objectId);
    p.AddU32(12000);
    p.AddU32(5);
    p.AddString(name);
    p.AddBool(false);
    p.AddBool(true);
    p.AddU32(0);
    p.AddU32(0);
    p.AddU32(5);
}

void Handle(void (*handler)(PacketReader&), const std::vector<uint8_t>& body)
{
    PacketReader reader(body.data(), body.size());
    handler(reader);
}

}  // namespace

// With the game world the desk answers the character messages: the captains of the
// system fill its list and the radar's rows, and the open profile takes its record.
TEST_F(CharacterScreensTest, TheCaptainsReachTheRadarAndTheProfileItsRecord)
{
    EXPECT_EQ(Brisk::ServiceSlot<CharacterScreens>::Get(), nullptr);
    client_->EnterWorld();
    CharacterScreensDesk* desk = client_->CharacterDesk();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(Brisk::ServiceSlot<CharacterScreens>::Get(), desk);

    Handle(CharacterMessages::HandleCaptainsInSystem, GameTest::Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(2);
        AddCaptain(p, 90, 900, "Orrin");
        AddCaptain(p, 91, 901, "Pell");
    }));
    ASSERT_EQ(desk->Captains().Entries().size(), 2u);
    EXPECT_EQ(desk->Captains().Entries()[1].name, "Pell");
    Radar* radar = client_->Hud()->GetRadar();
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(radar->GetCaptainRows(), nullptr);
    EXPECT_EQ(radar->GetCaptainRows()->GetRowCount(), 2);

    // No profile open: the character record asked to open one opens it.
    EXPECT_EQ(desk->ShownCharacterId(), -1);
    const std::vector<uint8_t> record = GameTest::Body([](BuildPacket& p) {
        p.AddBool(true);
        p.AddU32(90);
        GameTest::CharacterFields fields;
        fields.name = "Orrin";
        fields.rankTitle = "Captain";
        GameTest::WriteCharacterRecord(p, fields);
    });
    Handle(CharacterMessages::HandleCharacterList, record);
    CharacterWnd* profile = desk->GetProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(desk->ShownCharacterId(), 90);
    EXPECT_TRUE(desk->IsShowingOtherPlayer());
    Handle(CharacterMessages::HandleCharacterList, record);
    EXPECT_NE(profile->GetNameText()->GetText().find("Orrin"), std::string::npos);
    EXPECT_EQ(profile->Record().GetName(), "Orrin");

    // A second profile replaces the first; the desk follows the one that is open.
    ASSERT_TRUE(client_->OpenCharacterProfile(91));
    client_->RootDrawList()->Update(0.0);
    ASSERT_NE(desk->GetProfile(), nullptr);
    EXPECT_EQ(desk->ShownCharacterId(), 91);
    desk->GetProfile()->Close();
    // The draw list deletes closed windows within a time budget a frame, so a loaded
    // machine may take more than one frame.
    for (int frame = 0; frame < 100 && desk->GetProfile() != nullptr; ++frame)
        client_->RootDrawList()->Update(0.0);
    EXPECT_EQ(desk->GetProfile(), nullptr);
}

}  // namespace FileCharacterScreensTest
