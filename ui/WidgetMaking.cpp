/*
 * Each maker builds a widget from its description, then applies the settings that are passed
 * outside the constructor, and hands sole ownership to the caller.
 */
#include "ui/WidgetMaking.h"

std::unique_ptr<ButtonWnd> MakeButton(const ButtonSpec& spec)
{
    auto button = std::make_unique<ButtonWnd>(spec.place.x, spec.place.y, spec.place.width, spec.place.height, spec.look);
    button->SetID(spec.id);
    return button;
}

std::unique_ptr<ListWnd> MakeList(const ListSpec& spec)
{
    auto list = std::make_unique<ListWnd>(spec.place.x, spec.place.y, spec.place.width, spec.place.height, spec.look);
    list->SetID(spec.id);
    return list;
}

std::unique_ptr<TextEditWnd> MakeField(const TextEditWndParams& params, int32_t id)
{
    auto field = std::make_unique<TextEditWnd>(params);
    field->SetID(id);
    return field;
}

std::unique_ptr<RichTextSprite> MakeLabel(const RichTextSpriteParams& params, bool singleLine)
{
    auto label = std::make_unique<RichTextSprite>(params);
    // Only true is applied; false leaves the label as its constructor set it up from params.
    if (singleLine)
        label->SetSingleLine(true);
    return label;
}
