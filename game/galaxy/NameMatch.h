#pragma once

// A fuzzy distance between a name the player typed and a known name (a star system's),
// lower is closer and 0 a perfect match. It rewards characters in the right places,
// characters and character pairs that occur anywhere, and equal lengths. A name longer
// than 255 characters never matches: it scores NameMatchNoMatch.

constexpr int NameMatchNoMatch = 1000000000;

// With normalise both names are compared lower-cased; limit above 0 ends the
// comparison early once the running score exceeds 5 x limit; maxLength caps the
// length read of each name.
int NameMatchScore(const char* candidate, const char* typed, bool normalise, int limit, int maxLength);
