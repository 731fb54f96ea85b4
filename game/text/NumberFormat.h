#pragma once

#include <string>

// The two formatters through which every amount of credits, count and price reaches
// the screen: digits grouped by thousands, an optional dollar sign, optional colour tags
// around the separators (so a coloured number keeps its colour after each comma), and
// a fixed clamp text for amounts beyond what the game shows. They never fail; the
// result is a new string rather than the caller's fixed buffer.

// value grouped by thousands. width pads the number (not the dollar sign) on the left
// with blanks, in the plain form only; extraBillions is added to the billions group.
std::string FormatNumber(int value, bool dollar = false, int width = 0, bool colourTags = false, int extraBillions = 0);

// value with decimals digits after the point (0 or less writes a single "0"). The
// separators are always plain commas; colourTags only colours the dollar sign.
std::string FormatDecimal(float value, int decimals, bool dollar = false, bool colourTags = false);
