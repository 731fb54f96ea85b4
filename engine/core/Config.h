#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Brisk::File {

// A key=value settings file such as "client.cfg". The object loads the file when it
// is made and keeps every pair in a map ordered by key; `Save` writes the whole map
// back. Keys are stored with the letters A-Z lowered, so lookups ignore ASCII case;
// values are kept as written, blanks included. Comments (";", "#", "//") and blank
// lines are read past and not written back.
//
// Status: 0 after a successful load or save, 1 when the file could not be read, 3
// when it could not be written (the old file then stays as it was). A save goes to a
// temporary file that is renamed over the old one, so a crash never leaves half a
// file. A key holding "=" or a line break, or a value holding a line break, would not
// read back as written and is refused by `Add`, `Replace` and `Set`.
//
// A file that cannot be read or written is reported on standard output as
// "<reader>::Load( <path> ) failed!  No such file." or "<reader>::Save( <path> )
// failed!  Check your permissions."; the reader's name is "cfg" unless the program
// was built to say otherwise (the launcher says "ConfigFile").
class cfg {
public:
    static constexpr int32_t kLoaded = 0;
    static constexpr int32_t kCannotRead = 1;
    static constexpr int32_t kCannotWrite = 3;

    // Parse results of `ParseLine`.
    static constexpr int kEntryLine = 0;
    static constexpr int kEmptyString = 1;
    static constexpr int kCommentLine = 2;

    explicit cfg(std::string path, std::string readerName = "cfg");
    virtual ~cfg() = default;

    // The value, or an empty string when the key is absent.
    virtual std::string Get(std::string_view key) const;
    // Sets the value of a present key; false when the key is absent or refused.
    virtual bool Replace(std::string_view key, std::string_view value);
    // Inserts an absent key; false when the key is present or refused.
    virtual bool Add(std::string_view key, std::string_view value);
    // Replace, or Add when the key is absent; false when refused.
    virtual bool Set(std::string_view key, std::string_view value);
    virtual void Remove(std::string_view key);
    virtual const std::map<std::string, std::string>& GetEntries() const { return entries_; }
    virtual int32_t Save();
    virtual int ParseLine(std::string_view line);
    // Reads a file's entries into the map, on top of those already there.
    virtual int32_t Load(const std::string& path);

    int32_t Status() const { return status_; }
    const std::string& Path() const { return path_; }

private:
    std::map<std::string, std::string> entries_;
    std::string path_;
    std::string readerName_;
    int32_t status_ = kCannotRead;
};

}  // namespace Brisk::File
