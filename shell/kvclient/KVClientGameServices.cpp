// What the watch messages ask of the client object: the soccer ball's id is that of
// the session's ball object, -1 outside a soccer game or while no ball is in view.
#include "engine/core/ServiceSlot.h"
#include "shell/kvclient/KVClient.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/weapons/GBall.h"

uint32_t KVClient::SoccerBallId() const
{
    // -1 when there is no ball: no object has that id, so following it follows nothing.
    if (!arena_ || !IsSoccerGame())
        return uint32_t(-1);
    for (const GObj* object : arena_->Objects())
        if (object->GetObjectType() == GBall::kObjectType)
            return uint32_t(object->GetId());
    return uint32_t(-1);
}
