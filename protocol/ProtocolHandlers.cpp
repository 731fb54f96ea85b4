#include "protocol/ProtocolHandlers.h"

#include "protocol/ChatMessages.h"
#include "protocol/NoticeMessages.h"
#include "protocol/SoundMessages.h"

namespace ProtocolHandlers {

void AttachAll(MessageDispatcher& dispatcher)
{
    ChatMessages::Attach(dispatcher);
    NoticeMessages::Attach(dispatcher);
    SoundMessages::Attach(dispatcher);
}

}  // namespace ProtocolHandlers
