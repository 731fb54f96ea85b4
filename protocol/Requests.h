#pragma once

// Every request the screens, the HUD and the in-space session send to the game
// server, without the socket library's headers.
#include "protocol/ColonyRequests.h"
#include "protocol/CommunityRequests.h"
#include "protocol/SessionRequests.h"
#include "protocol/TradeRequests.h"
