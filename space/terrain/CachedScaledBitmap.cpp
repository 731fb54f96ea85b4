/*
 * Defines the cached tile picture's destructor, which has no extra work.
 */
#include "space/terrain/CachedScaledBitmap.h"

CachedScaledBitmap::~CachedScaledBitmap() = default;
