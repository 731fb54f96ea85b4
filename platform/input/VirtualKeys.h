#pragma once

namespace Platform {

// Key numbers are Windows virtual-key numbers everywhere in the programs, because
// "keymap.cfg" and the key tables store them. These are the numbers the code names.
namespace VirtualKey {
constexpr int LeftButton = 0x01;
constexpr int RightButton = 0x02;
constexpr int MiddleButton = 0x04;
constexpr int ExtraButton1 = 0x05;
constexpr int ExtraButton2 = 0x06;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Clear = 0x0C;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;  // Alt
constexpr int Pause = 0x13;
constexpr int CapsLock = 0x14;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Snapshot = 0x2C;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Help = 0x2F;
constexpr int Digit0 = 0x30;  // '0'..'9' follow
constexpr int LetterA = 0x41;  // 'A'..'Z' follow
constexpr int LeftWindows = 0x5B;
constexpr int RightWindows = 0x5C;
constexpr int Apps = 0x5D;
constexpr int Sleep = 0x5F;
constexpr int Numpad0 = 0x60;  // ..Numpad9 = 0x69
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;  // ..F24 = 0x87
constexpr int NumLock = 0x90;
constexpr int ScrollLock = 0x91;
constexpr int LeftShift = 0xA0;
constexpr int RightShift = 0xA1;
constexpr int LeftControl = 0xA2;
constexpr int RightControl = 0xA3;
constexpr int LeftMenu = 0xA4;
constexpr int RightMenu = 0xA5;
constexpr int VolumeMute = 0xAD;
constexpr int VolumeDown = 0xAE;
constexpr int VolumeUp = 0xAF;
constexpr int MediaNext = 0xB0;
constexpr int MediaPrevious = 0xB1;
constexpr int MediaStop = 0xB2;
constexpr int MediaPlayPause = 0xB3;
constexpr int Semicolon = 0xBA;  // ;:
constexpr int Plus = 0xBB;  // =+
constexpr int Comma = 0xBC;
constexpr int Minus = 0xBD;
constexpr int Period = 0xBE;
constexpr int Slash = 0xBF;  // /?
constexpr int Grave = 0xC0;  // `~
constexpr int LeftBracket = 0xDB;
constexpr int Backslash = 0xDC;
constexpr int RightBracket = 0xDD;
constexpr int Apostrophe = 0xDE;
constexpr int Oem102 = 0xE2;  // the extra <> key of ISO keyboards

// Size of a table indexed by virtual-key number.
constexpr int Count = 256;
}  // namespace VirtualKey

// The key of a physical position (an SDL scancode, US layout) and back. The answer
// names the side of Shift, Control and Alt (LeftShift, ...); messages carry the
// side-free number (`SideFreeVirtualKey`), as the system's key messages do. The
// keypad answers Numpad0.. and Decimal while Num Lock is on and the navigation keys
// while it is off; its Enter is Return. 0 when the position has no key number.
int VirtualKeyFromScancode(int scancode, bool numLock);

// The scancode that makes a key number: the main-block key where the keypad has a
// twin (Insert, Return, ...), the left one of a Shift, Control or Alt pair.
// 0 (SDL_SCANCODE_UNKNOWN) when no key makes it.
int ScancodeFromVirtualKey(int virtualKey);

// LeftShift and RightShift -> Shift, and likewise for Control and Alt; any other
// number as it is.
int SideFreeVirtualKey(int virtualKey);

}  // namespace Platform
