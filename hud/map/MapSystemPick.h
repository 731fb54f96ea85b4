#pragma once

class ClientStarSystem;
class GalaxyMapGeometry;

// The known star system drawn nearest a point of a galaxy map (in the map bitmap's
// pixels), within 200 galaxy units at the map's scale plus two pixels; null when none
// is that close or there is no galaxy. The full map and the radar's map pick with it.
ClientStarSystem* PickMapSystem(const GalaxyMapGeometry& view, float mapX, float mapY);
