/*
 * Keeps a small bitmap as the sprite's only supplied picture and repaints it from a list row's
 * swatch on request, so the box holds a copy and no link to the row.
 */
#include "screens/community/CorpColorBox.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "screens/community/ColorListItem.h"

namespace {

constexpr uint32_t kBoxKeyColor = 0xFFFF00FFu;

std::unique_ptr<Brisk::Bitmap> MakePicture()
{
    auto picture = std::make_unique<Brisk::Bitmap>();
    picture->CreateSurface(CorpColorBox::kWidth, CorpColorBox::kHeight, Brisk::SurfaceOptions { .systemMemory = true });
    picture->Fill(kBoxKeyColor);
    return picture;
}

} // namespace

CorpColorBox::CorpColorBox(int32_t x, int32_t y)
    : SpriteWnd(x, y, kWidth, kHeight, MakePicture())
{
}

CorpColorBox::~CorpColorBox() = default;

Brisk::Bitmap* CorpColorBox::GetPicture() const
{
    return GetSprite()->GetFrame(0);
}

void CorpColorBox::ShowRow(const ColorListItem& row)
{
    Brisk::Bitmap* picture = GetPicture();
    if (!picture)
        return;
    // Clears the previous colour first. A 60 x 11 swatch drawn at 0, 0 leaves four columns on the
    // right and one row at the bottom in the key colour.
    picture->Fill(kBoxKeyColor);
    if (Brisk::Bitmap* swatch = row.GetSwatch())
        swatch->Blit(0, 0, picture->GetSurface(), nullptr, true);
    Invalidate();
}
