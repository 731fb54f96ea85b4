#pragma once

#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <cstdint>
#include <memory>

// Where a widget stands in its parent.
struct WidgetPlace {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A button: where it stands, how it looks, the command id it sends.
struct ButtonSpec {
    WidgetPlace place;
    ButtonLook look;
    int32_t id = 0;
};

// A list: where it stands, how it looks, the command id it sends.
struct ListSpec {
    WidgetPlace place;
    ListWnd::Look look;
    int32_t id = 0;
};

// The widgets the screens make, each from one description struct, so a screen keeps
// only its own defaults (the fields it fills) and no wrapper of its own. Nothing here
// fails: a widget is made as its fields say.
std::unique_ptr<ButtonWnd> MakeButton(const ButtonSpec& spec);
std::unique_ptr<ListWnd> MakeList(const ListSpec& spec);
std::unique_ptr<TextEditWnd> MakeField(const TextEditWndParams& params, int32_t id);
// A label; a single-line one never wraps its text.
std::unique_ptr<RichTextSprite> MakeLabel(const RichTextSpriteParams& params, bool singleLine = false);
