#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Surface;

// What a font is asked for, in the Windows sense the game's code was written for.
struct FontRequest {
    static constexpr int kNormal = 400;
    static constexpr int kBold = 700;

    std::string face;  // family name, Windows-1252; case is ignored
    // Positive: the cell height (ascent + descent) in pixels. Negative: the
    // character height (the em size) in pixels. 0 takes 16 pixels of cell.
    int height = 0;
    // The average character width in pixels; the glyphs are scaled across to reach
    // it. 0 keeps the face's own proportions.
    int width = 0;
    int weight = kNormal;  // 100 to 900; a face without a bold style is emboldened
    bool italic = false;
    bool antialiased = true;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// A clipping rectangle in surface pixels.
struct ClipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Raw 32-bit pixels to draw into: the rows of a locked surface, such as the
// display's back buffer while a frame is being drawn.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes between rows
    int width = 0;
    int height = 0;
};

// Makes the faces of a font file (the game's own TrueType files) known by their
// family names to every later `Font::Create`. False when the file holds no face or
// is not a regular file. Registrations are counted per path, as the system's font
// table counts them.
bool AddFontFile(const std::string& path);
// Takes back one registration of the file; false when it has none left. The file's
// faces stay known until its last registration is taken back.
bool RemoveFontFile(const std::string& path);

// A face opened at one size, over FreeType, found by family name through fontconfig.
// The Windows face names are looked up as they stand, so fontconfig's metric-
// compatible stand-ins answer for "Arial" and "Courier New"; "Courier" is drawn as
// "Courier New", as the system's font mapper does. A name that matches no face falls
// back to fontconfig's best guess, as a Windows font request always gets some face.
//
// Text is Windows-1252; each byte is one character, a byte without a glyph draws the
// face's missing-glyph box. Rendered glyphs are kept per byte. `Create` fails (null
// and an error text) only when no face file can be found or opened at all.
class Font {
public:
    static std::unique_ptr<Font> Create(const FontRequest& request, std::string& error);
    // The process-wide font for a request, created on first use and kept with its
    // rendered glyphs, so text drawn again and again (rich text redraws each change)
    // renders each glyph once. The most recently used 64 requests stay; registering
    // or removing a font file forgets them all. Null (and an error text) as `Create`.
    static std::shared_ptr<Font> Shared(const FontRequest& request, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The family of the face actually used (UTF-8, as fontconfig names it).
    const std::string& FamilyName() const { return family_; }
    int Height() const { return ascent_ + descent_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int AverageCharWidth() const { return averageWidth_; }

    // The width of one line of text and the font's cell height.
    TextExtent MeasureText(std::string_view text);
    // The columns the glyphs of one line drawn at x = 0 can touch: [left, right);
    // empty (left == right == 0) when no glyph has pixels.
    struct InkColumns {
        int left = 0;
        int right = 0;
    };
    InkColumns MeasureInk(std::string_view text);

    // Draws one line with the top of its cell at (x, y) in a 0xRRGGBB colour, blended
    // by each pixel's coverage; the pixels' alpha bytes are kept. Clipped to the
    // surface and to `clip` when given. False when the surface is locked or lost.
    bool DrawText(Surface& target, int x, int y, std::string_view text, uint32_t colour, const ClipRect* clip = nullptr);
    // The same into raw pixels that the caller holds (false without pixels).
    bool DrawText(const PixelTarget& target, int x, int y, std::string_view text, uint32_t colour, const ClipRect* clip = nullptr);

private:
    struct Glyph {
        bool loaded = false;
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        int advance = 0;  // 26.6 pixels
        std::vector<uint8_t> coverage;  // rows x width, 0 to 255
    };

    struct FaceHandle;
    Font(std::unique_ptr<FaceHandle> face, std::string family);
    bool SetSize(const FontRequest& request, bool emboldenWanted);
    // The glyph of a byte, rendered and kept at its first use.
    const Glyph& GlyphOf(uint8_t byte)
    {
        const Glyph& glyph = glyphs_[byte];
        return glyph.loaded ? glyph : LoadGlyph(byte);
    }
    const Glyph& LoadGlyph(uint8_t byte);

    std::unique_ptr<FaceHandle> face_;
    std::string family_;
    int ascent_ = 0;
    int descent_ = 0;
    int averageWidth_ = 0;
    bool embolden_ = false;
    bool antialiased_ = true;
    std::array<Glyph, 256> glyphs_;
};

}  // namespace Platform
