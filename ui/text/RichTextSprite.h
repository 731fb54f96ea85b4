#pragma once

#include "platform/video/Surface.h"
#include "ui/Wnd.h"
#include "ui/text/RichTextLink.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Font;
}
class TextAlpha;

// How a RichTextSprite is made: its place and size, its first text (none: an empty
// pane), the font (a character width of 0 or less draws it at half its size's width),
// the default colour, the key colour of its surface (0xFF00FF: transparent) and layout.
struct RichTextSpriteParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string text;
    std::string fontName;
    int32_t fontSize = 0;
    int32_t charWidth = 0;
    bool bold = false;
    bool italic = false;
    uint32_t color = 0;
    uint32_t keyColor = 0xFF00FF;
    int32_t alignment = 0;
    int32_t shadowDepth = 0;
    bool systemMemory = false;
};

// One laid-out line of rich text: its source text with markup (and its final line
// feed), and the colour in effect at its start once a render pass has seen it.
class TextLine {
public:
    static constexpr uint32_t kUnknownColor = 0x1FF00FF;

    virtual ~TextLine() = default;

    std::string text;
    int32_t startOffset = 0;
    int32_t laidOutPosition = 0;
    bool continuation = false;
    uint32_t startColor = kUnknownColor;
};

// The widget behind every piece of coloured, wrapped or scrolling text: titles,
// dialog messages, labels, list cells, the chat panes. It keeps the whole source text,
// wraps it into lines at a fixed number of character cells (the cell of its font),
// and renders the visible lines with their colour and link markup (RichTextMarkup)
// into its own surface, which PostDraw copies to the screen. Text arrives in pieces
// (chat lines one by one) and scrolls by pixels. The player can select text with the
// mouse (copied to the clipboard on release), copy all of it from a right-click menu,
// and click links, which go to the window manager.
//
// Text shown from other players is marked with `SetPlayerText`: its links are limited
// to the harmless kinds (coordinates, profiles, encyclopedia pages) and any other link
// is drawn as plain text. Texts that are empty or longer than 1 MiB are ignored; past
// 65,536 lines no more are laid out. Without a surface or a font nothing is drawn.
//
// The surface is made when it is first needed (drawn on screen, its pixels or links
// asked for), not with the widget: a list of many thousand rows holds only the
// surfaces of the rows that were shown. Until then a render pass follows the lines'
// colours alone, so the pass that draws at last starts from where it would have.
class RichTextSprite : public Wnd {
public:
    static constexpr int32_t kMostLines = 65536;
    static constexpr size_t kMostTextBytes = 1048576;
    static constexpr int32_t kRowStride = 1048576;  // text positions: row x this + column
    static constexpr uint32_t kSelectionColor = 0xFF5A1C1C;
    static constexpr int32_t kCopyCommand = 20000;
    static constexpr int32_t kCopyWithCodesCommand = 20001;
    static constexpr uint32_t kDeferMs = 5000;

    explicit RichTextSprite(const RichTextSpriteParams& params);
    // The label form: the params with shadow depth 2, not bold nor italic, a half-width
    // font, a transparent surface in system memory.
    static std::unique_ptr<RichTextSprite> Label(const RichTextSpriteParams& params);
    ~RichTextSprite() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Every tick while text waits to be drawn or a selection is dragged into the band
    // under the text; else the next deferred line's time.
    double NextTickDueIn() const override;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetWidth(int32_t width) override;
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonUp(int32_t x, int32_t y) override;
    // A lost surface is restored and drawn again.
    void RestoreSurfaces() override
    {
        RestoreSurface();
        RenderText();
    }
    bool ConsumesMouse() const override { return false; }
    float GetScrollFraction() const override;
    void SetHighlighted(bool on) override;
    bool IsRichText() const override { return true; }

