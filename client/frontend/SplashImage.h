#pragma once

#include "game/tables/SharedTexts.h"

#include <cstdint>

// A picture the front end stands on: its file and how far the login window moves down
// to sit on it. The client uses the current one.
struct SplashImage {
    const char* path;
    int32_t loginOffsetY;

    static const SplashImage& Current();
};

namespace SplashImages {

constexpr SplashImage Huge{SharedTexts::StartBackdropImage, SharedTexts::LoginWindowOffsetY};
constexpr SplashImage Splash06{"data\\intro\\WKV_splash_06_a.jpg", 128};

}  // namespace SplashImages
