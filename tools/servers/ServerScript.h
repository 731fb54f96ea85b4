#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestServers {

// One value of a message body as the script writes it, with its bytes: a typed value,
// or the hex digits between two typed values. Tests that vary a message field by
// field take them from here.
struct BodyField {
    enum class Kind { Hex, U8, U16, U32, I32, F32, Str };
    Kind kind = Kind::Hex;
    std::vector<uint8_t> bytes;
};

// One step a scripted server takes on a connection.
struct ScriptAction {
    enum class Kind {
        Send,  // a message of the type with the body bytes
        SendCompressed,  // the same in the compressed form
        ScrambleOut,  // scramble the messages sent from now on with the key
        UnscrambleIn,  // unscramble the requests received from now on with the key
        Close,  // close the connection
        Every,  // run `repeated` after firstMs, then every periodMs, while the connection lasts
        Stop,  // end the connection's timed actions
    };
    Kind kind = Kind::Send;
    uint16_t type = 0;
    std::vector<uint8_t> body;
    uint16_t key = 0;
    uint32_t periodMs = 0;
    uint32_t firstMs = 0;
    // The one action an Every runs; never itself an Every.
    std::vector<ScriptAction> repeated {};
    // The body's values in order, as the script wrote them (their bytes make `body`);
    // empty for an action built in code.
    std::vector<BodyField> fields {};

    // A message of the type with the body bytes.
    static ScriptAction Send(uint16_t type, std::vector<uint8_t> body)
    {
        ScriptAction action;
        action.type = type;
        action.body = std::move(body);
        return action;
    }
};

// Actions for the requests of a type whose body starts with the given bytes.
struct ScriptRule {
    uint16_t type = 0;
    std::vector<uint8_t> bodyStart;
    std::vector<ScriptAction> actions;
};

// What a scripted server does: the actions run when a client connects and the
// actions run when a request of a type arrives, each in order (those of the type
// first, then those of each rule whose body start matches). Built in code by tests,
// or parsed from a text where each line is
//     connect: <action>     on <type>: <action>     on <type> <hex bytes>: <action>
// (the last only for a request whose body starts with the bytes) with the actions
//     send <type> [body]    send-compressed <type> [body]
//     scramble-out <key>    unscramble-in <key>      close
//     every <period ms> <first ms> <action>   (the action again and again, timed
//                                              from the moment it is set up)
//     stop                  (ends the connection's timed actions)
// A body is hex bytes (blanks between the digits are ignored) mixed with typed
// values, little-endian: u8:N u16:N u32:N i32:N f32:X and str:"text" (a length byte,
// then the text). Numbers are decimal or 0x-prefixed hexadecimal; u32:now is the wall
// clock's seconds when the script is read (u32:now-86400 a day before); "#" starts a
// comment line; a line that ends in "\" goes on on the next one.
struct ServerScript {
    std::vector<ScriptAction> onConnect;
    std::map<uint16_t, std::vector<ScriptAction>> onMessage;
    std::vector<ScriptRule> onMessageStarting;

    // False with a message naming the line when the text is not a valid script.
    static bool Parse(const std::string& text, ServerScript& script, std::string& error);
};

}  // namespace TestServers
