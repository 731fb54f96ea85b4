#pragma once

#include <functional>
#include <optional>

class ArenaSessionView;

// The star's light on a colony's planet (distance, star size, star type) as the colony
// pictures ask for it: the light of the session `view` reaches at the call, none
// between sessions (the picture then takes full light of the default colour). The
// view must outlive the function.
std::function<std::optional<float>(float distance, float starSize, int starType)> SessionSunlight(const ArenaSessionView& view);
