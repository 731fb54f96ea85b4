// Feeds arbitrary bytes to the reader of a bitmap's sprite-pack record: it must refuse
// a damaged record, never read past the input, and a record it read and wrote again
// must read back to the very same record.
#include "engine/core/ByteCursor.h"
#include "engine/gfx/Bitmap.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Brisk::ByteCursor cursor(data, size);
    Brisk::Bitmap bitmap;
    if (!bitmap.ReadFromPack(cursor)) {
        if (bitmap.GetSurface())
            std::abort();
        return 0;
    }
    if (cursor.Position() > size)
        std::abort();
    if (bitmap.GetSurface()) {
        const std::string again = bitmap.SaveBitmapRecord();
        if (again.size() > cursor.Position())
            std::abort();
        Brisk::ByteCursor second(reinterpret_cast<const uint8_t*>(again.data()), again.size());
        Brisk::Bitmap copy;
        if (!copy.ReadFromPack(second) || second.Remaining() != 0 || copy.SaveBitmapRecord() != again)
            std::abort();
    }
    return 0;
}
