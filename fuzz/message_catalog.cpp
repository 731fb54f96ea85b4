// Feeds arbitrary bytes to the message catalogue as the contents of
// "Data/messages.def" (plain or chunked), then fills chat messages from its entries
// with arguments: no text may pass the chat message's limit.
#include "engine/core/ServiceSlot.h"
#include "game/tables/MessageCatalog.h"
#include "game/text/ChatMessage.h"
#include "game/text/EventMessages.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    MessageCatalog catalog;
    catalog.LoadFromBytes(bytes.data(), bytes.size());
    Brisk::ScopedService<const MessageCatalog> installed(catalog);
    const std::vector<std::string> strings = {"A", std::string(size % 2100, 'x'), "%s%n", ""};
    for (size_t i = 0; i < catalog.Size() && i < 64; ++i) {
        ChatMessage message;
        message.FromCatalogArgs(static_cast<int>(i), strings);
        if (message.Length() > 2047)
            std::abort();
        message.FromCatalog(static_cast<int>(i));
    }
    std::vector<std::string> event = strings;
    MakeEventMessage(static_cast<int>(size % 30), event, size % 3 == 0);
    return 0;
}
