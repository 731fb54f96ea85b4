// The session's nearest planet, where the radar sits, the "/command" chat line and
// the window commands that need the game world.
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotCourses.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "space/GObj.h"
#include "space/bodies/GPlanet.h"

#include <string>

namespace {

// Finds the planet nearest to a point, works out the radar's corner from the screen size, sends
// numbered commands as chat lines and tells which window commands need the game world.
constexpr int32_t kRadarRight = 254;
constexpr int32_t kRadarBottom = 303;

}  // namespace

GPlanet* ArenaView::FindNearestPlanet(float x, float y, bool planetLike) const
{
    float distance = 0.0f;
    // The cast gives null when the nearest body is no GPlanet; the search does not go on to the
    // next one. The distance is required by the call and dropped here.
    return dynamic_cast<GPlanet*>(courses_->FindNearestBody(x, y, distance, true, planetLike));
}

int32_t ArenaView::GetRadarX() const
{
    // A fixed distance from the right edge: a width of 1024 gives 770.
    return screenRect_.Width() - kRadarRight;
}

int32_t ArenaView::GetRadarY() const
{
    return screenRect_.Height() - kRadarBottom;
}

void ArenaView::SendCommand(int32_t number)
{
    ChatLineSender* sender = Brisk::ServiceSlot<ChatLineSender>::Get();
    if (sender == nullptr) {
        Brisk::LogNotHandled("ChatLineSender", "SendCommand");
        return;
    }
    sender->SendChatLine("/command " + std::to_string(number));
}

bool ArenaView::IsWorldScreenCommand(int32_t kind)
{
    return kind == 1 || kind == 11 || kind == 12 || kind == 13 || kind == 18 || kind == 26;
}
