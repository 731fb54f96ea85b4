#pragma once

#include "engine/core/LiveRef.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class ButtonWnd;
class ClientColony;
class ReorderListWnd;
class RichTextSprite;
class StretchWnd;

// The window in which the player sets the order a colony builds its buildings in:
// the kinds it can still build in its current order, moved up and down (which
// rewrites the colony's order at once), saved as the remembered order (sent to the
// server, which also uses it for colonies founded later) or loaded from it. Closing
// it with its close button sends the colony's order. Without a colony record the
// list stays empty and the order sent is empty; requests need the game connection
// (their senders log when there is none).
class ColonyBuildOrderWnd : public Wnd {
public:
    static constexpr int32_t kUpId = 1;
    static constexpr int32_t kDownId = 2;
    static constexpr int32_t kSaveId = 3;
    static constexpr int32_t kLoadId = 4;
    static constexpr int32_t kCloseId = 5;
    static constexpr uint8_t kColonyOrderAction = 10;
    static constexpr uint8_t kSavedOrderAction = 11;
    static constexpr int32_t kLayer = 64500;
    static constexpr const char* kHelp
        = "Set the order of what buildings this colony will build by selecting items and pressing the up or down buttons, or dragging them.";

    ColonyBuildOrderWnd(ClientColony* colony, int32_t x, int32_t y, int32_t width, int32_t height);
    ~ColonyBuildOrderWnd() override;

    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;
    bool OnClientEvent(int32_t event) override;

    void ApplyListToColony();
    void LoadSavedOrder();

    ReorderListWnd* GetList() const { return list_; }
    RichTextSprite* GetHelp() const { return help_; }

private:
    Brisk::LiveRef<ClientColony> colony_;
    std::vector<std::unique_ptr<Wnd>> parts_;
    ReorderListWnd* list_ = nullptr;
    RichTextSprite* help_ = nullptr;
};
