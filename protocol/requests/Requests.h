#pragma once

// Every request the screens, the HUD and the in-space session send to the game
// server, without the socket library's headers.
#include "protocol/requests/ColonyRequests.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/requests/TradeRequests.h"
