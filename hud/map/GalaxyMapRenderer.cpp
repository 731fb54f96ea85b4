/*
 * Paints the chart onto a bitmap and counts the flag colours on the way. Render clears the map and
 * makes a Painter for that one call, which draws the grid, links, routes and systems in that
 * order. Positions go through the view's GalaxyToMap and are then truncated to pixels. StarFrame
 * and GridStyle hold the choice of icon and line style, and depend only on their arguments.
 */
#include "hud/map/GalaxyMapRenderer.h"

#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/BlitParams.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyFlagColors.h"
#include "hud/map/GalaxyMapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Galaxy units added on each side of the view, so that a star outside it can still reach in with
// its icon or flag; Cut makes the exact test in pixels.
constexpr int kCullMargin = 40000;
constexpr int kGalaxyMapRendererBlackHole = 8;

int TruncatedPixel(float value)
{
    // NaN and values beyond the range of int become 0, because converting them is undefined.
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<int>(value);
}

void LineColour(uint32_t rgb)
{
    // The colour is set apart from the drawing call, so it has to be set before each Line that
    // needs a new one.
    Brisk::SetLineColor(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

// Everything one render needs at hand.
class Painter {
public:
    // Holds references and a plain pointer, not copies, so everything passed in must outlive the
    // painter.
    Painter(Brisk::Bitmap& map, ClientGalaxy& galaxy, const GalaxyMapGeometry& view, const Brisk::Sprite* icons,
            const GalaxyMapScene& scene)
        : map_(map), galaxy_(galaxy), view_(view), icons_(icons), scene_(scene)
    {
    }

    void Point(const ClientStarSystem& system, int& x, int& y) const
    {
        float mx = 0.0f, my = 0.0f;
        view_.GalaxyToMap(system.GetX(), system.GetY(), mx, my);
        x = TruncatedPixel(mx);
        y = TruncatedPixel(my);
    }

    void Line(int x1, int y1, int x2, int y2, float pattern)
    {
        map_.DrawLineFull(map_.GetSurface(), x1, y1, x2, y2, pattern);
    }

    void Grid()
    {
        // Above level 5 the lines lie 1000 units apart, otherwise 10000; the extra line closes the
        // far edge of the chart.
        const int lines = view_.Level() > 5 ? 101 : 11;
        const float step = 100000.0f / static_cast<float>(lines - 1);
        for (int vertical = 0; vertical < 2; ++vertical)
            for (int k = 0; k < lines; ++k) {
                uint32_t rgb = 0;
                float pattern = 0.0f;
                GalaxyMapRenderer::GridStyle(k, lines, view_.Level(), rgb, pattern);
                const float at = static_cast<float>(k) * step;
                float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                if (vertical) {
                    view_.GalaxyToMap(at, 0.0f, x1, y1);
                    view_.GalaxyToMap(at, 100000.0f, x2, y2);
                } else {
                    view_.GalaxyToMap(0.0f, at, x1, y1);
                    view_.GalaxyToMap(100000.0f, at, x2, y2);
                }
                LineColour(rgb);
                Line(TruncatedPixel(x1), TruncatedPixel(y1), TruncatedPixel(x2), TruncatedPixel(y2), pattern);
            }
    }

    void Links()
    {
        // In galaxy units, so links are tested before any conversion to pixels.
        const Brisk::Rect viewRect{view_.ViewLeft(), view_.ViewTop(), view_.ViewRight(), view_.ViewBottom()};
        const int count = galaxy_.GetStarSystemCount(false);
        for (int id = 0; id < count; ++id) {
            const ClientStarSystem* p = galaxy_.GetStarSystem(id);
            if (!p || !p->IsKnown())
                continue;
            int px = 0, py = 0;
            Point(*p, px, py);
            // A link listed by both stars is drawn from each end; the colour tests treat the two
            // ends alike, so both passes give the same colour.
            for (int linked : p->GetLinks()) {
                const ClientStarSystem* q = galaxy_.GetStarSystem(linked);
                if (!q || !q->IsKnown())
                    continue;
                const Brisk::LineSegment segment{TruncatedPixel(p->GetX()), TruncatedPixel(p->GetY()), TruncatedPixel(q->GetX()), TruncatedPixel(q->GetY())};
                // Only the yes or no is used here; a link that touches the view is drawn whole,
                // from star to star.
                if (!Brisk::ClipLineToRect(segment, viewRect))
                    continue;
                // Protected space at either end wins over the rest, while the grey needs the
                // planets loaded at both ends.
                uint32_t rgb = 0x40406C;
                if (p->IsProtectedSpace() || q->IsProtectedSpace())
                    rgb = 0x6C0030;
                else if (p->ArePlanetsLoaded() && q->ArePlanetsLoaded())
                    rgb = 0x747474;
                int qx = 0, qy = 0;
                Point(*q, qx, qy);
                LineColour(rgb);
                Line(px, py, qx, qy, 0.0f);
                // A second line one pixel to the right thickens the link at closer zoom.
                if (view_.Level() > 3)
                    Line(px + 1, py, qx + 1, qy, 0.0f);
            }
        }
    }

    void Route(const std::vector<int>& route, bool autopilot)
    {
        const int here = scene_.shownSystem;
        if (route.empty() || here < 0)
            return;
        const ClientStarSystem* previous = galaxy_.GetStarSystem(route[0]);
        if (!previous)
            return;
        // For route 4, 9, 2 with the shown system 9, the autopilot's leg 4-9 is drawn in 0x009100
        // and 9-2 in 0x00F500. The panel's route keeps 0x009100 throughout.
        uint32_t rgb = autopilot && previous->GetId() == here ? 0x00F500 : 0x009100;
        for (size_t i = 1; i < route.size(); ++i) {
            const ClientStarSystem* next = galaxy_.GetStarSystem(route[i]);
            // A system that can't be found ends the route there, with the earlier legs already
            // drawn.
            if (!next)
                return;
            // Neighbours on the route without a link leave a gap, but the walk goes on from the
            // next system.
            if (previous->FindLink(next->GetId()) >= 0) {
                int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                Point(*previous, x1, y1);
                Point(*next, x2, y2);
                LineColour(rgb);
                Line(x1, y1, x2, y2, 0.0f);
            }
            // Tested after the leg is drawn, so the change of colour starts with the leg that
            // leaves the shown system.
            if (autopilot && next->GetId() == here)
                rgb = 0x00F500;
            previous = next;
        }
    }

    // The part of a frame placed at (left, top) that lies on the map, or false.
    bool Cut(const Brisk::Bitmap& frame, int& left, int& top, Brisk::Rect& source) const
    {
        source = Brisk::Rect{0, 0, frame.Width(), frame.Height()};
        if (left >= map_.Width() || top >= map_.Height() || left + frame.Width() <= 0 || top + frame.Height() <= 0)
            return false;
        if (left < 0) {
            // A frame placed at -3 is read from its column 3 and drawn at 0.
            source.left = -left;
            left = 0;
        }
        if (top < 0) {
            source.top = -top;
            top = 0;
        }
        // Relies on left and source.left as adjusted above. On a map 200 wide, a 16-wide frame at
        // 190 keeps its first 10 columns.
        source.right = std::min(source.right, source.left + map_.Width() - left);
        source.bottom = std::min(source.bottom, source.top + map_.Height() - top);
        return source.Width() > 0 && source.Height() > 0;
    }

    // Without a sprite each icon and flag is skipped, while lines are still drawn and flags still
    // counted.
    Brisk::Bitmap* Frame(int index) const { return icons_ ? icons_->GetFrame(index) : nullptr; }

    void Icon(int frameIndex, int x, int y)
    {
        Brisk::Bitmap* frame = Frame(frameIndex);
        if (!frame)
            return;
        // Centres the frame on the star's pixel.
        int left = x - frame->Width() / 2, top = y - frame->Height() / 2;
        Brisk::Rect source;
        if (Cut(*frame, left, top, source))
            frame->Blit(left, top, map_.GetSurface(), &source, true);
    }

    void Flag(int x, int y, uint32_t rgb)
    {
        Brisk::Bitmap* frame = Frame(GalaxyMapRenderer::kFlagFrame);
        // Colour 0 means no flag is drawn.
        if (!frame || rgb == 0)
            return;
        // The flag's middle sits 6 pixels right of the given point and 7 above it.
        int left = x + 6 - frame->Width() / 2, top = y - frame->Height() / 2 - 7;
        Brisk::Rect source;
        if (Cut(*frame, left, top, source))
            frame->BlitBlended({.x = left, .y = top, .target = map_.GetSurface(), .source = &source, .blendMode = 5, .tint = rgb});
    }

    void Systems(GalaxyMapRenderer::Result& result)
    {
        const int count = galaxy_.GetStarSystemCount(false);
        for (int id = 0; id < count; ++id) {
            ClientStarSystem* system = galaxy_.GetStarSystem(id);
            if (!system || !system->IsKnown())
                continue;
            const int gx = TruncatedPixel(system->GetX()), gy = TruncatedPixel(system->GetY());
            // A system skipped here adds nothing to the flag counts either, so those cover only
            // the view and its margin.
            if (gx < view_.ViewLeft() - kCullMargin || gx > view_.ViewRight() + kCullMargin
                || gy < view_.ViewTop() - kCullMargin || gy > view_.ViewBottom() + kCullMargin)
                continue;
            int x = 0, y = 0;
            Point(*system, x, y);
            // The order sets what lies on top: the here and selection frames go under the star,
            // and the flags over it.
            if (id == scene_.shownSystem)
                Icon(GalaxyMapRenderer::kHereFrame, x, y);
            if (id == scene_.selectedSystem && !scene_.radarMap)
                Icon(GalaxyMapRenderer::kSelectionFrame, x, y);
            const int star = GalaxyMapRenderer::StarFrame(galaxy_, *system, view_.Scale());
            if (star >= 0)
                Icon(star, x, y);
            // Colony flags are shifted by a few pixels so that they stay visible beside the
            // system's own mark, which is drawn last.
            if (scene_.showCorpColonies && system->HasCorporateOwnership(false))
                Flag(x + 4, y, GalaxyFlagColors::Rgb(GalaxyFlagColors::kCorporateColony, {}));
            if (scene_.showOwnColonies && system->IsOwnedPersonally()) {
                const int colour = system->GetOwnershipLevel() == 8 ? GalaxyFlagColors::kOwnColonyLevel8 : GalaxyFlagColors::kOwnColony;
                Flag(x + 5, y + 2, GalaxyFlagColors::Rgb(colour, {}));
            }
            // Only the low byte is the colour number, so a mark of 0x0103 gives 3; 0 is no mark.
            const int flag = system->GetMapMark() & 0xFF;
            if (scene_.showFlags && flag != 0) {
                const bool hidden = static_cast<size_t>(flag) < scene_.hiddenRows.size() && scene_.hiddenRows[flag];
                if (!hidden)
                    Flag(x, y, GalaxyFlagColors::Rgb(flag, scene_.customColors));
                // Hidden rows are counted too, though nothing is counted while flags are switched
                // off. The bound matches the size Render gave the counts.
                if (flag < scene_.flagRows)
                    ++result.flagCounts[static_cast<size_t>(flag)];
            }
        }
    }

private:
    Brisk::Bitmap& map_;
    ClientGalaxy& galaxy_;
    const GalaxyMapGeometry& view_;
    const Brisk::Sprite* icons_;
    const GalaxyMapScene& scene_;
};

}  // namespace

int GalaxyMapRenderer::StarFrame(const ClientGalaxy& galaxy, const ClientStarSystem& system, float scale)
{
    // The order of the tests is the priority: a black hole has no star icon even when featured,
    // and a featured system keeps that frame even when listed.
    const int type = system.GetStarType();
    if (type == kGalaxyMapRendererBlackHole)
        return -1;
    if (system.GetId() == galaxy.GetFeaturedSystemId())
        return kFeaturedFrame;
    if (galaxy.IsSystemInIdLists(system.GetId()))
        return kListedFrame;
    if (type < 0 || type > 7)
        return -1;
    // The star's size on screen picks one of three sets of eight frames. Type 3 with size 1 gives
    // 8.25 at scale 0.15, so frame 3; at 0.0296 it gives 1.63, so frame 19.
    const float z = system.GetStarSize() * scale * 55.0f;
    if (z > 7.0f)
        return type;
    if (z > 2.0f)
        return type + 8;
    return type + 16;
}

void GalaxyMapRenderer::GridStyle(int k, int lines, int level, uint32_t& rgb, float& pattern)
{
    constexpr uint32_t kBright = 0x00783C, kMiddle = 0x005A2D, kDim = 0x003C1E;
    // The chart's two edges come first, since their index can also divide by 10. With 11 lines
    // only the middle one, k = 5, reaches the test for 5.
    if (k == 0 || k == lines - 1) {
        rgb = kBright;
        pattern = 0.5f;
    } else if (k % 10 == 0) {
        rgb = kBright;
        pattern = 1.0f;
    } else if (k % 5 == 0) {
        rgb = level == 6 ? kMiddle : kBright;
        pattern = level == 6 ? 4.0f : level == 7 ? 3.0f : 2.0f;
    } else if (level <= 5) {
        rgb = kMiddle;
        pattern = 3.0f;
    } else {
        rgb = level == 6 ? kDim : kMiddle;
        static constexpr float kPatterns[] = {7.0f, 7.0f, 5.0f, 4.0f, 3.0f};  // levels 6-10
        // Levels up to 5 were taken by the branch above, so the index starts at 0; level 8 reads
        // 5.0.
        pattern = level <= 10 ? kPatterns[level - 6] : 2.0f;
    }
}

GalaxyMapRenderer::Result GalaxyMapRenderer::Render(Brisk::Bitmap& map, ClientGalaxy& galaxy, const GalaxyMapGeometry& view,
                                                    const Brisk::Sprite* icons, const GalaxyMapScene& scene) const
{
    Result result;
    // Sized before the surface test, so the caller gets one count per row even when nothing can be
    // drawn; a negative row count gives an empty list.
    result.flagCounts.assign(static_cast<size_t>(std::max(0, scene.flagRows)), 0);
    if (!map.GetSurface())
        return result;
    map.Fill(scene.radarMap ? 0x00FF00FFu : 0xFF000000u);
    Painter painter(map, galaxy, view, icons, scene);
    painter.Grid();
    painter.Links();
    if (!scene.radarMap)
        painter.Route(scene.panelRoute, false);
    // Drawn after the panel's route, so it covers that one on links they share.
    painter.Route(scene.autopilotRoute, true);
    painter.Systems(result);
    if (!scene.radarMap) {
        LineColour(0x070926);
        // Comes last so that no icon or flag covers the map's top row.
        painter.Line(0, 0, map.Width(), 0, 0.0f);
    }
    return result;
}
