#include "hud/panels/TextInfoBar.h"

TextInfoBar::TextInfoBar(const TextInfoBarParams& params)
    : InfoBar(params.y, params.rightX, true, kOpenWidth), lastText_(params.text), fontSize_(params.fontSize)
{
    TextWndStyle style;
    style.fontName = params.fontName;
    style.fontHeight = params.fontSize;
    style.textColor = params.color;
    style.alignment = 1;
    style.shadowDepth = params.shadowDepth;
    style.weight = params.bold ? 700 : 400;
    auto text = std::make_unique<TextWnd>(params.rightX - 295, params.y + 2 + params.textDrop, 290, 25, params.text, style);
    text->SetSingleLine(true);
    text_.Reset(std::move(text));
}

TextInfoBar::~TextInfoBar() = default;

void TextInfoBar::OnAttached()
{
    InfoBar::OnAttached();
    text_.Attach(*this);
}

void TextInfoBar::OnChildClosed(Wnd* child)
{
    InfoBar::OnChildClosed(child);
    text_.Forget(child);
}

void TextInfoBar::Toggle()
{
    InfoBar::Toggle();
    // A bar set aside under a full-size screen keeps its line hidden with its panel and
    // tab, also when something opens it meanwhile (the dice game opens the credits).
    if (text_)
        text_->SetHidden(!IsOpen() || IsHidden(), true);
}

void TextInfoBar::SetText(const std::string& text)
{
    lastText_ = text;
    if (text_)
        text_->SetText(text, false);
    if (IsOpen())
        Invalidate();
}

void TextInfoBar::SetFontSize(int32_t height)
{
    if (height == fontSize_)
        return;
    fontSize_ = height;
    if (text_)
        text_->SetFontSize(height);
    if (IsOpen())
        Invalidate();
}

std::string TextInfoBar::GetText() const
{
    return lastText_;
}
