#pragma once

// Texts and constants that several subsystems share: the default beacon message, the
// words of the galaxy settings table, the settings clock span, the interval of the
// asset-file check and the backdrop of the start screens.
namespace SharedTexts {

// A beacon whose message equals this (ignoring case) shows "--" instead.
constexpr const char* DefaultBeaconMessage = "Beacon";

constexpr const char* Yes = "Yes";
constexpr const char* No = "No";
constexpr const char* YesOrNoOnly = "Yes or No only.";
constexpr const char* OffGray = "~{gray}~Off";
constexpr const char* Blank = " ";
constexpr const char* ConfigSaveVersionKey = "CfgFileSaveVersion";

// Seconds spanned by the galaxy settings table's clock offset.
constexpr int SettingsClockSpan = 172800;
// Seconds between the client's checks for missing asset files.
constexpr int AssetCheckInterval = 90;

constexpr const char* StartBackdropImage = "data\\intro\\WKVhuge.jpg";
// Added to the vertical placement of the login window.
constexpr int LoginWindowOffsetY = 0;

}  // namespace SharedTexts
