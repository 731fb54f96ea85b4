#pragma once

#include <cstdint>
#include <string>

// The purchase form's remembered details: the card holder's name and address and
// whether the card was a debit card. Never a card number, expiry or security code.
//
// The file is "<account>_AdmiralsClub.dat" in the folder it is given (the program
// gives the user's own data folder; no folder: nothing is read or kept), the account name
// made safe (every byte but letters, digits, "-" and "_" made "_"), written owner-only
// through a temporary file renamed into place. Its layout: "KVPF", a version byte (1),
// the debit byte, then five texts (name, street, city, state, zip), each a length
// byte and that many bytes, and nothing after. A file that is missing, not a regular
// file, too large or not of that layout is not read, and reading never creates,
// truncates or deletes anything: the form then starts empty and the file stays as it
// was until the player next asks the form to remember.
class SavedPurchaseForm {
public:
    static constexpr size_t kMostBytes = 4096;

    struct Details {
        std::string name, street, city, state, zip;
        bool debit = false;
    };

    SavedPurchaseForm(std::string folder, const std::string& accountName);

    const std::string& FileName() const { return fileName_; }
    // True with the details when the file was there and whole.
    bool Load(Details& out) const;
    bool Save(const Details& details) const;
    // True when no file is left (also when there was none).
    bool Remove() const;

    static std::string Encode(const Details& details);
    static bool Decode(const std::string& bytes, Details& out);

private:
    std::string folder_;
    std::string fileName_;
};