    // --- rich text
    // A new surface at the current size, drawn again (made when next needed).
    void CreateSurface();
    virtual void RenderText();
    // Adds text (see the class comment for limits); answers the lines added. While a
    // selection is shown, or texts wait, the text waits too (unless forced) and is
    // laid out by Tick more than five seconds later.
    virtual int32_t AddText(const std::string& text, int32_t ignored, bool autoLink, bool scrollToEnd, int32_t lineLimit, bool newlineFirst,
                            bool force);
    // Replaces the text; false when it is the same. With keep layout the lines stay.
    virtual bool SetText(const std::string& text, bool keepLayout);
    virtual bool AppendLine(const std::string& text, uint32_t startColor);
    virtual void Clear(bool redraw);
    void Rebuild();
    virtual void SetScrollFraction(float fraction);
    virtual void ScrollToLine(int32_t line) { SetScrollPos(line * lineHeight_); }
    virtual void SetScrollPos(int32_t pixels);
    virtual void ScrollToBottom() { SetScrollFraction(1.0f); }
    virtual int32_t GetMaxFirstLine() const;
    virtual int32_t GetMaxScrollPos() const;
    virtual int32_t GetVisibleLines() const;
    virtual int32_t GetFirstLine() const { return lineHeight_ > 0 ? scrollPos_ / lineHeight_ : 0; }
    virtual int32_t GetScrollPos() const { return scrollPos_; }
    virtual bool IsAtBottom() const { return GetMaxScrollPos() - GetScrollPos() < 2; }
    virtual int32_t GetCharsPerLine() const { return charWidth_ < 1 ? 0 : GetWidth() / charWidth_; }
    virtual void RestoreSurface();
    virtual void SetLineOffset(int32_t pixels) { lineOffset_ = pixels; }
    virtual void SetHorizontalOffset(int32_t pixels) { horizontalOffset_ = pixels; }

    // --- selection, links and copy
    int32_t StartSelection(int32_t x, int32_t y);
    bool EndSelection();
    // The text position under a screen point: row x kRowStride + column; -1 outside.
    int32_t CharIndexAt(int32_t x, int32_t y) const;
    const RichTextLink* GetLinkAt(int32_t x, int32_t y);
    bool ActivateLinkAt(int32_t x, int32_t y);
    // The selected text without markup, rows joined by "\r\n" except wrapped lines.
    std::string SelectedText() const;
    void CopySelection();
    void ShiftSelection(int32_t columns, int32_t rows, bool movePointer);
    bool IsSelectionShown() const { return selecting_ && selectionStart_ != selectionEnd_; }
    // The copy menu's two commands: the text without markup, or as it stands.
    static bool CopyToClipboard(const std::string& text, bool withCodes);

    // --- settings
    void SetColor(uint32_t color) { Change(defaultColor_, color); }
    void SetBold(bool on) { Change(bold_, on); }
    void SetAntialiased(bool on) { Change(quality_, on ? 4 : 3); }
    void SetFontSize(int32_t size) { Change(fontSize_, size); }
    void SetFontName(const std::string& name);
    void SetFirstColumn(int32_t column)
    {
        firstColumn_ = column;
        renderRequested_ = true;
    }
    std::string GetText() const { return fullText_; }
    const std::string& GetFontName() const { return fontName_; }
    int32_t GetFontSize() const { return fontSize_; }
    uint32_t GetColor() const { return defaultColor_; }
    int32_t GetLineCount() const { return static_cast<int32_t>(lines_.size()); }
    const std::vector<TextLine>& GetLines() const { return lines_; }
    void AssignLines(const RichTextSprite& other)
    {
        lines_ = other.lines_;
        layout_.valid = false;
    }
    // The links where the last pass drew them (the surface is made and drawn first).
    const std::vector<RichTextLink>& GetLinks()
    {
        MakeWantedSurface();
        return links_;
    }
    int32_t GetCharWidth() const { return charWidth_; }
    int32_t GetLineHeight() const { return lineHeight_; }
    int32_t GetLineOffset() const { return lineOffset_; }
    int32_t GetHorizontalOffset() const { return horizontalOffset_; }
    int32_t GetSelectionStart() const { return selectionStart_; }
    int32_t GetSelectionEnd() const { return selectionEnd_; }
    size_t DeferredCount() const { return deferred_.size(); }
    const std::string& GetLastAddedText() const { return lastAdded_; }
    // The surface, made and drawn now if it was not yet.
    Brisk::Bitmap* GetSurface()
    {
        MakeWantedSurface();
        return surface_.get();
    }
    // Whether the surface exists yet (it is made when first needed).
    bool HasSurface() const { return surface_ != nullptr; }

