#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestServers {

// One step a scripted server takes on a connection.
struct ScriptAction {
    enum class Kind {
        Send,  // a message of the type with the body bytes
        SendCompressed,  // the same in the compressed form
        ScrambleOut,  // scramble the messages sent from now on with the key
        UnscrambleIn,  // unscramble the requests received from now on with the key
        Close,  // close the connection
    };
    Kind kind = Kind::Send;
    uint16_t type = 0;
    std::vector<uint8_t> body;
    uint16_t key = 0;

    // A message of the type with the body bytes.
    static ScriptAction Send(uint16_t type, std::vector<uint8_t> body)
    {
        ScriptAction action;
        action.type = type;
        action.body = std::move(body);
        return action;
    }
};

// What a scripted server does: the actions run when a client connects and the
// actions run when a request of a type arrives, each in order. Built in code by
// tests, or parsed from a text where each line is
//     connect: <action>          or     on <type>: <action>
// with the actions
//     send <type> [hex bytes]    send-compressed <type> [hex bytes]
//     scramble-out <key>         unscramble-in <key>         close
// Numbers are decimal or 0x-prefixed hexadecimal; blanks inside the hex bytes are
// ignored; "#" starts a comment line.
struct ServerScript {
    std::vector<ScriptAction> onConnect;
    std::map<uint16_t, std::vector<ScriptAction>> onMessage;

    // False with a message naming the line when the text is not a valid script.
    static bool Parse(const std::string& text, ServerScript& script, std::string& error);
};

}  // namespace TestServers
