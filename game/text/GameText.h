#pragma once

#include <cstdint>
#include <string>

// Small text helpers of the galaxy commands and the chat: recognising and reading a
// coordinate pair or a planet designation typed by the player, the six-character code
// of a number, the plain text of a colour-marked line and the hash that keys the
// premium store's offers. Every function accepts a null or empty text and answers
// false, 0 or an empty result for it; nothing reads past the end of a text.

// True when the text can be a coordinate pair: it begins with "(" or "[", or with one
// to four digits followed by "," or ".".
bool LooksLikeCoordinates(const char* text);

// Reads "[x,y]", "[x.y]", "[x y]", the same in round brackets, or "x,y" / "x.y".
// x and y are written only when the answer is true.
bool ParseCoordinates(const char* text, int* x, int* y);

// Whether the text names a planet by number (1-10) or Roman numeral (I, V, X), with
// an optional moon letter a-f ("IVb").
bool IsPlanetDesignation(const char* text);

// Six base-32 characters of the low 30 bits, least significant first, with the
// look-alikes 0, 1, O and L shown as W, X, Y and Z.
std::string NumberToCode6(uint32_t value);

// The text without its colour tags; a link tag keeps its visible label.
std::string StripMarkup(const std::string& text);

// The djb2 hash of the text (characters taken as signed bytes); 0 for null.
int HashString(const char* text);
