#pragma once

#include <string>

// What the asset-download handler asks of the client object: reloading a file that
// arrived whole, and the error box when the download cannot be written. The client
// installs it for its life. With none installed both are logged as not handled.
class AssetClient {
public:
    // A downloaded asset is in place: the client reloads it.
    virtual void OnAssetDownloaded(const std::string& name) = 0;
    virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;

protected:
    ~AssetClient() = default;
};
