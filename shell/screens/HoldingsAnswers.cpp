/*
 * Finds the open holdings screen through the host for each call and forwards the call to it, so no
 * pointer to a closed screen is ever kept.
 */
#include "shell/screens/HoldingsAnswers.h"

#include "screens/holdings/HoldingsWnd.h"
#include "shell/screens/ScreenHost.h"

HoldingsAnswers::HoldingsAnswers(const ScreenHost& host) : host_(host) {}

HoldingsWnd* HoldingsAnswers::Screen() const
{
    return host_.OpenScreen<HoldingsWnd>(ScreenKind::Holdings);
}

// A list is a run of independent calls. A screen that opens halfway through gets only the calls
// that remain, without this one.
void HoldingsAnswers::BeginList(uint32_t total, bool clearFirst)
{
    if (HoldingsWnd* screen = Screen())
        screen->BeginList(total, clearFirst);
}

void HoldingsAnswers::ShowTotal(uint32_t total)
{
    if (HoldingsWnd* screen = Screen())
        screen->ShowTotal(total);
}

void HoldingsAnswers::AddRow(const HoldingsSummary& row)
{
    if (HoldingsWnd* screen = Screen())
        screen->AddRow(row);
}

void HoldingsAnswers::AddColonyDetails(const ClientColony& colony)
{
    if (HoldingsWnd* screen = Screen())
        screen->AddColonyDetails(colony);
}

void HoldingsAnswers::AddHolding(int32_t location)
{
    if (HoldingsWnd* screen = Screen())
        screen->AddHolding(location);
}

// Unlike the list calls, a request with no screen to take it is logged, since nothing else here
// acts on it.
void HoldingsAnswers::RequestColonyDetails(int location)
{
    if (HoldingsWnd* screen = Screen())
        screen->RequestColonyDetails(location);
    else
        Brisk::LogNotHandled("ColonyDetailRequests", "RequestColonyDetails");
}

void HoldingsAnswers::FilterToSystem(int32_t system)
{
    if (HoldingsWnd* screen = Screen())
        screen->FilterToSystem(system);
    else
        Brisk::LogNotHandled("SystemHoldingsFilter", "GalaxyWnd Holdings");
}
