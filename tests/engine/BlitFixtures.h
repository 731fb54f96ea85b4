#pragma once

// The bitmap and back-buffer fixtures are shared with the toolkit's tests.
#include "tests/support/BlitFixtures.h"
