/*
 * Forwards an option flag to the options screen open at the moment of the call, or logs it when
 * there is none.
 */
#include "shell/screens/OptionsAnswers.h"

#include "screens/options/OptionsWnd.h"
#include "shell/screens/ScreenHost.h"

OptionsAnswers::OptionsAnswers(const ScreenHost& host) : host_(host) {}

void OptionsAnswers::SendOptionFlag(bool flag)
{
    if (OptionsWnd* screen = host_.OpenScreen<OptionsWnd>(ScreenKind::Options))
        screen->SendOptionFlag(flag);
    else
        Brisk::LogNotHandled("OptionFlagSender", "SendOptionFlag");
}
