/*
 * Turns a font request into a sized face and draws Windows-1252 text with it. Fontconfig picks the
 * file and face index, FreeType opens the face over the shared file mapping, and the size is set
 * before glyphs are rendered. Rendered glyphs are kept per byte as coverage, and measuring and
 * drawing advance the pen over them in the same way, so their positions agree. Fonts are also
 * shared between equal requests until a font file is registered or removed, since either can
 * change what a request matches. The static tables are used without a lock, so calls must not
 * overlap between threads.
 */
#include "platform/text/Fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/text/CoverageBlend.h"
#include "platform/text/FontFileMapping.h"
#include "platform/files/RegularFile.h"
#include "platform/video/Surface.h"
#include "platform/text/Text.h"

namespace Platform {
namespace {

constexpr int kDefaultCellHeight = 16;

// One FreeType library for the process, kept alive by every face opened from it.
class Library {
public:
    // The static pointer is weak, so the library ends with its last face and a later call starts a
    // new one. A failed start is not remembered: the next call tries again.
    static std::shared_ptr<Library> Get()
    {
        static std::weak_ptr<Library> shared;
        std::shared_ptr<Library> library = shared.lock();
        if (!library) {
            library = std::shared_ptr<Library>(new Library());
            if (!library->handle)
                return nullptr;
            shared = library;
        }
        return library;
    }
    ~Library()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }

    FT_Library handle = nullptr;

private:
    Library()
    {
        if (FT_Init_FreeType(&handle) != 0)
            handle = nullptr;
    }
};

// Fontconfig's configuration lives until the program ends and is released then, after
// every font is gone (fonts keep no fontconfig objects).
bool StartFontconfig()
{
    struct Session {
        Session() : started(FcInit() == FcTrue) {}
        ~Session()
        {
            if (started)
                FcFini();
        }
        bool started;
    };
    // Built on the first call only, so a failed start is remembered and every later call returns
    // false.
    static Session session;
    return session.started;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The family the game means by a face name.
std::string FamilyOf(std::string_view face)
{
    if (EqualsIgnoringCase(face, "Courier"))
        return "Courier New";
    // Fontconfig takes family names in UTF-8.
    return Cp1252ToUtf8(face);
}

// What MatchFace found. The index picks a face within a collection file, and bold tells Create
// whether the file's own strokes are already heavy.
struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;
};

// Fontconfig answers with the closest face it has, so an unknown family normally yields a
// substitute rather than false; the family in the result may differ from the one asked for.
bool MatchFace(const FontRequest& request, FaceFile& out)
{
    if (!StartFontconfig())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    std::string family = FamilyOf(request.face);
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Converts from the 1 to 1000 scale to fontconfig's own, on which 400 is 80 and 700 is 200.
    // Clamping makes a weight of 0 count as 1.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(request.weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been made: the first applies the
    // configuration's rules, such as family aliases, and the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) {
        // The strings belong to the match, so they are copied before it is destroyed below.
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            out.index = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
            out.family = reinterpret_cast<const char*>(matchedFamily);
        if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
            out.bold = weight >= FC_WEIGHT_DEMIBOLD;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

// The order of release matters: the destructor's body closes the face first, then the members go
// in reverse order, the mapping before the library. The face thus never outlives the bytes it
// reads or the library it came from.
struct Font::FaceHandle {
    std::shared_ptr<Library> library;
    // The face reads its file's bytes here, shared with every other face of the file.
    std::shared_ptr<const FontFileMapping> file;
    FT_Face face = nullptr;

    ~FaceHandle()
    {
        if (face)
            FT_Done_Face(face);
    }
};

namespace {

// The fonts handed out by `Font::Shared`, most recently used last.
struct SharedFonts {
    static constexpr size_t kKept = 64;

    struct Entry {
        std::string face;  // lower-cased
        int height, width, weight;
        bool italic, antialiased;
        std::shared_ptr<Font> font;

        // Compares the requests, not the fonts they lead to: heights 0 and 16 give the same size
        // but have an entry each.
        bool Matches(const std::string& lowerFace, const FontRequest& r) const
        {
            return face == lowerFace && height == r.height && width == r.width && weight == r.weight && italic == r.italic &&
                   antialiased == r.antialiased;
        }
    };
    std::vector<Entry> entries;

    static SharedFonts& Get()
    {
        static SharedFonts fonts;
        return fonts;
    }
};

// Registered font files with their counts.
std::vector<std::pair<std::string, int>>& RegisteredFiles()
{
    static std::vector<std::pair<std::string, int>> files;
    return files;
}

std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    // The cast keeps bytes above 127 from reaching std::tolower as negative values, for which it
    // is undefined.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool AddToFontconfig(const std::string& path)
{
    return FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

}  // namespace

// Registrations are counted by the exact path text: adding a known path only raises its count, and
// RemoveFontFile must be called as often to take the file out.
bool AddFontFile(const std::string& path)
{
    // The font library opens the file itself and would wait on a pipe for ever.
    if (!IsRegularFile(path) || !StartFontconfig())
        return false;
    auto& files = RegisteredFiles();
    auto known = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == path; });
    if (known != files.end()) {
        ++known->second;
        return true;
    }
    if (!AddToFontconfig(path))
        return false;
    files.emplace_back(path, 1);
    // A cached font may have been a substitute for a face this file now provides, so later
    // requests must match again.
    SharedFonts::Get().entries.clear();
    return true;
}

// False only for a path that is not registered. After two additions the first removal just lowers
// the count to 1, and the second takes the file out.
bool RemoveFontFile(const std::string& path)
{
    auto& files = RegisteredFiles();
    auto known = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == path; });
    if (known == files.end())
        return false;
    if (--known->second > 0)
        return true;
    files.erase(known);
    // Fontconfig forgets application fonts only all at once.
    FcConfigAppFontClear(FcConfigGetCurrent());
    for (const auto& file : files)
        AddToFontconfig(file.first);
    // Fonts already handed out keep working, as they hold their own mapping and no fontconfig
    // object.
    SharedFonts::Get().entries.clear();
    return true;
}

