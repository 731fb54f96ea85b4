#pragma once

// The integer rectangle lives with the other geometry types.
#include "engine/Geometry.h"
