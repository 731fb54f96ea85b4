#pragma once

#include <string>
#include <string_view>

// What a tag reader hands on: each tag's key and value, and the faults it met.
class TextFileParserCallback {
public:
    virtual ~TextFileParserCallback() = default;
    virtual void HandleLine(const std::string& key, const std::string& value) = 0;
    // A fault in the text; reading stops after a nesting fault, goes on otherwise.
    virtual void HandleError(const std::string& message) = 0;
};

// Reads a tag script: "<key value>" tags after the first "<", tabs dropped, line ends
// kept inside a value. A "<" inside a tag opens a nested tag that is handed over
// first; text between tags is dropped unless a stray ">" ends it, when it is handed
// over like a tag. Nesting deeper than `kMaxDepth` is reported and ends the reading
// (the tags handed over until then stay); an unclosed tag at the end is reported and
// dropped. Never reads outside the text it is given.
class TextFileParser {
public:
    static constexpr size_t kMaxDepth = 8;

    // Reads the whole text; false when it was cut short by a fault.
    static bool Parse(std::string_view text, TextFileParserCallback& callback);

private:
    static void Hand(const std::string& content, TextFileParserCallback& callback);
};
