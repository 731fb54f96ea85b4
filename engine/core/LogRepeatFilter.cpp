/*
 * Remembers the last written line of each log and compares newcomers with it by shape, all in
 * memory. Admit either counts a line or lets it through with the count gathered since the previous
 * written one; TakeHeldBack drains the counts that no later line has collected.
 */
#include "engine/core/LogRepeatFilter.h"

namespace Brisk {
namespace {

constexpr int64_t kRepeatWindowMs = 1000;

bool IsShapeDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string LogRepeatFilter::Shape(std::string_view message)
{
    std::string shape;
    shape.reserve(message.size());
    for (size_t i = 0; i < message.size(); ++i) {
        // Only the first digit of a run adds the mark, so "object 17" and "object 205" both become
        // "object #".
        if (!IsShapeDigit(message[i]))
            shape += message[i];
        else if (i == 0 || !IsShapeDigit(message[i - 1]))
            shape += '#';
    }
    return shape;
}

LogRepeatFilter::Decision LogRepeatFilter::Admit(std::string_view path, std::string_view message, int64_t nowMs)
{
    std::string shape = Shape(message);
    auto it = files_.find(path);
    if (it == files_.end()) {
        files_.emplace(std::string(path), FileState{std::string(message), std::move(shape), nowMs, 0, true, {}});
        return Decision{true, 0, true, {}};
    }
    FileState& file = it->second;
    // The window runs from the last written line, not the last held one, so a steady stream still
    // gets through: written at 0 ms, held at 400 and 999, written at 1000.
    if (shape == file.lastShape && nowMs - file.lastWrittenMs < kRepeatWindowMs) {
        ++file.repeats;
        file.allIdentical = file.allIdentical && message == file.lastMessage;
        if (!file.allIdentical)
            file.lastHeld.assign(message);
        return Decision{false, 0, true, {}};
    }
    Decision decision{true, file.repeats, file.allIdentical, std::move(file.lastHeld)};
    file = FileState{std::string(message), std::move(shape), nowMs, 0, true, {}};
    return decision;
}

std::vector<LogRepeatFilter::HeldBack> LogRepeatFilter::TakeHeldBack()
{
    std::vector<HeldBack> held;
    for (auto& [path, file] : files_) {
        if (file.repeats > 0)
            held.push_back(HeldBack{path, Decision{true, file.repeats, file.allIdentical, std::move(file.lastHeld)}});
        // Shape and time stay as they are, so a like line within the window is still held after a
        // drain.
        file.repeats = 0;
        file.allIdentical = true;
        file.lastHeld.clear();
    }
    return held;
}

}  // namespace Brisk
