/*
 * Forwards the records' calls to whichever client is installed at that moment, keeping no pointer
 * between calls. Queries go through Client() and fall back to a neutral answer in silence, while
 * notifications go through ClientFor(), which logs the dropped call under the name it is given.
 */
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"

#include "engine/core/ServiceSlot.h"

namespace {

WorldClient* Client()
{
    return Brisk::ServiceSlot<WorldClient>::Get();
}

// The client, or null after logging that the call went unhandled.
WorldClient* ClientFor(const char* call)
{
    // The slot is read once into a local, so the pointer tested is the one returned.
    WorldClient* client = Client();
    if (!client)
        Brisk::LogNotHandled("WorldClient", call);
    return client;
}

}  // namespace

namespace World {

bool IsBlitzkriegGalaxy()
{
    return Client() && Client()->IsBlitzkriegGalaxy();
}

int32_t OwnCharacterId()
{
    return Client() ? Client()->GetOwnCharacterId() : -1;
}

int32_t ServerBuild()
{
    return Client() ? Client()->GetServerBuild() : 0;
}

ClientCharacter* PlayerCharacter()
{
    return Client() ? Client()->GetPlayerCharacter() : nullptr;
}

bool CorporationLock()
{
    return Client() && Client()->GetCorporationLock();
}

bool SinglePrimaryWeaponRule()
{
    return Client() && Client()->HasSinglePrimaryWeaponRule();
}

// Either the client or its character record can be missing, and both give 0, so a 0 here does not
// prove that the player has no credits.
int32_t PlayerCredits()
{
    const ClientCharacter* player = PlayerCharacter();
    return player ? player->GetCredits() : 0;
}

void OfferCredits()
{
    if (WorldClient* client = ClientFor("OfferCredits"))
        client->OfferCredits();
}

void SetStatusFlag(uint8_t flag)
{
    if (WorldClient* client = ClientFor("SetStatusFlag"))
        client->SetStatusFlag(flag);
}

// Handled like a query although it can clear the pending change: without a client it answers false
// and logs nothing.
bool ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue)
{
    return Client() && Client()->ConsumePendingNameColor(red, green, blue);
}

void KeepColonyBytes(const std::vector<uint8_t>& bytes)
{
    if (WorldClient* client = ClientFor("KeepColonyBytes"))
        client->KeepColonyBytes(bytes);
}

void SetExtraText(const std::string& text)
{
    if (WorldClient* client = ClientFor("SetExtraText"))
        client->SetExtraText(text);
}

void PlayAlertSound(int kind, float level, int itemCode)
{
    if (WorldClient* client = ClientFor("PlayAlertSound"))
        client->PlayAlertSound(kind, level, itemCode);
}

void SetBayDetail(int bay, const std::array<int32_t, 8>& detail)
{
    if (WorldClient* client = ClientFor("SetBayDetail"))
        client->SetBayDetail(bay, detail);
}

}  // namespace World
