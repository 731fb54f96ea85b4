#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KvTest {

// Real image files for tests, written by real encoders: libjpeg-turbo for JPEG,
// stb_image_write for PNG, TGA and BMP. `pixels` holds rows of width x components
// bytes. Each answers false when the encoder failed.
bool WriteJpeg(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels, int quality = 100);
// A JPEG whose components are red, green and blue themselves rather than YCbCr, at
// the best quality.
bool WriteRgbCodedJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);
// A colour JPEG with the encoder's default sampling: chroma halved both ways, as in
// most photographs.
bool WriteSubsampledJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels, int quality);
bool WriteCmykJpeg(const std::string& path, int width, int height);
bool WritePng(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels);
// WriteTga packs runs of pixels, as stb_image_write does by default.
bool WriteTga(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels);
bool WriteUncompressedTga(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels);
bool WriteBmp(const std::string& path, int width, int height, int components, const std::vector<uint8_t>& pixels);

// A width x height RGBA picture whose pixel (x, y) is (x * 16, y * 16, x + y, 200 + x),
// every byte wrapped; `components` 1..4 keeps that many leading bytes.
std::vector<uint8_t> TestPattern(int width, int height, int components);

}  // namespace KvTest
