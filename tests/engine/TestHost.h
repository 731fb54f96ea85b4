#pragma once

#include "engine/gfx/GraphicsHost.h"

#include <set>
#include <string>
#include <vector>

namespace KvTest {

// A graphics host that records the error boxes it was asked to show, for tests;
// installed for its lifetime.
class TestHost : public Brisk::GraphicsHost {
public:
    TestHost() { Brisk::ServiceSlot<Brisk::GraphicsHost>::Install(this); }
    ~TestHost() override { Brisk::ServiceSlot<Brisk::GraphicsHost>::Install(nullptr); }

    void ShowErrorMessage(const std::string& caption, const std::string& text) override { errors.push_back(caption + ": " + text); }
    bool IsDownloadableAsset(const std::string& name) const override { return downloadable.count(name) != 0; }
    bool IsBuildingPack() const override { return false; }
    bool UseSystemMemorySurfaces() const override { return false; }
    Brisk::LightMapView GetSharedLightMap() const override { return sharedLightMap; }
    uint32_t GetStartTime() const override { return 12345; }

    std::vector<std::string> errors;
    std::set<std::string> downloadable;
    Brisk::LightMapView sharedLightMap;
};

}  // namespace KvTest