// The key is the family after FamilyOf, in lower case, so "Courier" and "courier new" share an
// entry. A request that fails is not stored and is tried afresh next time.
std::shared_ptr<Font> Font::Shared(const FontRequest& request, std::string& error)
{
    auto& entries = SharedFonts::Get().entries;
    std::string face = LowerAscii(FamilyOf(request.face));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Matches(face, request)) {
            // Moves the hit to the end and keeps the order of the rest: with a hit on B, A B C D
            // becomes A C D B.
            std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(i), entries.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        entries.end());
            return entries.back().font;
        }
    }
    std::shared_ptr<Font> font = Create(request, error);
    if (!font)
        return nullptr;
    // The front entry is the one unused for longest. Dropping it frees the font only if no caller
    // still holds it.
    if (entries.size() >= SharedFonts::kKept)
        entries.erase(entries.begin());
    entries.push_back({face, request.height, request.width, request.weight, request.italic, request.antialiased, font});
    return font;
}

// Every early return leaves its reason in error, and the handle then releases whatever had been
// opened so far.
std::unique_ptr<Font> Font::Create(const FontRequest& request, std::string& error)
{
    FaceFile file;
    if (!MatchFace(request, file)) {
        error = "no font face found for \"" + FamilyOf(request.face) + "\"";
        return nullptr;
    }
    auto handle = std::make_unique<FaceHandle>();
    handle->library = Library::Get();
    if (!handle->library) {
        error = "the font library cannot start";
        return nullptr;
    }
    handle->file = FontFileMapping::Open(file.path, error);
    if (!handle->file)
        return nullptr;
    // FreeType does not copy the bytes, so the mapping must stay until the face is closed; the
    // handle holds both.
    if (FT_New_Memory_Face(handle->library->handle, handle->file->Data(), static_cast<FT_Long>(handle->file->Size()),
                           file.index, &handle->face) != 0) {
        handle->face = nullptr;
        error = "cannot open the font file " + file.path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(std::move(handle), file.family));
    // Strokes are thickened only when a bold weight was asked for and the match is not bold:
    // weight 700 on a regular file is emboldened, on a bold file it is not.
    if (!font->SetSize(request, request.weight >= 600 && !file.bold)) {
        error = "cannot size the font " + file.path;
        return nullptr;
    }
    return font;
}

