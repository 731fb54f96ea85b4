#pragma once

#include <vector>

// A counted list of ints, used for lists of star-system numbers such as routes. Beside
// the items it keeps one extra int (a route keeps the index of its next hop there). It
// owns its items; copies are deep.
class IntArray {
public:
    int Count() const { return static_cast<int>(items.size()); }
    // The item at index, or 0 outside the list.
    int At(int index) const;
    void Append(int value) { items.push_back(value); }
    const std::vector<int>& Items() const { return items; }

    int GetExtra() const { return extra; }
    void SetExtra(int value) { extra = value; }

    // Frees the items; the count becomes 0.
    void Clear();
    // Takes the other's count, extra int and its own copy of the items.
    void Assign(const IntArray& other);

private:
    std::vector<int> items;
    int extra = 0;
};
