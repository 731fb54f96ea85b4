/*
 * Fills one dispatcher with the handlers of ten message groups by calling each group's Attach in
 * turn, and keeps nothing itself.
 */
#include "protocol/messages/ProtocolHandlers.h"

#include "protocol/messages/CharacterMessages.h"
#include "protocol/messages/ChatMessages.h"
#include "protocol/messages/CombatMessages.h"
#include "protocol/messages/CommunityMessages.h"
#include "protocol/messages/GalaxyMessages.h"
#include "protocol/messages/NoticeMessages.h"
#include "protocol/messages/SessionMessages.h"
#include "protocol/messages/SoundMessages.h"
#include "protocol/messages/SpaceMessages.h"
#include "protocol/messages/StationMessages.h"

namespace ProtocolHandlers {

// A new group of messages needs its call in this list; its handlers are otherwise not attached
// here, even when they compile and link.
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
