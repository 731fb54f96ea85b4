#include "hud/map/SystemDataWnd.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyMap.h"
#include "hud/map/SystemPanelText.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"

namespace {
constexpr uint32_t kValueColor = 0xC7C7C7;
constexpr uint32_t kColonyColor = 0xB0B4C0;
constexpr int32_t kNameEditId = 1;
constexpr int32_t kMostNameCharacters = 30;
}  // namespace

SystemDataWnd::SystemDataWnd() : Wnd(kX, kY, kWidth, kHeight, -1.0)
{
    static constexpr const char* kInitial[5] = {"", "Star Name", "In Fed Space", "Wharf Hold present", "Number of Hops"};
    static constexpr int32_t kTops[5] = {228, 254, 276, 298, 320};
    for (int i = 0; i < 5; ++i) {
        lines_[i].Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
            .x = kX, .y = kY + kTops[i], .width = kWidth, .height = 22, .text = kInitial[i], .fontName = "Courier",
            .fontSize = i == 0 ? 14 : 17, .color = kValueColor, .alignment = i == 0 ? 1 : 0, .systemMemory = true}));
        lines_[i]->RenderText();
    }
    colonies_.Reset(std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = 95, .y = 450, .width = 242, .height = 105, .fontName = "vt100", .fontSize = 14, .color = kColonyColor,
        .systemMemory = true}));
    nameEdit_.Reset(std::make_unique<RichTextEdit>(RichTextEditParams{
        .x = kX, .y = kY + 228, .width = kWidth, .height = 22, .fontName = "Courier", .fontSize = 14, .color = kValueColor,
        .systemMemory = true}));
    nameEdit_->SetID(kNameEditId);
    nameEdit_->SetCharacterLimit(kMostNameCharacters);
    nameEdit_->SetHidden(true, true);
}

SystemDataWnd::~SystemDataWnd() = default;

void SystemDataWnd::SetNameEditable(bool on)
{
    nameEditable_ = on;
    if (nameEdit_)
        nameEdit_->SetHidden(!on || IsHidden(), true);
    if (lines_[0])
        lines_[0]->SetHidden(on || IsHidden(), true);
    nameShownFor_ = -2;
    Refresh();
}

bool SystemDataWnd::OnEnterKey(int32_t sender)
{
    if (!nameEdit_ || sender != nameEdit_->GetID() || !nameEditable_)
        return false;
    GalaxyMap::SendSystemName(system_, nameEdit_->GetEditText());
    return false;
}

void SystemDataWnd::OnAttached()
{
    Wnd::OnAttached();
    for (ChildPart<RichTextSprite>& line : lines_)
        line.Attach(*this);
    colonies_.Attach(*this);
    nameEdit_.Attach(*this);
}

void SystemDataWnd::OnChildClosed(Wnd* child)
{
    for (ChildPart<RichTextSprite>& line : lines_)
        line.Forget(child);
    colonies_.Forget(child);
    nameEdit_.Forget(child);
    Wnd::OnChildClosed(child);
}

RichTextSprite* SystemDataWnd::Line(int index) const
{
    return index >= 0 && index < 5 ? lines_[index].get() : nullptr;
}

void SystemDataWnd::ShowSystem(int system, int playerSystem)
{
    if (system != system_ || playerSystem != playerSystem_)
        routeDirty_ = true;
    system_ = system;
    playerSystem_ = playerSystem;
    Refresh();
}

void SystemDataWnd::SetColonyCounts(int system, int personal, int corporate)
{
    if (system == system_) {
        personal_ = personal;
        corporate_ = corporate;
    }
    Refresh();
}

bool SystemDataWnd::Refresh()
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    if (!system)
        return false;
    if (routeDirty_) {
        routeDirty_ = false;
        ClientPathSearchClass search(false);
        route_ = search.Search(*galaxy, playerSystem_, system_).Items();
        hops_ = static_cast<int>(route_.size()) - 1;
    }
    const SystemPanelText::Line un = SystemPanelText::UNLine(system->IsProtectedSpace());
    const SystemPanelText::Line port = SystemPanelText::PortLine(*system);
    const std::string texts[5] = {system->GetName(), SystemPanelText::StarLine(system->GetStarType(), system->GetStarSize()),
                                  un.text, port.text, SystemPanelText::HopsLine(hops_)};
    for (int i = 0; i < 5; ++i) {
        if (!lines_[i])
            continue;
        if (i == 2)
            lines_[i]->SetColor(un.color);
        if (i == 3 && port.color != 0)
            lines_[i]->SetColor(port.color);
        lines_[i]->SetText(texts[i], false);
        lines_[i]->RenderText();
    }
    if (colonies_) {
        colonies_->SetText(SystemPanelText::ColonyText(personal_, corporate_), false);
        colonies_->RenderText();
    }
    // The name being typed stays until another system is shown.
    if (nameEdit_ && nameShownFor_ != system_) {
        nameShownFor_ = system_;
        nameEdit_->SetEditText(system->GetName(), false, false, false);
    }
    Invalidate();
    return true;
}
