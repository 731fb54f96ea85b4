// Messages per second through the dispatcher into the model. The busy space scene is
// one frame's traffic in a crowded system: hundreds of movement states, bullet
// batches, fired weapons and a ship status, handed to a session that keeps each
// object's last state. New objects stay out: their handler prints a line to the
// console for each.
#include "engine/core/ServiceSlot.h"
#include "net/BuildPacket.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/SpaceObjects.h"
#include "tests/game/PacketFixture.h"

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

namespace {

// The type is kept beside the body and not inside it, because Dispatch takes the number and the
// reader as separate arguments.
struct Message {
    uint16_t type;
    std::vector<uint8_t> body;
};

// Both PlayerLocation and the movement bodies use this constant, so the messages always name the
// location the session reports for the player.
constexpr uint32_t kLocation = 5;
constexpr int kMovers = 400;

// A session that keeps the last state of every object, as the real one's lookup by
// id does, and counts what it is told.
class SceneSession : public SpaceObjects, public SpaceCombat {
public:
    // Assigning an empty state discards the last movement kept for an id that is already present.
    void CreateOrUpdate(const SpaceObjectRecord& record) override { objects[record.id] = {}; }
    void RemoveObject(uint32_t id, int32_t) override { objects.erase(id); }
    void RemoveObjectsOfType(int32_t, bool) override {}
    void SetLabel(uint32_t, const std::string&) override {}
    void JumpObject(int32_t, float, float) override {}
    uint32_t PlayerLocation() const override { return kLocation; }
    // operator[] inserts an unknown id, so a movement needs no CreateOrUpdate before it. A
    // repeated id overwrites its entry, so replaying ids 0 to 399 doesn't grow the map past 400
    // entries.
    void ApplyMovement(const MovementState& state, float) override { objects[state.objectId] = state; }
    void AddTurret(const TurretRecord&) override {}
    void FireMountedWeapon(const MountedFire&) override { ++events; }
    void SetShipStatus(const ShipStatus&) override { ++events; }
    void ShowDuelNotice(const DuelNotice&) override {}
    void ShowWeaponHit(const WeaponEvent&) override { ++events; }
    void FireWeapon(const WeaponEvent&) override { ++events; }
    void OnEscapePod() override {}
    void UpdateMine(uint32_t, uint32_t) override {}
    void TurnIntoPickup(uint32_t) override {}
    void ShowRadarPortrait(uint32_t, uint32_t, uint32_t) override {}
    void DomeFire(const DomeShot&) override {}
    void SpawnBullet(const BulletRecord&) override { ++events; }
    int CurrentColonyLevel() const override { return 0; }

    std::unordered_map<uint32_t, MovementState> objects;
    // Runs on over the whole benchmark and isn't reset between frames.
    uint64_t events = 0;
};

class SceneClient : public SpaceClient {
public:
    // A fixed lag keeps clock reads out of the measurement and makes every pass see the same
    // value.
    float ServerTimeLag(uint32_t) const override { return 0.05f; }
    void ChangeLocation(const LocationChange&) override {}
    void NoteShipStatus() override {}
    void KeepShipStatus(const ShipStatus&) override {}
};

// Builds 400 movement, 20 type 10, 10 type 109 and one type 30 message, 431 in all. The order in
// which fields are added is the wire layout, so it must stay in step with what the handlers read.
std::vector<Message> BusySpaceFrame()
{
    std::vector<Message> frame;
    for (uint32_t id = 0; id < kMovers; ++id) {
        frame.push_back({81, GameTest::Body([&](BuildPacket& p) {
                             p.AddU32(1000);
                             p.AddU32(kLocation);
                             p.AddU32(id);
                             // Four consecutive values starting at the id: id 5 gives 5, 6, 7 and
                             // 8.
                             for (int i = 0; i < 4; ++i)
                                 p.AddFloat(static_cast<float>(id) + i);
                             // The cast keeps the low byte, so ids from 256 up wrap: 256 gives 0
                             // and 399 gives 143.
                             p.AddU8(static_cast<uint8_t>(id));
                             p.AddU8(0);
                             p.AddU8(0);
                         })});
    }
    // These ids, 0 to 19, are also among the movers' ids.
    for (uint32_t id = 0; id < 20; ++id) {
        frame.push_back({10, GameTest::Body([&](BuildPacket& p) {
                             p.AddU32(id);
                             p.AddU32(0);
                             p.AddU32(0);
                             p.AddU32(1000);
                         })});
    }
    for (int batch = 0; batch < 10; ++batch) {
        frame.push_back({109, GameTest::Body([&](BuildPacket& p) {
                             p.AddU32(1000);
                             // Equals the bound of the loop below; change both together. Ten
                             // batches of 30 make 300 records a frame.
                             p.AddU32(30);
                             for (uint32_t i = 0; i < 30; ++i) {
                                 for (int f = 0; f < 4; ++f)
                                     p.AddFloat(1.0f);
                                 p.AddU32(i);
                                 p.AddU32(0);
                                 p.AddU8(1);
                             }
                         })});
    }
    frame.push_back({30, GameTest::Body([](BuildPacket& p) {
                         p.AddU32(1000);
                         p.AddU32(100);
                         p.AddFloat(900.0f);
                         p.AddU32(0);
                         p.AddBool(false);
                         p.AddBool(false);
                         p.AddFloat(0.0f);
                         p.AddFloat(0.0f);
                     })});
    return frame;
}

void BusySpaceScene(benchmark::State& state)
{
    MessageDispatcher dispatcher;
    ProtocolHandlers::AttachAll(dispatcher);
    SceneSession session;
    SceneClient client;
    // The guards are declared after the session and client, so they are destroyed first and no
    // service outlives its object. One session stands behind both SpaceObjects and SpaceCombat,
    // which gathers the states and the event count in one place.
    Brisk::ScopedService<SpaceClient> clientInstalled(client);
    Brisk::ScopedService<SpaceObjects> objects(session);
    Brisk::ScopedService<SpaceCombat> combat(session);
    // Built before the timed loop, so packing the bodies isn't measured.
    const std::vector<Message> frame = BusySpaceFrame();
    for (auto _ : state) {
        for (const Message& message : frame) {
            // Each message gets a fresh reader, so every pass reads the same stored body from its
            // start.
            PacketReader reader(message.body.data(), message.body.size());
            dispatcher.Dispatch(message.type, reader);
        }
    }
    // Makes the count observable, so the compiler can't discard the work that leads to it.
    benchmark::DoNotOptimize(session.events);
    // Counts messages, not frames: 10 iterations report 4,310 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
    state.counters["messages/frame"] = static_cast<double>(frame.size());
}
BENCHMARK(BusySpaceScene);

}  // namespace
