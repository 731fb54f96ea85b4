/*
 * Hands one dispatcher to ten handler groups in turn, so that a single call attaches them all.
 */
#include "protocol/ProtocolHandlers.h"

#include "protocol/CharacterMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/CombatMessages.h"
#include "protocol/CommunityMessages.h"
#include "protocol/GalaxyMessages.h"
#include "protocol/NoticeMessages.h"
#include "protocol/SessionMessages.h"
#include "protocol/SoundMessages.h"
#include "protocol/SpaceMessages.h"
#include "protocol/StationMessages.h"

namespace ProtocolHandlers {

// The list is written out by hand: a new group's handlers are attached by this call only once its
// `Attach` is added here.
void AttachAll(MessageDispatcher& dispatcher)
{
    CharacterMessages::Attach(dispatcher);
    ChatMessages::Attach(dispatcher);
    GalaxyMessages::Attach(dispatcher);
    NoticeMessages::Attach(dispatcher);
    SessionMessages::Attach(dispatcher);
    SoundMessages::Attach(dispatcher);
    SpaceMessages::Attach(dispatcher);
    CombatMessages::Attach(dispatcher);
    StationMessages::Attach(dispatcher);
    CommunityMessages::Attach(dispatcher);
}

}  // namespace ProtocolHandlers