Font::Font(std::unique_ptr<FaceHandle> face, std::string family) : face_(std::move(face)), family_(std::move(family)) {}

Font::~Font() = default;

// A positive height is the whole cell, ascent plus descent; a negative one is the em size; 0 takes
// the default cell. A face without scalable outlines is refused.
bool Font::SetSize(const FontRequest& request, bool emboldenWanted)
{
    FT_Face face = face_->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return false;
    // Windows measures the cell by the face's Windows ascent and descent.
    double units = face->units_per_EM;
    // FreeType gives the descender as a negative number below the baseline, hence the sign change.
    // These values serve when the OS/2 table has none.
    double ascentUnits = face->ascender;
    double descentUnits = -face->descender;
    double averageUnits = units / 2;
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Version 0xFFFF is FreeType's mark for a missing OS/2 table.
    if (os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascentUnits = os2->usWinAscent;
            descentUnits = os2->usWinDescent;
        }
        if (os2->xAvgCharWidth > 0)
            averageUnits = os2->xAvgCharWidth;
    }
    double cellUnits = ascentUnits + descentUnits;
    if (cellUnits <= 0)
        cellUnits = units;

    int height = request.height != 0 ? request.height : kDefaultCellHeight;
    // With 2048 units to the em, ascent 1854 and descent 434, height 16 gives an em of 16 * 2048 /
    // 2288, about 14.32 pixels; height -16 gives an em of exactly 16.
    double em = height > 0 ? height * units / cellUnits : -static_cast<double>(height);
    // The size is in 64ths of a point, and at 72 dots per inch a point is a pixel.
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0)
        return false;
    ascent_ = static_cast<int>(std::lround(ascentUnits * em / units));
    // For a cell height the descent is the remainder, so rounding cannot make the two miss the
    // requested height: in the example above the ascent is 13 and the descent 3.
    descent_ = height > 0 ? height - ascent_ : static_cast<int>(std::lround(descentUnits * em / units));

    double naturalWidth = averageUnits * em / units;
    averageWidth_ = static_cast<int>(std::lround(naturalWidth));
    if (request.width > 0 && naturalWidth > 0) {
        // A 16.16 factor for the horizontal axis alone: width 8 over a natural 6.4 is 1.25, or
        // 81920. FreeType applies it to outlines and advances as glyphs are loaded.
        FT_Matrix stretch{static_cast<FT_Fixed>(std::lround(request.width / naturalWidth * 65536.0)), 0, 0, 0x10000};
        FT_Set_Transform(face, &stretch, nullptr);
        averageWidth_ = request.width;
    }
    embolden_ = emboldenWanted;
    antialiased_ = request.antialiased;
    return true;
}

const Font::Glyph& Font::LoadGlyph(uint8_t byte)
{
    Glyph& glyph = glyphs_[byte];
    // Set before anything can fail, so a byte whose glyph cannot be loaded still counts as loaded
    // and keeps its empty bitmap.
    glyph.loaded = true;
    FT_Face face = face_->face;
    // A character the face lacks gives index 0, the face's own missing-glyph shape, which is
    // rendered like any other.
    FT_UInt index = FT_Get_Char_Index(face, Cp1252ToCodePoint(byte));
    FT_Int32 flags = antialiased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (embolden_)
        flags |= FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, index, flags) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    // Must come before rendering, since it changes the outline, and before the metrics are read,
    // since the glyph grows with it.
    if (embolden_)
        FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    // Whole pixels, as the system's text functions advance: text laid out in fixed
    // cells (rich text) stays in its cells.
    glyph.advance = static_cast<int>((slot->advance.x + 32) & ~static_cast<FT_Pos>(63));
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
    for (int row = 0; row < glyph.rows; ++row) {
        // The pitch is the step between source rows in bytes and may include padding; the copy is
        // packed to exactly width bytes a row, as DrawText expects.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
        for (int column = 0; column < glyph.width; ++column) {
            // Mono bitmaps hold eight pixels a byte, leftmost in the highest bit: column 10 is bit
            // 0x20 of byte 1. Grey levels are scaled so that the highest becomes 255.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                out[column] = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[column] = static_cast<uint8_t>(source[column] * 255 / std::max(1, bitmap.num_grays - 1));
        }
    }
    return glyph;
}