    bool leadingSpace = false;
    bool linksEnabled = true;
    bool colorCodesEnabled = true;
    bool markupEnabled = true;
    bool indentContinuation = false;
    bool autoScrollAtBottom = false;
    bool copyMenuEnabled = true;
    int32_t maxLines = kMostLines;
    // Text from other players: links limited to the harmless kinds.
    void SetPlayerText(bool on) { playerText_ = on; }
    // Tests: the text-alpha pass looks along every segment's whole rectangle, as the
    // plain form does, instead of only where ink was drawn.
    static void ForcePlainTextAlpha(bool on);
    // Tests: every render pass fills the surface and draws every visible line, as the
    // plain form does, instead of moving the pixels that stay and drawing the rest.
    static void ForcePlainRender(bool on);
    // Tests: the surface is made with the widget and at once each time it is asked
    // for, as the plain form does, instead of when it is first needed.
    static void ForceEagerSurface(bool on);

private:
    struct Deferred {
        uint32_t time;
        std::string text;
        int32_t argument;
        bool autoLink;
        bool newlineFirst;
    };
    // Where a render pass stands: the rectangle of the run being drawn, the colour.
    struct Pen;
    // Everything besides the lines that a render pass's pixels depend on.
    struct RenderSettings {
        std::string fontName;
        int32_t fontSize = 0;
        int32_t creationWidth = 0;
        int32_t quality = 0;
        bool halfWidth = false;
        bool bold = false;
        bool italic = false;
        bool highlighted = false;
        bool selectionShown = false;
        bool singleLine = false;
        bool markup = false;
        bool links = false;
        bool colorCodes = false;
        bool playerText = false;
        bool plainTextAlpha = false;
        uint32_t defaultColor = 0;
        uint32_t background = 0;
        int32_t alignment = 0;
        int32_t shadowDepth = 0;
        float shadowAlpha = 0.0f;
        int32_t horizontalOffset = 0;
        int32_t firstColumn = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t lineHeight = 0;
        int32_t charWidth = 0;
        bool operator==(const RenderSettings&) const = default;
    };
    // The colours a line's drawing starts from: the pen's and the previous one.
    struct LineStart {
        uint32_t colour = 0;
        uint32_t previous = 0;
    };
    // A line as a render pass drew it.
    struct DrawnLine {
        std::string text;
        bool continuation = false;
    };
    // What the last render pass left on the surface, so that the next one can move
    // the rows that stay and draw only the lines that changed or scrolled in.
    struct DrawnView {
        bool valid = false;
        RenderSettings settings;
        uint64_t serial = 0;
        uint64_t version = 0;
        int32_t origin = 0;  // the row line 0 stood at
        int32_t first = 0;
        int32_t end = 0;
        std::vector<DrawnLine> lines;  // [first, end)
        std::vector<LineStart> starts;  // of the same lines
        std::vector<RichTextLink> links;
        std::vector<int32_t> linkLines;
    };
    // How one line of a render pass is drawn: followed only (its colours), drawn, or
    // drawn into the rows of `clip` alone.
    struct LinePaint {
        bool draw = false;
        bool clipped = false;
        Brisk::Rect clip;
    };

    void Init(const std::string& text, uint32_t keyColor);
    // Asks for a surface of the current size, made at once or when first needed.
    void WantSurface();
    // Makes the surface asked for, if it is not made yet, and draws the pass that waited.
    void MakeWantedSurface();
    // A render pass while the surface waits: the colours its lines start from are
    // followed as a drawing pass follows them, and nothing is drawn.
    void FollowWithoutSurface();
    template <typename T>
    void Change(T& field, T value)
    {
        if (field != value) {
            field = value;
            rebuildRequested_ = true;
        }
    }
    void MeasureCell();
    std::shared_ptr<Platform::Font> AcquireFont();
    // The text as the lines hold it: bad words filtered when the filter is on, tabs
    // widened, coordinates linked (with `autoLink` and markup on), CR LF made LF.
    std::string PrepareText(const std::string& text, bool autoLink) const;
    // Greedy wrap of `text` from `from` (a line start) into appended lines. `stopAt`,
    // when given, is asked at each later line start and ends the wrap when it answers
    // true (the rest is known); the line that would start there is not appended.
    int32_t WrapText(std::string_view text, size_t from, int32_t charsPerLine, int32_t lineLimit,
                     const std::function<bool(size_t)>& stopAt = {});
    // A rebuild that wraps again only from just before the first changed character
    // until the new lines meet the old ones past the change; false when the last whole
    // layout cannot be reused (its settings changed, or it was cut or added to).
    bool RewrapChanged(const std::string& text);
    // Records start colours only, from the first line added down to `end`.
    void TraceColors(int32_t from, int32_t end);
    // Draws one line (or with `draw` false, only follows its colour tokens).
    void RenderLine(const TextLine& line, Pen& pen, bool draw);
    RenderSettings CurrentSettings() const;
    // The whole pass: the surface filled, every visible line drawn.
    void RenderWhole();
    // The pass after lines changed, were added, or the pane scrolled towards the end:
    // the rows that stay are moved, the others filled and drawn again by the lines
    // that write into them, cut to them. False when a whole pass is needed.
    bool RenderScrolled();
    // Draws the visible lines [first, end) as `paintOf` says, keeping their start
    // colours in drawn_; `paintOf` answers false to stop the pass (it then answers
    // false too).
    bool PaintLines(int32_t first, int32_t end, const std::function<bool(int32_t, const LineStart&, LinePaint&)>& paintOf);
    void RecordDrawn(int32_t first, int32_t end);
    void FillRows(const Platform::Surface::Lock& lock, int32_t top, int32_t bottom);
    // Draws a run where the pen stands and moves the pen past it; answers what it covers.
    Brisk::Rect DrawRun(std::string_view run, Pen& pen, uint32_t colour, bool shiftRight, bool draw);
    void AddSegment(std::string_view text, Brisk::Rect& rect, uint32_t format, uint32_t colour);
    void ApplyTextAlpha(const Brisk::Rect& rect, uint32_t colour);
    // Where a segment drawn into `box` can have left ink: the columns its glyphs touch,
    // or the whole box when its lines are placed apart (wrapped, centred, right).
    Brisk::Rect InkBox(std::string_view segment, const Brisk::Rect& box, uint32_t format) const;
    void AlphaPass(const Platform::Surface::Lock& lock, const Platform::Surface& surface, const Brisk::Rect& rect, TextAlpha& alpha,
                   uint32_t shadowAlpha) const;
    void FillSelection();
    void AutoScrollSelection(double seconds);
    // A shown selection with the pointer in the band under the text, which scrolls it.
    bool InAutoScrollBand() const;
    int32_t VisibleLength(const TextLine& line) const;

