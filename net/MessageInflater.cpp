/*
 * Wraps one libdeflate decompressor, allocated once and reused for each call, and turns any
 * failure into a log line and a false answer.
 */
#include "net/MessageInflater.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <libdeflate.h>

MessageInflater::MessageInflater()
    : decompressor_(libdeflate_alloc_decompressor())
{
}

MessageInflater::~MessageInflater()
{
    libdeflate_free_decompressor(decompressor_);
}

bool MessageInflater::Inflate(const uint8_t* packed, size_t packedLength, uint8_t* out, size_t capacity, size_t& produced)
{
    produced = 0;
    if (!decompressor_ || packedLength == 0)
        return false;
    uint8_t spare = 0;  // somewhere to point for an empty message
    // The capacity passed on is still 0, so nothing is written to spare.
    if (capacity == 0)
        out = &spare;
    size_t consumed = 0;
    // Passing a place for the produced size lets a stream end short of capacity; with null,
    // libdeflate demands an exact fill.
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(decompressor_, packed, packedLength, out, capacity, &consumed, &produced);
    if (result == LIBDEFLATE_SUCCESS)
        return true;
    produced = 0;
    char line[128];
    std::snprintf(line, sizeof line, "DataDecompress failed, err code: %d, outLen: %d, sourceLen: %d", static_cast<int>(result),
                  static_cast<int>(capacity), static_cast<int>(packedLength));
    Brisk::AppendLog("debug.log", line, false, false);
    return false;
}
