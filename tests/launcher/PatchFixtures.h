#pragma once

#include <cstdint>
#include <string>

namespace KvTest {

// Bytes that look random but are the same on every run, so patches copy from them.
std::string PseudoRandomBytes(size_t size, uint32_t seed);

// A patch from one content to another, made by the real `xdelta delta` in a scratch
// folder; empty when xdelta failed.
std::string MakeXdeltaPatch(const std::string& from, const std::string& to);

}  // namespace KvTest
