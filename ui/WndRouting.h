#pragma once

#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListElement.h"

#include <algorithm>
#include <vector>

// The two steps every input router repeats: a draw list's elements from the highest z
// down (a copy, so receivers may close windows while it is walked), and an offer to
// them in that order until one answers handled.
namespace WndRouting {

// The elements of a list from the top down; none for a null list. A removed element
// stays in its list until the next update but takes no more input: a click meant for
// the window opened in its place must not reach the closed one.
inline std::vector<Brisk::DrawListElement*> TopDown(const Brisk::DrawList* list)
{
    if (!list)
        return {};
    std::vector<Brisk::DrawListElement*> elements = list->Elements();
    std::erase_if(elements, [](const Brisk::DrawListElement* element) { return element->IsPendingDelete(); });
    std::reverse(elements.begin(), elements.end());
    return elements;
}

// Offers an event to the elements in order, hidden ones only when asked and never to
// `skip`; true as soon as one answers true.
template <typename Offer>
bool OfferUntilTaken(const std::vector<Brisk::DrawListElement*>& elements, bool skipHidden,
                     const Brisk::DrawListElement* skip, Offer offer)
{
    for (Brisk::DrawListElement* element : elements) {
        if ((skipHidden && element->IsHidden()) || element == skip)
            continue;
        if (offer(*element))
            return true;
    }
    return false;
}

}  // namespace WndRouting
