#include "space/arena/ViewChanges.h"

#include "platform/video/Surface.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

void ViewChanges::BeginWhole(uint64_t viewKey)
{
    last_.clear();
    viewKey_ = viewKey;
    valid_ = true;
    ended_ = false;
    lastOverAreas_ = false;
}

void ViewChanges::Note(Entry entry)
{
    if (!entry.keyed || !entry.bounded)
        valid_ = false;
    last_.push_back(std::move(entry));
}

void ViewChanges::Forget()
{
    last_.clear();
    valid_ = false;
    ended_ = false;
    lastOverAreas_ = false;
}

void ViewChanges::EndFrame(const Platform::Surface& back)
{
    // A back buffer still locked may yet be written without its version moving on.
    ended_ = valid_ && !back.IsLocked() && !back.IsLost();
    backSerial_ = back.Serial();
    backVersion_ = back.Version();
}

bool ViewChanges::Plan(uint64_t viewKey, const Platform::Surface& back, const std::vector<Entry>& now, const Brisk::Rect& view)
{
    areas_.clear();
    redrawn_.clear();
    sources_.clear();
    if (!permitted_ || !valid_ || !ended_ || viewKey != viewKey_ || back.Serial() != backSerial_ || back.Version() != backVersion_ ||
        back.IsLocked() || back.IsLost())
        return false;
    // Each object is looked for first where the last frame had the one after the last
    // object found, and through a map of the record only when it is not there.
    std::unordered_map<const void*, size_t> before;
    bool mapped = false;
    size_t hint = 0;
    const auto recorded = [&](const void* object) {
        if (hint < last_.size() && last_[hint].object == object)
            return hint;
        if (!mapped) {
            before.reserve(last_.size());
            for (size_t i = 0; i < last_.size(); ++i)
                before.emplace(last_[i].object, i);
            mapped = true;
        }
        const auto found = before.find(object);
        return found != before.end() ? found->second : SIZE_MAX;
    };
    std::vector<char> redraw(now.size(), 0);
    std::vector<char> stayed(last_.size(), 0);
    std::vector<Brisk::Rect> wanted;
    sources_.assign(now.size(), SIZE_MAX);
    size_t previous = 0;
    bool first = true;
    for (size_t i = 0; i < now.size(); ++i) {
        const Entry& entry = now[i];
        if (!entry.keyed)
            return false;
        const size_t found = recorded(entry.object);
        if (found != SIZE_MAX)
            hint = found + 1;
        if (found != SIZE_MAX && last_[found].key == entry.key) {
            // Drawn as before; the objects drawn as before must keep their order, or
            // one would now cover another where it was under it.
            if (!first && found <= previous)
                return false;
            previous = found;
            first = false;
            stayed[found] = 1;
            sources_[i] = found;
            continue;
        }
        if (!entry.bounded)
            return false;
        redraw[i] = 1;
        wanted.insert(wanted.end(), entry.areas.begin(), entry.areas.end());
    }
    // What changed or went leaves its old areas to the backdrop.
    for (size_t j = 0; j < last_.size(); ++j)
        if (stayed[j] == 0)
            wanted.insert(wanted.end(), last_[j].areas.begin(), last_[j].areas.end());
    // Every object that touches an area drawn again is drawn again whole, and its
    // areas join them, until no other object touches them. Once the areas add up to
    // the view, the whole frame is as cheap and the search stops.
    const int64_t viewPixels = int64_t(view.Width()) * view.Height();
    int64_t sum = 0;
    for (const Brisk::Rect& area : wanted)
        sum += int64_t(std::max(0, area.Width())) * std::max(0, area.Height());
    for (size_t checked = 0; checked < wanted.size(); ++checked) {
        if (sum >= viewPixels)
            return false;
        const Brisk::Rect area = wanted[checked];
        for (size_t i = 0; i < now.size(); ++i) {
            if (redraw[i] != 0)
                continue;
            const std::vector<Brisk::Rect>& areas = last_[sources_[i]].areas;
            if (std::none_of(areas.begin(), areas.end(), [&area](const Brisk::Rect& other) { return Brisk::RectsOverlap(area, other); }))
                continue;
            redraw[i] = 1;
            for (const Brisk::Rect& other : areas) {
                wanted.push_back(other);
                sum += int64_t(std::max(0, other.Width())) * std::max(0, other.Height());
            }
        }
    }
    for (Brisk::Rect& area : wanted)
        area.ClipTo(view);
    areas_ = DisjointCover(wanted);
    int64_t pixels = 0;
    for (const Brisk::Rect& area : areas_)
        pixels += int64_t(area.Width()) * area.Height();
    // Past half the view the whole frame is as cheap and simpler.
    if (2 * pixels >= int64_t(view.Width()) * view.Height()) {
        areas_.clear();
        sources_.clear();
        return false;
    }
    plannedPixels_ = pixels;
    for (size_t i = 0; i < now.size(); ++i)
        if (redraw[i] != 0)
            redrawn_.push_back(i);
    ended_ = false;
    return true;
}

void ViewChanges::Commit(std::vector<Entry> now)
{
    valid_ = true;
    for (size_t i = 0; i < now.size(); ++i) {
        Entry& entry = now[i];
        const bool redrawn = std::binary_search(redrawn_.begin(), redrawn_.end(), i);
        if (!redrawn && i < sources_.size() && sources_[i] != SIZE_MAX) {
            entry.areas = last_[sources_[i]].areas;
            entry.bounded = true;
        }
        if (!entry.keyed || !entry.bounded)
            valid_ = false;
    }
    last_ = std::move(now);
    lastOverAreas_ = true;
    ++framesOverAreas_;
    framesWithNoChange_ += areas_.empty() ? 1 : 0;
    areaPixels_ += plannedPixels_;
}

std::vector<Brisk::Rect> ViewChanges::DisjointCover(const std::vector<Brisk::Rect>& rects)
{
    std::vector<int32_t> edges;
    for (const Brisk::Rect& r : rects) {
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Brisk::Rect> cover;
    std::vector<std::pair<int32_t, int32_t>> spans, lastSpans;
    size_t lastFirst = 0;
    for (size_t band = 0; band + 1 < edges.size(); ++band) {
        const int32_t top = edges[band], bottom = edges[band + 1];
        spans.clear();
        for (const Brisk::Rect& r : rects)
            if (r.right > r.left && r.top <= top && r.bottom >= bottom)
                spans.emplace_back(r.left, r.right);
        std::sort(spans.begin(), spans.end());
        size_t kept = 0;
        for (size_t s = 0; s < spans.size(); ++s) {
            if (kept > 0 && spans[s].first <= spans[kept - 1].second)
                spans[kept - 1].second = std::max(spans[kept - 1].second, spans[s].second);
            else
                spans[kept++] = spans[s];
        }
        spans.resize(kept);
        // A band with the same spans as the one above it lengthens its rectangles.
        if (!spans.empty() && spans == lastSpans && cover.size() >= lastFirst + spans.size() && cover[lastFirst].bottom == top) {
            for (size_t s = 0; s < spans.size(); ++s)
                cover[lastFirst + s].bottom = bottom;
        } else {
            lastFirst = cover.size();
            for (const auto& [left, right] : spans)
                cover.push_back(Brisk::Rect{left, top, right, bottom});
        }
        lastSpans = spans;
    }
    return cover;
}
