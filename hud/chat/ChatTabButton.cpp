/*
 * Builds a chat tab's button from sprite pieces to fit its label. Layout computes all positions
 * from the label's length alone, MakeSkin draws the pieces there into two frames, and Make lays a
 * text sprite over the skin and hands both to a new ButtonWnd. Make and MakeSkin call Layout with
 * the same length, which keeps the button and its skin equally wide.
 */
#include "hud/chat/ChatTabButton.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

namespace {

Brisk::Bitmap* PieceFrame(const char* name, int32_t frame)
{
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    const Brisk::Sprite* sprite = registry ? registry->GetSprite(name) : nullptr;
    // A sprite with too few frames counts as missing for the higher frame, so only that look of
    // the tab lacks the piece.
    if (!sprite || frame >= static_cast<int32_t>(sprite->FrameCount()))
        return nullptr;
    return sprite->GetFrame(frame);
}

void Put(const char* name, int32_t frame, int32_t x, Brisk::Bitmap& target)
{
    if (Brisk::Bitmap* piece = PieceFrame(name, frame))
        piece->Blit(x, 0, target.GetSurface(), nullptr, true);
}

}  // namespace

ChatTabLayout ChatTabButton::Layout(size_t labelLength)
{
    ChatTabLayout layout;
    // A label of 4 characters gets 5 * (4 + 2) = 30 pixels inside and 30 + 2 * 5 = 40 in all.
    // Whole steps put middle pieces at 5 and 16; the 8 pixels left over get one at 5 + 30 - 11 =
    // 24, which overlaps its neighbour and ends at 35, where the right cap starts.
    layout.inner = 5 * (static_cast<int32_t>(labelLength) + 2);
    layout.width = layout.inner + 2 * kCapWidth;
    for (int32_t i = 0; i < layout.inner / kMiddleStep; ++i)
        layout.middleXs.push_back(kCapWidth + kMiddleStep * i);
    if (layout.inner % kMiddleStep != 0)
        layout.middleXs.push_back(kCapWidth + layout.inner - kMiddleStep);
    layout.rightX = kCapWidth + layout.inner;
    return layout;
}

std::unique_ptr<Brisk::Sprite> ChatTabButton::MakeSkin(size_t labelLength)
{
    const ChatTabLayout layout = Layout(labelLength);
    auto skin = std::make_unique<Brisk::Sprite>(false);
    for (int32_t frame = 0; frame < 2; ++frame) {
        auto bitmap = std::make_unique<Brisk::Bitmap>();
        bitmap->CreateSurface(layout.width, kHeight, Brisk::SurfaceOptions {.systemMemory = true, .fillAndKey = true});
        Put("ChatTabLeft", frame, 0, *bitmap);
        for (int32_t x : layout.middleXs)
            Put("ChatTabMiddle", frame, x, *bitmap);
        Put("ChatTabRight", frame, layout.rightX, *bitmap);
        // release() gives up ownership, so the bitmap is not freed at the end of the loop body.
        skin->AddFrame(bitmap.release(), false);
    }
    return skin;
}

std::unique_ptr<ButtonWnd> ChatTabButton::Make(int32_t x, int32_t y, const std::string& label)
{
    // The length is counted in bytes, so a label with multi-byte characters gets a wider tab.
    const ChatTabLayout layout = Layout(label.size());
    auto text = std::make_unique<RichTextSprite>(RichTextSpriteParams {.x = x + 2,
                                                                       .y = y + 2,
                                                                       .width = layout.inner + 2,
                                                                       .height = 11,
                                                                       .fontName = "vt100",
                                                                       .fontSize = kLabelFontSize,
                                                                       .charWidth = -1,
                                                                       .color = kLabelColor,
                                                                       .keyColor = kKeyColor,
                                                                       .alignment = 1,
                                                                       .systemMemory = true});
    text->SetText(label, false);
    return std::make_unique<ButtonWnd>(x, y, layout.width, kHeight, MakeSkin(label.size()), std::move(text), false);
}