    std::unique_ptr<Brisk::Bitmap> surface_;
    // The surface asked for and not made yet: its size, and whether a pass waits for it
    // (and the previous colour that pass started from).
    bool surfaceWanted_ = false;
    int32_t wantedWidth_ = 0;
    int32_t wantedHeight_ = 0;
    bool renderWaiting_ = false;
    uint32_t waitingPrevious_ = 0;
    std::vector<TextLine> lines_;
    // The last whole layout of the full text: what its lines hold in order, and what
    // the wrap depended on. Valid only while the lines are exactly that layout.
    struct Layout {
        std::string text;
        int32_t charsPerLine = 0;
        bool markup = false;
        bool filtered = false;
        bool valid = false;
    };
    Layout layout_;
    int32_t laidOutCount_ = 0;
    std::shared_ptr<Platform::Font> font_;  // while a render pass draws
    uint32_t background_ = 0;
    uint32_t defaultColor_ = 0;
    uint32_t previousColor_ = 0;
    int32_t alignment_ = 0;
    bool halfWidth_ = true;
    bool bold_ = false;
    bool italic_ = false;
    int32_t quality_ = 4;
    int32_t charWidth_ = 0;
    int32_t lineHeight_ = 0;
    int32_t fontSize_ = 0;
    int32_t creationWidth_ = 0;
    std::string fontName_;
    int32_t shadowDepth_ = 0;
    int32_t scrollPos_ = 0;
    int32_t lineOffset_ = 0;
    int32_t horizontalOffset_ = 0;
    bool leadingSpaceDone_ = false;
    bool systemMemory_ = false;
    bool selecting_ = false;
    int32_t selectionStart_ = 0;
    int32_t selectionEnd_ = 0;
    float shadowAlpha_ = 0.8f;
    bool atBottom_ = true;
    Brisk::Rect visible_;
    std::vector<RichTextLink> links_;
    std::vector<int32_t> linkLines_;  // the line each link was drawn from
    int32_t renderingLine_ = 0;
    // While a pass draws only some rows, every text and alpha write is cut to these.
    bool clipping_ = false;
    Brisk::Rect clip_;
    bool recordLinks_ = true;  // false while a pass redraws a line whose links it keeps
    DrawnView drawn_;
    // Boxes holding every drawn pixel whose alpha the text-alpha pass has not set yet
    // (since the last fill): that pass looks only there, not along the whole line.
    std::vector<Brisk::Rect> pendingInk_;
    // The text-alpha pass's room, kept from pass to pass.
    std::vector<Brisk::Rect> alphaParts_;
    std::vector<std::pair<int32_t, int32_t>> alphaSpans_;
    std::deque<Deferred> deferred_;
    std::string lastAdded_;
    int32_t firstColumn_ = 0;
    double scrollStepTimer_ = 0.0;
    double scrollBandTimer_ = 0.0;
    std::string fullText_;
    bool rebuildRequested_ = false;
    bool renderRequested_ = false;
    int32_t firstNewLine_ = -1;
    bool playerText_ = false;
};
