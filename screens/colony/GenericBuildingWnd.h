#pragma once

#include "engine/core/LiveRef.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ButtonWnd;
class ClientColony;
class ColonyWnd;
class RichTextSprite;

// The screen of a colony building without controls of its own (the planet types'
// special buildings): the building's encyclopedia page and three small buttons that
// go to the biodome, to the refinery (hidden without one) or to the sale of this
// building over the colony picture. It is also the frame of the radio and solar
// cannon screens. Its parent is the colony screen, which it calls back for the three
// buttons; without one they do nothing. The description is the encyclopedia page of
// the building's kind, given by the opener; a kind without a page shows an empty
// description, and so does one opened without the encyclopedia (logged).
class GenericBuildingWnd : public InterfaceScreen {
public:
    static constexpr const char* kBorderMap = "data\\interface\\defs\\GenericBuilding.def";
    static constexpr int32_t kBiodomeId = 3001;
    static constexpr int32_t kRefineryId = 3002;
    static constexpr int32_t kSellId = 3003;

    GenericBuildingWnd(const ColonyScreenSetup& setup, const std::string& title, int kind, ClientColony* colony);
    ~GenericBuildingWnd() override;

    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool OnClientEvent(int32_t event) override;

    // Makes the description and fills it with the kind's page, which `pageText` gives
    // by the encyclopedia's page number.
    void FillDescription(const std::function<std::string(int32_t page)>& pageText);

    int GetKind() const { return kind_; }
    ClientColony* GetColony() const { return colony_.Get(); }
    ButtonWnd* GetBiodomeButton() const { return biodome_; }
    ButtonWnd* GetRefineryButton() const { return refinery_; }
    ButtonWnd* GetSellButton() const { return sell_; }
    RichTextSprite* GetDescription() const { return description_; }

protected:
    // The colony screen this screen was opened over, or null.
    ColonyWnd* ColonyScreen() const;

    ColonyScreenSetup setup_;
    Brisk::LiveRef<ClientColony> colony_;

private:
    int kind_;
    std::unique_ptr<ButtonWnd> ownBiodome_, ownRefinery_, ownSell_;
    ButtonWnd* biodome_ = nullptr;
    ButtonWnd* refinery_ = nullptr;
    ButtonWnd* sell_ = nullptr;
    RichTextSprite* description_ = nullptr;
};
