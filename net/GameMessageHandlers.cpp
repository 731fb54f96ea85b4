/*
 * Expands the message list twice: into a table from type number to member-function pointer, and
 * into an empty default body for each handler. SlotFor reads the table; since the pointers name
 * virtual functions, calling one on an object runs that object's override.
 */
#include "net/GameMessageHandlers.h"

#include <array>

namespace {

using Table = std::array<GameMessageHandlers::Handler, GameMessageHandlers::kHighestType + 1>;

}  // namespace

// The table lives in a member-access context so that it may name the protected slots.
struct GameMessageTable : GameMessageHandlers {
    static Table Make()
    {
        // Value-initialised, so the numbers that the list skips stay null.
        Table table {};
#define KV_FILL_SLOT(type, name) table[type] = &GameMessageTable::Handle##name;
        KV_GAME_MESSAGES(KV_FILL_SLOT)
#undef KV_FILL_SLOT
        return table;
    }
};

GameMessageHandlers::Handler GameMessageHandlers::SlotFor(uint16_t type)
{
    // Built once, on the first call; later calls only index it.
    static const Table table = GameMessageTable::Make();
    // The bound is inclusive because the table has kHighestType + 1 cells: 123 reads the last cell
    // and 124 gives null.
    return type <= kHighestType ? table[type] : nullptr;
}

#define KV_DEFINE_HANDLER(type, name)                                                                                                      \
    void GameMessageHandlers::Handle##name(PacketReader&)                                                                                  \
    {                                                                                                                                      \
    }
// The empty bodies let a derived class override just the handlers it needs; the rest read nothing
// from their message.
KV_GAME_MESSAGES(KV_DEFINE_HANDLER)
#undef KV_DEFINE_HANDLER
