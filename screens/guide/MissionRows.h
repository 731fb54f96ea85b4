#pragma once

#include "ui/widgets/ListWnd.h"

#include <cstdint>
#include <memory>
#include <string>

// The two mission lists' look and rows: one text row per mission, its name escaped
// so a name cannot carry markup into the list.
namespace MissionRows {

// Lists lie 5 above their screen.
constexpr int32_t kListOffset = 5;

std::unique_ptr<ListWnd> MakeList(int32_t cellInset, int32_t extraInsetX);
void AddRow(ListWnd& list, const std::string& name, int32_t data);

}  // namespace MissionRows
