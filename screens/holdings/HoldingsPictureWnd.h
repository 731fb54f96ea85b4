#pragma once

#include "screens/player/BitmapHolder.h"
#include "ui/widgets/StretchWnd.h"

#include <cstdint>
#include <functional>
#include <optional>

class ClientColony;
class ColonyImageCache;

// The holdings screen's picture of the selected colony's surface: the planet type's
// picture with the colony's buildings over it, drawn once into a 388 x 216 bitmap
// through a colony surface screen made for that moment, and kept until another colony
// or a changed surface is shown. A layer file that does not load leaves its part
// near-black (the surface screen's own fallback); a colony whose signal is lost is
// black; with no colony the picture is the plain near-black fill. The pictures and the
// star's light are the surface screen's: the image cache asked at each drawing (none:
// every layer near-black) and the session's light on the colony (none: full light).
class HoldingsPictureWnd : private BitmapHolder, public StretchWnd {
public:
    static constexpr int32_t kWidth = 388;
    static constexpr int32_t kHeight = 216;
    static constexpr uint32_t kEmptyFill = 0x000100;

    using Images = std::function<ColonyImageCache*()>;
    using Sunlight = std::function<std::optional<float>(float distance, float starSize, int starType)>;

    HoldingsPictureWnd(int32_t x, int32_t y, Images images = {}, Sunlight sunlight = {});
    ~HoldingsPictureWnd() override;

    // Draws the colony's surface unless the picture already shows it as it is.
    void ShowColony(ClientColony& colony);
    // The near-black fill; no colony shown.
    void ShowNothing();
    // The planet id shown, -1 for none.
    int32_t GetShownPlanet() const { return shown_; }
    const Brisk::Bitmap& GetBitmap() const { return heldBitmap; }

private:
    void Rebuild();

    Images images_;
    Sunlight sunlight_;
    int32_t shown_ = -1;
    int32_t shownType_ = -1;
    uint32_t shownBuildings_ = 0;
    bool shownLost_ = false;
};
