#include "shell/screens/ColonyAnswers.h"

#include "screens/colony/AtomSmasher.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "shell/screens/ScreenHost.h"

#include <utility>

ColonyAnswers::ColonyAnswers(ScreenHost& host, std::function<ColonyWnd*()> surface)
    : host_(host), surface_(std::move(surface)), installed_(*this)
{
}

void ColonyAnswers::RefreshColonyScreens()
{
    ColonyWnd* surface = surface_ ? surface_() : nullptr;
    if (surface && surface->IsClosed())
        surface = nullptr;
    if (surface)
        surface->RefreshWithBuildings();
    // A building screen over the surface took its update with the surface's; the
    // ones the host opened for the body the ship is at take theirs here.
    const auto away = [surface](const Wnd* screen) { return screen && !screen->IsClosed() && (!surface || screen->GetParentWnd() != surface); };
    if (auto* refinery = host_.OpenScreen<RefineryWnd>(ScreenKind::Refinery); away(refinery))
        refinery->OnColonyUpdate(false);
    if (auto* factory = host_.OpenScreen<WeaponFactoryWnd>(ScreenKind::WeaponFactory); away(factory))
        factory->ShowRecipe(false);
    if (auto* smasher = host_.OpenScreen<AtomSmasher>(ScreenKind::AtomSmasher); away(smasher))
        smasher->RebuildLists();
}
