#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class ButtonWnd;

// What a strip of two tabs is made from: its box, each tab's skin and text, which
// tab is lit at first, and how far the labels sit below the tabs' top edge.
struct TabWndParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string leftSkin;
    std::string rightSkin;
    std::string leftText;
    std::string rightText;
    int32_t labelInsetY = 0;
    bool firstTabSelected = true;
};

// A strip of two tabs side by side, one of them lit: screens switch between two views
// with it (received and sent mail, total and monthly rankings). A click on the unlit
// tab lights it and tells the parent (OnCommand with the strip's id), which reads
// which tab is lit; a click on the lit tab changes nothing. Once a screen unlit both
// tabs, every click lights its tab and tells the parent. A tab that closed is
// forgotten, and what the strip does to it is then left out.
class TabWnd : public Wnd {
public:
    explicit TabWnd(const TabWndParams& params);
    ~TabWnd() override;

    // --- window
    void Invalidate() override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    void SelectFirstTab();
    void SelectSecondTab();
    void DeselectTabs();
    // The hints of the two tabs.
    void SetTooltips(const char* leftText, const char* rightText);
    bool IsFirstTabSelected() const { return firstSelected_; }
    bool IsDeselected() const { return deselected_; }
    ButtonWnd* GetLeftTab() const { return left_; }
    ButtonWnd* GetRightTab() const { return right_; }

private:
    // Lights one tab and unlights the other.
    void Light(bool first);
    void LightTabs(bool left, bool right);
    // A click on one tab: the parent hears of it unless that tab was lit already.
    bool OnTabClicked(bool first);

    ButtonWnd* left_;
    ButtonWnd* right_;
    bool firstSelected_;
    bool deselected_ = false;
    // The tabs until attached; then the draw list owns them.
    std::unique_ptr<ButtonWnd> leftOwned_, rightOwned_;
};
