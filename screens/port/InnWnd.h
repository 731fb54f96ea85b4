#pragma once

#include "engine/core/LiveRef.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class ButtonWnd;
class ClientWharfhold;
class RichTextSprite;
class StretchWnd;
class RelationRules;
class WorldClient;

// The trading port's inn: what a night's stay costs here per hour, the credits on hand
// and in the bank, how many hours they pay for, and the one action "Log out" (an
// ordinary log-out while docked; the stay is the server's business and nothing else is
// sent). Every refresh words the texts again from the port and the player's records.
// Without a port, or in a galaxy without U.N. protection, the stay is free and the
// three figure lines stay as they were. A rate of 0 or less from the server is never
// divided by: the stay then counts as free. Without the player's character the
// figures count as 0.
class InnWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Deep Space Inn";
    static constexpr const char* kBorderMap = "data\\interface\\defs\\inn.def";
    static constexpr int32_t kLogOutId = 1;

    // `world` holds the player's records (the credits shown).
    // `rules` tells whether the galaxy is under U.N. protection, where the inn offers rooms.
    InnWnd(WorldClient& world, const RelationRules& rules, ClientWharfhold* port);
    ~InnWnd() override;

    bool OnCommand(int32_t sender) override;
    bool OnClientBroadcast(int32_t event) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    // The hours (credits + balance) pay for at `rate` an hour, truncated and held to
    // 0 .. INT32_MAX; none for a rate of 0 or less.
    static int32_t AffordableHours(int64_t credits, int64_t balance, int32_t rate);

    RichTextSprite* GetWelcomeText() const { return welcome_; }
    RichTextSprite* GetCreditsLine() const { return credits_; }
    RichTextSprite* GetBankLine() const { return bank_; }
    RichTextSprite* GetHoursLine() const { return hours_; }
    ButtonWnd* GetLogOutButton() const { return logOut_; }

private:
    WorldClient& world_;
    const RelationRules& rules_;
    Brisk::LiveRef<ClientWharfhold> port_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownFrame_;
    std::unique_ptr<RichTextSprite> ownWelcome_, ownCredits_, ownBank_, ownHours_;
    std::unique_ptr<ButtonWnd> ownLogOut_;
    StretchWnd* frame_ = nullptr;
    RichTextSprite* welcome_ = nullptr;
    RichTextSprite* credits_ = nullptr;
    RichTextSprite* bank_ = nullptr;
    RichTextSprite* hours_ = nullptr;
    ButtonWnd* logOut_ = nullptr;
};
