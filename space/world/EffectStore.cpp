/*
 * Keeps a fixed set of effects in numbered slots and lends them out by slot index. Free indices
 * queue up in a list, taken from the front and given back at the end, while the slot goes on
 * owning its effect throughout. The effect carries its index as its linked id, which is how a
 * return finds its way back to the right slot.
 */
#include "space/world/EffectStore.h"

#include "engine/core/ServiceSlot.h"
#include "space/ArenaClient.h"
#include "space/GFX.h"

EffectStore::EffectStore(const ObjectRoles* roles)
    : roles_(roles)
{
    for (int index = 0; index < kPoolSize; ++index) {
        auto effect = std::make_unique<GFX>();
        effect->SetPooled(true);
        effect->SetHandedOut(false);
        effect->SetLinkedId(index);
        pool_[static_cast<size_t>(index)] = std::move(effect);
        freeEffects_.push_back(index);
    }
}

EffectStore::~EffectStore()
{
    Release();
}

// Clearing the free list along with the slots makes a later take answer null, and a second call
// finds nothing left to do.
void EffectStore::Release()
{
    for (std::unique_ptr<GFX>& effect : pool_)
        effect.reset();
    freeEffects_.clear();
}

GFX* EffectStore::TakePooledEffect()
{
    // The limit itself still passes: 400 particles hand out an effect, 401 do not.
    if (particleCount_ > kMaxParticles)
        return nullptr;
    if (const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get(); client && client->IsFrameRateLow())
        return nullptr;
    if (freeEffects_.empty())
        return nullptr;
    const int32_t index = freeEffects_.front();
    freeEffects_.pop_front();
    // An index handed back twice must not give one effect to two callers; the
    // duplicate is spent.
    GFX* effect = index >= 0 && index < kPoolSize ? pool_[static_cast<size_t>(index)].get() : nullptr;
    if (effect == nullptr || effect->IsHandedOut())
        return nullptr;
    effect->Init();
    effect->SetHandedOut(true);
    effect->SetLinkedId(index);
    effect->SetSession(roles_);
    effect->SetStore(this);
    effect->MutableState().location = 0xFFFFFFFFu;
    return effect;
}

void EffectStore::ReturnPooledEffect(GFX& effect)
{
    effect.SetHandedOut(false);
    freeEffects_.push_back(effect.GetLinkedId());
}
