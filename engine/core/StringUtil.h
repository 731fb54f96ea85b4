#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brisk {

// Helpers over the library's byte strings (Windows-1252 text; only A-Z and a-z count
// as letters). None of them keeps state or throws; conversions report failure by
// their result.
//
// Markup: a colour or link tag runs from one "~" to the next, "~~" stands for one "~",
// and inside a tag the text after a ":" is the visible label of a link.

// Character classes and case.
bool IsLetter(char c);
bool IsUpper(char c);
bool IsLower(char c);
bool IsDigit(char c);
bool IsUpperDigitOrSpace(char c);
// The short set is I, V and X; the long one adds C, D, L and M. Either case.
bool IsRomanNumeralChar(char c, bool shortSet);
// Codes 32 to 126 and 128 to 254.
bool IsPrintableChar(char c);
char ToLowerChar(char c);
char ToUpperChar(char c);

// Comparison and search, ignoring the case of ASCII letters.
void ToLowerAscii(std::string& text);
// The lower-cased copy that configuration keys are stored as.
std::string NormalizeKey(std::string_view key);
bool EqualsNoCase(std::string_view a, std::string_view b);
// A null text equals only another null; otherwise at most 32,767 characters are compared.
bool StringsEqual(const char* a, const char* b);
// True when a sorts before b; on a tie over the common length the shorter comes first.
bool CompareStringsNoCase(std::string_view a, std::string_view b);
// -1, 0 or 1 like a C comparison over at most 1,024 characters.
int CompareNoCase(std::string_view a, std::string_view b);
// Position of the last occurrence of word (start positions 0 to 16,383), or npos.
std::size_t FindLastNoCase(std::string_view text, std::string_view word);

// Conversions.
// "I" to "XX" for 1 to 20, "Error" otherwise.
std::string RomanNumeral(int n);
// The value of a roman numeral; a letter that would take the total past `maximum`
// is not added.
int RomanToInt(std::string_view text, int maximum);
const char* BoolText(bool value, bool shortForm, bool lowerCase);
// Lower-case hexadecimal digits, at least two.
std::string IntToHex(uint64_t value);
std::string Int64ToString(int64_t value);
// The standard conversion (leading blanks and a sign allowed, stops at the first
// character that is no digit); false when no digit was read or the value does not
// fit an int.
bool StringToInt(std::string_view text, int base, int& value);
// 0 for null or a text beginning with N; 1 for Y; -1 for "off..."; otherwise the
// number that the digits, a leading "-" and any "e" of the text make ("12,345" reads
// 12345).
int32_t ParseYesNo(const char* text);
// True for a text beginning with y or Y, for "yes", "on" or "true" in any case, and
// for exactly "1".
bool IsYes(std::string_view text);
// 1 for true/yes words, 0 for false/no words, -1 for "off", else a small number read
// from the first nine characters (0 when there is none).
int32_t ParseBoolOrNumber(std::string_view text);

// Editing.
std::string WrapInBraces(std::string_view text);
std::string LastFourChars(std::string_view text);
void ReplaceChar(std::string& text, char from, char to);
std::string Spaces(int count);
// Appends the tokens of text to list. A token ends at the separator or after 8,192
// characters; blanks after a separator are skipped and the next character is taken
// without being tested, so "a,,b" gives "a" and ",b". Empty tokens are never added,
// and the call stops once the list holds 4,096 entries.
void Split(std::string_view text, std::vector<std::string>& list, char separator);
std::string RemoveSeparators(char separator, std::string_view text);
std::string RemoveChars(std::string_view text, std::string_view set);
void Truncate(std::string& text, std::size_t length);
void AppendCrLf(std::string& text);

// Markup removal.
// Removes every tag with its "~" characters; an unmatched "~" removes the rest.
void StripTags(std::string& text);
// Removes tags but keeps a link's label: the characters after a ":" that are not
// between "{" and "}".
void StripTagsKeepLabels(std::string& text);
// Produces the visible characters (text outside tags, link labels, "~" for "~~"),
// at most `maximum`; a tag without its closing "~" ends the text. With a null
// destination only counts. Answers the number produced.
std::size_t StripMarkupCopy(std::string* destination, std::string_view source, std::size_t maximum);
std::size_t VisibleLength(std::string_view text);

// Copies at most size - 1 characters (nothing when size is below 2), as into a
// fixed-size field; answers the number copied.
std::size_t BoundedCopy(std::string& destination, std::string_view source, std::size_t size);

// Turns "his" and "him" into "her" and "sir" into "mam", keeping the case of each
// letter, from the last occurrence backwards; stops at the first one inside a word.
void FeminizeText(std::string& text);

// The 32-bit hash that keys the bitmap cache and the sound index; 0 for "".
uint32_t StringHash(std::string_view text);

}  // namespace Brisk
