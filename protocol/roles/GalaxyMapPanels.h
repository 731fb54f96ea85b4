#pragma once

#include <cstdint>
#include <string>

// The galaxy map's panels as the galaxy handlers fill them: a system's data, its
// note, and the flags of one colour. The galaxy map installs it while it exists;
// with none installed the map is closed and the calls are logged as not handled.
class GalaxyMapPanels {
public:
    virtual void UpdateSystemData(int systemNumber, int a, int b) = 0;
    virtual void SetAnnotation(int systemNumber, const std::string& note) = 0;
    virtual void ClearSystemFlags(uint32_t color) = 0;

protected:
    ~GalaxyMapPanels() = default;
};
