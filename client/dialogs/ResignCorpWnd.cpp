/*
 * Sends the resign command with the two stored values and an empty text.
 */
#include "client/dialogs/ResignCorpWnd.h"

#include "protocol/requests/CommunityRequests.h"

namespace {

constexpr uint8_t kResign = 3;

}  // namespace

void ResignCorpWnd::OnYes()
{
    CommunityRequests::SendCorpText(kResign, a_, b_, "");
}
