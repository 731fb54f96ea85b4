#pragma once

#include <cstdint>

class ClientColony;
struct HoldingsSummary;

// The open holdings screen as the colony-list handler fills it. The screen installs
// it while it is open; with none installed it is closed, and only the colony
// registry takes the rows.
class HoldingsScreen {
public:
    // A new list of `total` colonies starts; `clearFirst` empties the list before.
    virtual void BeginList(uint32_t total, bool clearFirst) = 0;
    // The total of an appended list.
    virtual void ShowTotal(uint32_t total) = 0;
    // A row as the server listed it, its place name the row's own.
    virtual void AddRow(const HoldingsSummary& row) = 0;
    // A row made from a colony's whole record, which has just arrived.
    virtual void AddColonyDetails(const ClientColony& colony) = 0;
    // An entry that holds only a location.
    virtual void AddHolding(int32_t location) = 0;

protected:
    ~HoldingsScreen() = default;
};
