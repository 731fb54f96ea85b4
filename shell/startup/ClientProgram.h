#pragma once

#include <string>

// The client program from start to end, and the one place that creates the
// program's concrete objects and installs them as services. In order: a second
// copy of the program ends at once with 0, before any object exists; the working
// folder becomes the program's own, which must be writable; SDL's video starts, once
// for the whole run, on a driver that shows the game; the singletons are made
// (sprite registry, sound manager, key map, client object); the cached data files go
// when "delete.me" asks for it; "client.cfg" is read; the main window opens (full
// screen: a borderless window of the desktop's size; windowed: the game size at
// "WindowX"/"WindowY"); the display starts and fixes the frame interval; the game
// data loads under the loading screen; the loop runs until the close button. At the
// end the left-over "*.pat" files and "socket.log" go, a waiting new launcher
// replaces the launcher, and the singletons go in the reverse order.
//
// Answers the exit code: 0 after a normal end and for a second copy; 1, after a
// "Fatal error!" box (its text also on standard error), when the single-instance
// lock cannot be taken for an error, the folder cannot be written, no display
// driver that shows windows starts, or the window, the display or the message
// catalogue cannot be made; 1 too when "client.cfg" can be neither read nor written
// (after an "Error" box).
int RunClientProgram(const std::string& programPath);

// The identifier of the lock that tells the first running copy from later ones.
inline constexpr const char* kClientInstanceId = "{9D3DB28D-E967-433B-94EC-1CBD4F250EE9}";
