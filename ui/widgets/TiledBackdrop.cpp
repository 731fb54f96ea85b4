/*
 * Reads a text map into a grid of characters once, at construction, and turns the characters into
 * tile frames each time it draws. Load stores them unchecked; GetTile alone decides which ones are
 * tiles. Cells that were never filled stay zero, which GetTile reports as empty, so short or
 * unreadable maps need no special handling in Draw.
 */
#include "ui/widgets/TiledBackdrop.h"

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/GraphicsHost.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

#include <string_view>

namespace {

// A border map is a dozen short lines; anything far larger is not one.
constexpr uint64_t kMaxMapBytes = 64 * 1024;

}  // namespace

TiledBackdrop::TiledBackdrop(const std::string& path)
{
    Load(path);
}

void TiledBackdrop::Load(const std::string& path)
{
    std::string text;
    // An empty file is a map of empty cells, not a missing one.
    if (Platform::ReadRegularFile(Platform::NativePath(path), kMaxMapBytes, text) != Platform::FileRead::kRead) {
        Brisk::ShowErrorMessage("Error", "Could not load file: " + path);
        return;
    }
    std::string_view rest = text;
    for (int row = 0; row < kRows && !rest.empty(); ++row) {
        // The last line may lack a newline: find then gives npos, substr takes all that is left,
        // and rest becomes empty, which ends the loop. A blank line still uses up its row.
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Characters past the last column are dropped. Column 2 of row 3 is stored at 2 x 12 + 3 =
        // 27.
        for (int column = 0; column < kColumns && size_t(column) < line.size(); ++column)
            cells_[size_t(column) * kRows + row] = line[column];
    }
}

int TiledBackdrop::GetTile(int column, int row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return -1;
    const char cell = cells_[size_t(column) * kRows + row];
    // 'B' gives 0, 'E' gives 3 and 'L' gives 10.
    return cell >= 'B' && cell <= 'L' ? cell - 'B' : -1;
}

void TiledBackdrop::Draw(Brisk::Bitmap& target, bool biodomeLayout) const
{
    if (!tileSprite_)
        return;
    const int offsetX = biodomeLayout ? -21 : 0, offsetY = biodomeLayout ? -33 : -16;
    const Brisk::Rect background { 0, 0, kBackgroundWidth, kBackgroundHeight };
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            const int frame = GetTile(column, row);
            Brisk::Bitmap* tile = frame < 0 ? nullptr : tileSprite_->GetFrame(frame);
            if (!tile)
                continue;
            // The negative offsets push the first tiles partly out of the picture. In the normal
            // layout row 0 spans -16 to 34, so it is clipped to 0 to 34 and drawn from source rows
            // 16 to 50.
            const int left = offsetX + kTileSize * column, top = offsetY + kTileSize * row;
            Brisk::Rect shown { left, top, left + kTileSize, top + kTileSize };
            shown.ClipTo(background);
            if (shown.Width() < 1 || shown.Height() < 1)
                continue;
            // The clipped rectangle is moved back into the tile's own coordinates, so a cut tile
            // loses its outer part instead of shifting. Column 16 of the normal layout spans 800
            // to 850, is clipped at 840 and shows source columns 0 to 40.
            const Brisk::Rect source { shown.left - left, shown.top - top, shown.right - left, shown.bottom - top };
            tile->Blit(shown.left, shown.top, target.GetSurface(), &source, true);
        }
}
