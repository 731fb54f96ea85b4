#pragma once

#include <cstddef>
#include <cstdint>

namespace Brisk::Image {

// Inflates one zlib stream whole into a buffer of exactly the size expected, for the
// PNG row reader: fast where the general reader's (stb_image's) inflating is slow,
// and refusing every stream the general reader might read differently, so that a
// stream this takes gives exactly the bytes stb_image and zlib give.
//
// Inflate answers false (the buffer's contents then undefined) for a header that is
// not DEFLATE with a window of at most 32 KB and no preset dictionary, a reserved
// block type, a Huffman code that is incomplete or over-full (the general readers
// differ on the codes' unused codewords), the reserved length symbols 286 and 287 and
// distance symbols 30 and 31, a code-length repeat with nothing before it or past the
// lengths, a distance before the start of the output, a stored block whose length
// check fails or that runs past the input, a stream that needs bits past the input's
// end or is not followed by the four bytes of its checksum, and a stream that does not
// give exactly `expected` bytes. The checksum itself is not checked, as the general
// reader does not check it. Every read and write is checked against its buffer.
class StrictInflater {
public:
    static bool Inflate(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t expected);
};

}  // namespace Brisk::Image
