#include "engine/core/ServiceSlot.h"
#include "hud/panels/CaptainList.h"
#include "hud/panels/Radar.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "protocol/messages/CharacterMessages.h"
#include "protocol/roles/CaptainsInSystem.h"
#include "tests/game/PacketFixture.h"
#include "tests/hud/HudPanelFixture.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileCaptainListTest {
namespace {

struct Captain {
    uint32_t characterId;
    uint32_t objectId;
    uint32_t experience;
    int32_t reputation;
    std::string name;
    bool highlight;
};

// Message 44 as the server writes it: mode 0 with the whole list, mode 1 one arrival.
std::vector<uint8_t> CaptainsMessage(uint8_t mode, const std::vector<Captain>& captains)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU8(mode);
        if (mode == 0)
            p.AddU32(static_cast<uint32_t>(captains.size()));
        for (const Captain& c : captains) {
            p.AddU32(c.characterId);
            p.AddU32(c.objectId);
            p.AddU32(c.experience);
            p.AddU32(static_cast<uint32_t>(c.reputation));
            p.AddString(c.name);
            p.AddU8(0);
            p.AddU8(c.highlight ? 1 : 0);
            p.AddU32(0);
            p.AddU32(0);
            p.AddU32(0);
        }
    });
}

// The captains handlers' role as the session will answer it: the list the HUD keeps
// and the radar's rows.
class CaptainScreens : public CaptainsInSystem {
public:
    explicit CaptainScreens(CaptainList& list) : list_(list) {}
    void ClearCaptains() override { list_.Clear(); }
    void AddCaptain(const CaptainEntry& captain) override { list_.Add(captain); }
    void RebuildCaptainRows() override
    {
        ++rebuilds;
        if (radar)
            radar->FillCaptainList(true);
    }
    bool SetCaptainRankTitle(uint32_t id, const std::string& title) override { return list_.SetRankTitle(id, title); }
    void RefreshRadarCaptainName(uint32_t id) override
    {
        if (radar)
            radar->RefreshCaptainName(id);
    }
    void LabelCaptainShip(uint32_t, const std::string&, std::optional<uint32_t>, int32_t) override {}

    Radar* radar = nullptr;
    int rebuilds = 0;

private:
    CaptainList& list_;
};

class CaptainListTest : public HudTest::HudPanelFixture {
protected:
    void Deliver(const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        CharacterMessages::HandleCaptainsInSystem(reader);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CaptainEntry& entry : list_.Entries())
            names.push_back(entry.name);
        return names;
    }

    CaptainList list_;
    CaptainScreens screens_ {list_};
    Brisk::ScopedService<CaptainsInSystem> installed_ {screens_};
};

// The whole list fills the radar's rows in the server's order with their titles and
// colours; "New Cadet" in any case is left out; a cut message changes nothing.
TEST_F(CaptainListTest, MessageFillsTheListAndTheRadarRows)
{
    auto* radar = Add(new Radar(RadarSetup {.x = 760, .y = 440, .captains = &list_}));
    screens_.radar = radar;
    const std::vector<Captain> captains = {{11, 501, 30000, 10, "Orin Vale", true},
                                           {12, 502, 0, 0, "nEw CaDeT", true},
                                           {13, 503, 50, -5, "Mira Solen", false}};
    Deliver(CaptainsMessage(0, captains));
    EXPECT_EQ(Names(), (std::vector<std::string> {"Orin Vale", "Mira Solen"}));
    ASSERT_EQ(radar->GetCaptainRows()->GetRowCount(), 2);
    const auto* first = dynamic_cast<RichTextSprite*>(radar->GetCaptainRows()->GetItem(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), "Commander Orin Vale");
    EXPECT_EQ(CaptainList::RowColor(list_.Entries()[0]), 0x0000B0u);
    EXPECT_EQ(CaptainList::RowColor(list_.Entries()[1]), 0x7A7A7Au);

    // Cut anywhere inside, the message is dropped whole.
    const std::vector<uint8_t> body = CaptainsMessage(0, {{21, 601, 0, 0, "Late", true}});
    for (size_t length = 1; length < body.size(); ++length)
        Deliver(std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length)));
    EXPECT_EQ(Names(), (std::vector<std::string> {"Orin Vale", "Mira Solen"}));
    EXPECT_EQ(radar->GetCaptainRows()->GetRowCount(), 2);

    // A title that is no rank title shows cyan and the row takes it.
    ASSERT_TRUE(list_.SetRankTitle(11, "Harbourmaster"));
    radar->RefreshCaptainName(11);
    EXPECT_EQ(first->GetText(), "Harbourmaster Orin Vale");
    EXPECT_EQ(CaptainList::RowColor(list_.Entries()[0]), 0x00B0B0u);

    Deliver(CaptainsMessage(0, {}));
    EXPECT_TRUE(list_.Entries().empty());
    EXPECT_EQ(radar->GetCaptainRows()->GetRowCount(), 0);
}

// An arrival is appended even when listed already; a removal by ship takes the first
// of them and keeps the order of the rest.
TEST_F(CaptainListTest, ArrivalsAndRemovals)
{
    Deliver(CaptainsMessage(0, {{11, 501, 0, 0, "A", true}, {12, 502, 0, 0, "B", true}, {13, 503, 0, 0, "C", true}}));
    Deliver(CaptainsMessage(1, {{11, 501, 0, 0, "A", true}}));
    EXPECT_EQ(Names(), (std::vector<std::string> {"A", "B", "C", "A"}));
    EXPECT_TRUE(list_.RemoveByObjectId(501));
    EXPECT_EQ(Names(), (std::vector<std::string> {"B", "C", "A"}));
    EXPECT_TRUE(list_.RemoveByObjectId(502));
    EXPECT_EQ(Names(), (std::vector<std::string> {"C", "A"}));
    EXPECT_FALSE(list_.RemoveByObjectId(999));
    EXPECT_EQ(list_.FindByObjectId(503)->name, "C");
    EXPECT_EQ(list_.FindById(77), nullptr);
    // Modes other than 0 and 1 carry no captain.
    Deliver(GameTest::Body([](BuildPacket& p) { p.AddU8(5); }));
    EXPECT_EQ(Names(), (std::vector<std::string> {"C", "A"}));
}

}  // namespace
}  // namespace FileCaptainListTest
