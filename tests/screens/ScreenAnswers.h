#pragma once

#include "hud/chat/ChatLine.h"
#include "shell/screens/CommunityAnswers.h"
#include "shell/screens/CorporationAnswers.h"
#include "shell/screens/ScreenHost.h"
#include "shell/screens/ShowInstead.h"
#include "ui/ScreenKind.h"
#include "ui/Wnd.h"

#include <functional>
#include <vector>

// The client's answers to the community and corporation messages over a real screen
// host, as the client keeps them for its life: the messages a test receives through the
// real handlers reach the screen of their kind that is open on the host. A screen the
// test attaches itself is made known to the host with `Track`, as its opener would; a
// kind given a maker with `AddOpener` opens through the host (recording each entry) into
// the test's window, the earlier screen of that kind giving way as in the client.
namespace ScreenTest {

class ScreenAnswers {
public:
    explicit ScreenAnswers(ChatLine& chat)
        : community(screens)
        , corporations(screens, chat)
    {
    }

    template <typename Screen> Screen* Track(ScreenKind kind, Screen* screen)
    {
        screens.Track(kind, *screen);
        return screen;
    }
    // `attach` puts the made screen into the test's window.
    template <typename Screen>
    void AddOpener(ScreenKind kind, std::function<Screen*(const ScreenHistoryEntry&)> make, std::function<void(Wnd*)> attach)
    {
        screens.AddOpener(kind, ScreenHost::Needs::Anything, [this, kind, make, attach](const ScreenHistoryEntry& entry, bool) -> Wnd* {
            entries.push_back(entry);
            return ShowInstead<Screen>(screens, kind, [&]() -> Wnd* {
                Screen* screen = make(entry);
                if (screen)
                    attach(screen);
                return screen;
            });
        });
    }

    ScreenHost screens { ScreenHost::Hooks {} };
    std::vector<ScreenHistoryEntry> entries;
    CommunityAnswers community;
    CorporationAnswers corporations;
};

} // namespace ScreenTest
