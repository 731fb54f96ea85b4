#include "protocol/ProtocolHandlers.h"

#include "protocol/CharacterMessages.h"
#include "protocol/ChatMessages.h"
#include "protocol/GalaxyMessages.h"
#include "protocol/NoticeMessages.h"
#include "protocol/SessionMessages.h"
#include "protocol/SoundMessages.h"

namespace ProtocolHandlers {

void AttachAll(MessageDispatcher& dispatcher)
{
    CharacterMessages::Attach(dispatcher);
    ChatMessages::Attach(dispatcher);
    GalaxyMessages::Attach(dispatcher);
    NoticeMessages::Attach(dispatcher);
    SessionMessages::Attach(dispatcher);
    SoundMessages::Attach(dispatcher);
}

}  // namespace ProtocolHandlers
