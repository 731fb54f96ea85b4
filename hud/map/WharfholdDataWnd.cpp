#include "hud/map/WharfholdDataWnd.h"

#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/SystemPanelText.h"
#include "ui/text/RichTextSprite.h"

namespace {
constexpr uint32_t kWharfholdDataWndTextColor = 0xB0B4C0;

std::unique_ptr<RichTextSprite> Column(int32_t x, int32_t y, int32_t height, int32_t fontSize)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams{
        .x = x, .y = y, .width = WharfholdDataWnd::kWidth, .height = height, .fontName = "Courier", .fontSize = fontSize,
        .color = kWharfholdDataWndTextColor, .systemMemory = true});
}

void ShowText(RichTextSprite* line, const std::string& text)
{
    if (!line)
        return;
    line->SetText(text, false);
    line->RenderText();
}
}  // namespace

WharfholdDataWnd::WharfholdDataWnd() : Wnd(kX, kY, kWidth, kHeight, -1.0)
{
    buying_.Reset(Column(kX, kY + 250, 220, 16));
    selling_.Reset(Column(kX + 123, kY + 250, 220, 16));
    name_.Reset(Column(kX + 4, kY + 4, 48, 14));
}

WharfholdDataWnd::~WharfholdDataWnd() = default;

void WharfholdDataWnd::OnAttached()
{
    Wnd::OnAttached();
    buying_.Attach(*this);
    selling_.Attach(*this);
    name_.Attach(*this);
    Refresh();
}

void WharfholdDataWnd::OnChildClosed(Wnd* child)
{
    buying_.Forget(child) || selling_.Forget(child) || name_.Forget(child);
    Wnd::OnChildClosed(child);
}

void WharfholdDataWnd::ShowSystem(int system)
{
    system_ = system;
    Refresh();
}

bool WharfholdDataWnd::Refresh()
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(system_) : nullptr;
    const SystemPanelText::PortColumns columns = system ? SystemPanelText::Columns(*system) : SystemPanelText::PortColumns{};
    ShowText(buying_.get(), columns.buying);
    ShowText(selling_.get(), columns.selling);
    ShowText(name_.get(), columns.name);
    // The name line is the trading port's only.
    if (name_)
        name_->SetHidden(columns.name.empty() || IsHidden(), true);
    Invalidate();
    return system != nullptr;
}
