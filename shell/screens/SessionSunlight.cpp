/*
 * Wraps the arena view in a function that checks for a session at each call, so it can be kept
 * from one session to the next.
 */
#include "shell/screens/SessionSunlight.h"

#include "space/arena/ArenaSessionView.h"

std::function<std::optional<float>(float distance, float starSize, int starType)> SessionSunlight(const ArenaSessionView& view)
{
    return [&view](float distance, float starSize, int starType) -> std::optional<float> {
        if (!view.HasSession())
            return std::nullopt;
        return view.SolarIntensity(distance, starSize, starType);
    };
}
