/*
 * Builds the table of named colours and answers lookups by name, by position and by nearest
 * colour. Load gathers the file rows, appends the built-in colours, keeps the last entry of each
 * name and stores the survivors in name order, with a map from name to position beside them.
 * FindColor goes through that map, ColorAt and NameAt index the entries directly, and NearestName
 * asks the octree for a position first. All of them read the one table that Load replaces and Free
 * drops, so a pointer from Entries is good only until either call.
 */
#include "engine/gfx/ColorTable.h"

#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TableFile.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/ColorOctree.h"

#include <map>
#include <memory>

namespace Brisk {
namespace {

struct Table {
    std::vector<ColorEntry> entries;
    std::map<std::string, size_t, std::less<>> index;  // found by views too
};

std::unique_ptr<Table> g_table;

struct BuiltIn {
    const char* name;
    uint8_t red, green, blue;
};

// No built-in has the value 0, not even {black}: its green of 1 makes it 0x000100. ColorAt's 0 for
// a bad position therefore matches none of these.
constexpr BuiltIn kBuiltIns[] = {
    {"{white}", 199, 199, 199},      {"{blue}", 16, 80, 255},         {"{green}", 0, 176, 0},          {"{red}", 176, 0, 0},
    {"{brown}", 190, 100, 20},       {"{yellow}", 176, 176, 0},       {"{pink}", 233, 165, 184},       {"{gray}", 122, 122, 122},
    {"{black}", 0, 1, 0},            {"{purple}", 197, 117, 238},     {"{cyan}", 0, 176, 176},         {"{orange}", 208, 144, 0},
    {"{bloodorange}", 255, 74, 0},   {"{brightwhite}", 224, 224, 224}, {"{springgreen}", 130, 233, 0}, {"{lightgreen}", 130, 233, 100},
    {"{huntergreen}", 0, 145, 25},   {"{lightblue}", 0, 176, 255},    {"{lightgray}", 176, 176, 176},  {"{peach}", 228, 176, 142},
    {"{pineapple}", 240, 232, 32},   {"{gold}", 255, 215, 0},         {"{silver}", 192, 192, 192},     {"{bronze}", 205, 127, 50},
};

int NumberOf(const std::string& text)
{
    int value = 0;
    return StringToInt(text, 10, value) ? value : 0;
}

ColorEntry EntryFromRow(const TableRow& row)
{
    // Columns count from 1. A row that is too short yields empty strings instead of reading past
    // its end.
    auto column = [&](size_t k) { return k - 1 < row.size() ? row[k - 1] : std::string(); };
    ColorEntry entry;
    entry.name.assign(1, '{');
    entry.name.append(NormalizeKey(column(1)));
    entry.name.push_back('}');
    // The file's hex text is parsed as ARGB, so red and blue change places here and the alpha is
    // dropped; hexText keeps the text as written.
    entry.colour = ARGBToColorRef(ParseHexColor(column(2)));
    entry.hexText = column(2);
    for (int i = 0; i < 3; ++i)
        entry.extraPercent[i] = uint8_t(PercentToByte(NumberOf(column(3 + i)), false));
    entry.extraValue = uint16_t(ParseBoolOrNumber(column(6)));
    for (int i = 0; i < 4; ++i)
        entry.extraFlags[i] = uint8_t(ParseBoolOrNumber(column(7 + i)));
    entry.extraText = column(11);
    return entry;
}

}  // namespace

void ColorTable::Load(const std::string& path)
{
    std::vector<ColorEntry> working;
    TableFile file(path);
    // Row 0 is skipped, so the colours start at the second row.
    for (size_t i = 1; i < file.rows.size(); ++i)
        working.push_back(EntryFromRow(file.rows[i]));
    // Built-ins go in after the file rows because the last entry of a name wins below.
    for (const BuiltIn& colour : kBuiltIns) {
        ColorEntry entry;
        entry.name = colour.name;
        entry.colour = RgbColor(colour.red, colour.green, colour.blue);
        entry.hexText = ColorToHexString(PackARGB(colour.red, colour.green, colour.blue, 255));
        working.push_back(entry);
    }
    // A later entry of a name replaces an earlier one; the map orders names byte for byte.
    std::map<std::string, size_t> last;
    for (size_t i = 0; i < working.size(); ++i)
        last[working[i].name] = i;
    g_table = std::make_unique<Table>();
    for (const auto& [name, position] : last) {
        // The position is taken before the push, so it is the slot the entry is about to fill.
        // With the built-ins alone, {black} gets 0, {bloodorange} 1 and {blue} 2.
        g_table->index[name] = g_table->entries.size();
        g_table->entries.push_back(std::move(working[position]));
    }
}

void ColorTable::Free()
{
    g_table.reset();
}

// On failure `colour` keeps the value the caller gave it.
bool ColorTable::FindColor(std::string_view name, uint32_t& colour)
{
    if (!g_table)
        return false;
    auto found = g_table->index.find(name);
    if (found == g_table->index.end())
        return false;
    colour = g_table->entries[found->second].colour;
    return true;
}

uint32_t ColorTable::ColorAt(unsigned index)
{
    return g_table && index < g_table->entries.size() ? g_table->entries[index].colour : 0;
}

std::string ColorTable::NameAt(unsigned index)
{
    if (!g_table)
        return "not loaded";
    return index < g_table->entries.size() ? g_table->entries[index].name : "color not found";
}

std::string ColorTable::NearestName(uint8_t red, uint8_t green, uint8_t blue, bool withBraces)
{
    const ColorOctree* octree = GetColorOctree();
    const int32_t index = octree ? octree->Nearest(red, green, blue).index : red;
    const std::string name = NameAt(unsigned(index));
    return withBraces ? name : RemoveChars(name, "{}");
}

const std::vector<ColorEntry>* ColorTable::Entries()
{
    return g_table ? &g_table->entries : nullptr;
}

std::string MakeColorLabel(const std::string& tag, int number)
{
    std::string label = "~" + tag + "~";
    if (number >= 0)
        label += std::to_string(number) + " ";
    // The first and last characters are cut whatever they are. For a shorter tag, size - 2 would
    // wrap around, and substr(1) on an empty tag would throw.
    if (tag.size() >= 2)
        label += tag.substr(1, tag.size() - 2);
    return label;
}

}  // namespace Brisk
