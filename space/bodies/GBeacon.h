#pragma once

#include "space/bodies/GNamedObj.h"

#include <cstdint>
#include <memory>
#include <string>

class TextEditWnd;

// A message beacon placed in space. Its label shows the owner's message; the owner
// (or the owner's team) clicks it to type a new message into an edit box drawn
// under it, and Enter sends the text to the server, whose answer changes the label.
// The default message "Beacon" reads "--" to other players. Without a session no
// beacon is the player's own, so no edit begins; a text typed while the connection
// is down is dropped.
class GBeacon : public GNamedObj {
public:
    static constexpr int32_t kLabelWidth = 360;
    static constexpr int32_t kLabelHeight = 400;
    static constexpr int32_t kMessageLimit = 512;
    static constexpr float kAnimationInterval = 0.0625f;

    GBeacon(int32_t ownerId, const std::string& message, const std::string& fontName, int32_t fontSize);
    ~GBeacon() override;

    // The beacon belongs to the player's ship or its team.
    virtual bool IsOwnBeacon() const;
    // Starts typing a new message into the box, for the player's own beacon only;
    // false (nothing starts) for another's.
    virtual bool BeginEditMessage();
    bool IsEditing() const { return editing_; }
    TextEditWnd* GetMessageBox() const { return messageBox_.get(); }

    void Tick(double seconds) override;
    void DrawToScreen() override;
    // The box's Enter: the edit ends and the text goes to the server.
    bool OnEnterKey(int32_t sender) override;

private:
    std::unique_ptr<TextEditWnd> messageBox_;
    bool editing_ = false;
    float animationTimer_ = 0.0f;
    float animationInterval_ = kAnimationInterval;
};