TextExtent Font::MeasureText(std::string_view text)
{
    int64_t pen = 0;
    for (char c : text)
        pen += GlyphOf(static_cast<uint8_t>(c)).advance;
    // The pen counts 64ths of a pixel: three advances of 448 make 1344, which is 21 pixels. This
    // is the sum of advances; ink may reach past it.
    return TextExtent{static_cast<int>((pen + 32) >> 6), Height()};
}

// Gives the columns that ink covers, relative to the starting pen, with right one past the last.
// Left is negative when a glyph reaches back before its origin. Spaces move the pen but add no
// ink.
Font::InkColumns Font::MeasureInk(std::string_view text)
{
    InkColumns ink;
    // Without it the initial values would enter the minimum and maximum as though they were ink.
    bool any = false;
    int64_t pen = 0;
    for (char c : text) {
        const Glyph& glyph = GlyphOf(static_cast<uint8_t>(c));
        // Placed as DrawText places it.
        const int glyphX = static_cast<int>((pen + 32) >> 6) + glyph.left;
        pen += glyph.advance;
        if (glyph.width <= 0 || glyph.rows <= 0)
            continue;
        ink.left = any ? std::min(ink.left, glyphX) : glyphX;
        ink.right = any ? std::max(ink.right, glyphX + glyph.width) : glyphX + glyph.width;
        any = true;
    }
    return ink;
}

// A locked or lost surface is refused before its rows are touched.
bool Font::DrawText(Surface& target, int x, int y, std::string_view text, uint32_t colour, const ClipRect* clip)
{
    if (target.IsLocked() || target.IsLost())
        return false;
    PixelTarget pixels{target.Row(0), target.Pitch(), target.Width(), target.Height()};
    return DrawText(pixels, x, y, text, colour, clip);
}

// Here y is the top of the cell, not the baseline. True means the target could be drawn on, even
// if clipping left nothing to draw.
bool Font::DrawText(const PixelTarget& target, int x, int y, std::string_view text, uint32_t colour, const ClipRect* clip)
{
    if (!target.pixels)
        return false;
    int left = 0;
    int top = 0;
    int right = target.width;
    int bottom = target.height;
    if (clip) {
        // The clip can only narrow the target's bounds. One that lies wholly outside leaves an
        // empty range, and the loops below then draw nothing.
        left = std::max(left, clip->x);
        top = std::max(top, clip->y);
        right = std::min(right, clip->x + clip->width);
        bottom = std::min(bottom, clip->y + clip->height);
    }
    // The blending needs a colour with an empty top byte, because it combines it with the target's
    // alpha.
    colour &= 0xFFFFFF;
    int baseline = y + ascent_;
    int64_t pen = 0;
    for (char c : text) {
        const Glyph& glyph = GlyphOf(static_cast<uint8_t>(c));
        int glyphX = x + static_cast<int>((pen + 32) >> 6) + glyph.left;
        int glyphY = baseline - glyph.top;
        pen += glyph.advance;
        // The visible part in the glyph's own rows and columns: a glyph 10 wide at x -3, with the
        // left bound at 0, draws columns 3 to 9.
        int rowFrom = std::max(0, top - glyphY);
        int rowTo = std::min(glyph.rows, bottom - glyphY);
        int columnFrom = std::max(0, left - glyphX);
        int columnTo = std::min(glyph.width, right - glyphX);
        for (int row = rowFrom; row < rowTo && columnFrom < columnTo; ++row) {
            // The pitch is in bytes and a pixel takes four, hence the division.
            uint32_t* pixels = target.pixels + static_cast<std::ptrdiff_t>(glyphY + row) * (target.pitch / 4) + glyphX;
            const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
            BlendCoverageRow(pixels + columnFrom, coverage + columnFrom, columnTo - columnFrom, colour);
        }
    }
    return true;
}

}  // namespace Platform
