/*
 * Lays out the radio screen's two insets, its breakdown rows, headings and two summary lines, and
 * fills the texts from RadioFigures. The constructor collects the widgets in parts_ and keeps raw
 * pointers to the texts that change; OnAttached hands the widgets over and then calls Refresh.
 * OnChildClosed clears the pointers of closed texts, so Refresh can skip them.
 */
#include "screens/colony/RadioWnd.h"

#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/settings/GalaxySettingValues.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"


namespace {

constexpr uint32_t kRadioTextColor = 0xC0B4B0;
// The low byte is red, so equal red and green without blue make yellow, as in the refinery's
// draining rows.
constexpr uint32_t kTotalColor = 0x00B0B0;
// The galaxy setting of the colonies' difficulty, 1 while the galaxy has none.
constexpr int kDifficultySetting = 14;

std::unique_ptr<RichTextSprite> Text(int32_t x, int32_t y, int32_t width, int32_t height, const char* font, int32_t size,
                                     uint32_t color, const std::string& text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = font, .fontSize = size, .charWidth = -1, .color = color});
}

}  // namespace

RadioWnd::RadioWnd(const ColonyScreenSetup& setup, ClientColony* colony, int kind, const std::string& title)
    : GenericBuildingWnd(setup, title, kind, colony)
{
    // The number beside a part is the offset passed to AttachChild. It is not unique, since the
    // first inset and the first morale row both have 1, so it cannot serve as a key.
    parts_.emplace_back(std::make_unique<StretchWnd>(120, 164, 680, 196, "BluePlasmaInset", nullptr), 1);
    parts_.emplace_back(std::make_unique<StretchWnd>(120, 394, 680, 152, "BluePlasmaInset", nullptr), 2);
    for (int i = 0; i < RadioFigures::kMoraleRows; ++i) {
        // The total is set 5 pixels lower than the even spacing: row 9 starts at 170 + 162 + 5 =
        // 337 and ends at 353, inside the inset that ends at 360.
        auto row = Text(132, 170 + 18 * i + (i == 9 ? 5 : 0), 664, 16, "Courier", 14, i == 9 ? kTotalColor : kRadioTextColor, "");
        // Taken before the move empties row; the widget itself stays at the same address.
        morale_[size_t(i)] = row.get();
        parts_.emplace_back(std::move(row), 1 + i);
    }
    for (int j = 0; j < RadioFigures::kGrowthRows; ++j) {
        auto row = Text(132, 396 + 20 * j + (j == 6 ? 5 : 0), 664, 18, "Courier", 16, j == 6 ? kTotalColor : kRadioTextColor, "");
        growth_[size_t(j)] = row.get();
        parts_.emplace_back(std::move(row), 10 + j);
    }
    parts_.emplace_back(Text(120, 146, 664, 16, "vt100", 14, kRadioTextColor, "Morale Breakdown:"), 15);
    parts_.emplace_back(Text(120, 376, 664, 18, "vt100", 14, kRadioTextColor, "Reproduction Breakdown:"), 16);
    auto population = Text(104, 82, 260, 24, "vt100", 14, kRadioTextColor, "Total Population: ");
    population_ = population.get();
    parts_.emplace_back(std::move(population), 17);
    auto moraleTotal = Text(104, 102, 260, 24, "vt100", 14, kRadioTextColor, "Total Morale: ");
    moraleTotal_ = moraleTotal.get();
    parts_.emplace_back(std::move(moraleTotal), 18);
}

RadioWnd::~RadioWnd() = default;

void RadioWnd::OnAttached()
{
    GenericBuildingWnd::OnAttached();
    for (auto& [part, zOffset] : parts_) {
        Wnd* raw = part.release();
        AttachChild(raw, zOffset, nullptr, false);
    }
    // The pointers were released above, so this drops empty entries, and a second attachment finds
    // nothing to add.
    parts_.clear();
    Refresh();
}

void RadioWnd::OnChildClosed(Wnd* child)
{
    for (RichTextSprite*& row : morale_) {
        if (row == child)
            row = nullptr;
    }
    for (RichTextSprite*& row : growth_) {
        if (row == child)
            row = nullptr;
    }
    if (child == population_)
        population_ = nullptr;
    if (child == moraleTotal_)
        moraleTotal_ = nullptr;
    GenericBuildingWnd::OnChildClosed(child);
}

bool RadioWnd::Refresh()
{
    if (!colony_)
        return false;
    const RadioFigures figures
        = RadioFigures::Compute(*colony_, GalaxySettingOr(kDifficultySetting, 1), setup_.world.IsBlitzkriegGalaxy());
    auto show = [](RichTextSprite* text, const std::string& value) {
        if (text) {
            text->SetText(value, false);
            text->Invalidate();
        }
    };
    for (int i = 0; i < RadioFigures::kMoraleRows; ++i)
        show(morale_[size_t(i)], figures.moraleRows[size_t(i)]);
    for (int j = 0; j < RadioFigures::kGrowthRows; ++j)
        show(growth_[size_t(j)], figures.growthRows[size_t(j)]);
    show(population_, figures.population);
    show(moraleTotal_, figures.moraleTotal);
    Invalidate();
    return true;
}
