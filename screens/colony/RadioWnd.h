#pragma once

#include "screens/colony/GenericBuildingWnd.h"
#include "screens/colony/RadioFigures.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class RichTextSprite;
class StretchWnd;

// The radio tower's (or broadcast receiver's) screen: the breakdown of the colony's
// morale and of its growth per hour, and the population and morale with the
// experience and reputation they earn (RadioFigures). It keeps the building frame's
// three buttons and has no description. Refreshed on attachment and whenever the
// colony record changes; without a record the texts stay as they were.
class RadioWnd : public GenericBuildingWnd {
public:
    RadioWnd(const ColonyScreenSetup& setup, ClientColony* colony, int kind, const std::string& title);
    ~RadioWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    RichTextSprite* GetMoraleRow(int i) const { return i >= 0 && i < RadioFigures::kMoraleRows ? morale_[size_t(i)] : nullptr; }
    RichTextSprite* GetGrowthRow(int j) const { return j >= 0 && j < RadioFigures::kGrowthRows ? growth_[size_t(j)] : nullptr; }
    RichTextSprite* GetPopulationLine() const { return population_; }
    RichTextSprite* GetMoraleLine() const { return moraleTotal_; }

private:
    // Made in the constructor, attached (and then owned by the draw list) in order.
    std::vector<std::pair<std::unique_ptr<Wnd>, int32_t>> parts_;
    std::array<RichTextSprite*, RadioFigures::kMoraleRows> morale_ {};
    std::array<RichTextSprite*, RadioFigures::kGrowthRows> growth_ {};
    RichTextSprite* population_ = nullptr;
    RichTextSprite* moraleTotal_ = nullptr;
};
