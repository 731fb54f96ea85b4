/*
 * Guards the note's text with the loaded and modified flags, so that only text belonging to the
 * shown system is sent.
 */
#include "hud/map/SystemNote.h"

#include "protocol/requests/ColonyRequests.h"

void SystemNote::Show(int system)
{
    if (system == system_)
        return;
    // This must come before system_ changes, because the save is sent under the current id.
    SaveIfModified();
    system_ = system;
    loaded_ = false;
    modified_ = false;
}

void SystemNote::OnAnswer(int system, const std::string& text)
{
    // Only the low 16 bits count: 0x10005 matches 5.
    if (system_ < 0 || (system & 0xFFFF) != (system_ & 0xFFFF))
        return;
    text_ = text.substr(0, kMaxBytes);
    loaded_ = true;
    modified_ = false;
}

bool SystemNote::Edit(const std::string& text)
{
    if (!IsEditable())
        return false;
    text_ = text.substr(0, kMaxBytes);
    modified_ = true;
    return true;
}

bool SystemNote::SaveIfModified()
{
    if (!loaded_ || !modified_ || system_ < 0)
        return false;
    modified_ = false;
    return ColonyRequests::SendSystemNote(static_cast<uint16_t>(system_), text_);
}
