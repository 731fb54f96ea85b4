#include "space/GFX.h"

#include "space/ObjectSession.h"

void GFX::RemoveEffect()
{
    if (ObjectSession* session = GetSession())
        session->ReturnPooledEffect(*this);
}
