#pragma once

#include <cstdint>
#include <vector>

namespace SampleData {

// One text of the sample message catalogue: its position, its template (with as many
// "%s" as the strings the client or the sample galaxy puts in) and its category flags.
struct CatalogText {
    int index;
    const char* text;
    int32_t flags;
};

// The texts of the entries the client names and the sample galaxy's messages bring
// (notices, trade, police, scans, location notices, news events, tips), worded as the
// game speaks, so that no line of the run command's walk shows a stand-in. Every
// other position holds a stand-in that names it and shows its strings.
const std::vector<CatalogText>& SampleCatalogTexts();

}  // namespace SampleData
