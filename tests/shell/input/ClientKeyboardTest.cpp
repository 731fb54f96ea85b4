#include "shell/input/ClientKeyboard.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyStateSource.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "platform/input/VirtualKeys.h"
#include "shell/input/InputRouter.h"
#include "ui/Wnd.h"

#include <gtest/gtest.h>

#include <set>

namespace FileClientKeyboardTest {
namespace {

namespace Key = Platform::VirtualKey;

// The keyboard as the test holds it.
class HeldKeys : public KeyStateSource {
public:
    HeldKeys() : installed_(*this) {}
    bool IsKeyDown(int32_t key) const override { return held.count(key) != 0; }

    std::set<int32_t> held;

private:
    Brisk::ScopedService<KeyStateSource> installed_;
};

// The keyboard the client hands the screens answers through the input router the
// client holds at each call: the focus a window takes, stores, releases and loses, the
// click's claim and the keys held. Without a router no window has the focus, no key is
// held, and what it is told goes nowhere.
TEST(ClientKeyboardTest, EachCallReachesTheRouterHeldThenAndWithoutOneNothingHappens)
{
    HeldKeys keys;
    keys.held.insert(Key::Menu);
    ClientOptions options;
    Brisk::DrawList root {1024, 768};
    auto* wnd = new Wnd(10, 10, 100, 100, 1.0);
    root.Add(wnd, true);
    InputRouter* current = nullptr;
    ClientKeyboard keyboard {[&current] { return current; }};

    auto expectNone = [&](const char* when) {
        keyboard.SetFocus(wnd);
        keyboard.StoreFocus(wnd);
        keyboard.SetFocusClaimed(true);
        EXPECT_EQ(keyboard.GetFocus(), nullptr) << when;
        EXPECT_FALSE(keyboard.IsFocusClaimed()) << when;
        EXPECT_FALSE(keyboard.IsChatEntryPinned()) << when;
        EXPECT_FALSE(keyboard.IsKeyDown(Key::Menu)) << when;
        keyboard.ReleaseFocus(wnd);
        keyboard.ClearFocus();
    };
    expectNone("before the router");

    {
        InputRouter router(root, options, {});
        current = &router;
        keyboard.SetFocus(wnd);
        EXPECT_EQ(router.GetFocus(), wnd);
        EXPECT_EQ(keyboard.GetFocus(), wnd);
        EXPECT_TRUE(keyboard.IsFocusClaimed()) << "taking the focus claims this release";
        keyboard.SetFocusClaimed(false);
        EXPECT_FALSE(router.IsFocusClaimed());
        keyboard.ClearFocus();
        EXPECT_EQ(router.GetFocus(), nullptr);
        keyboard.StoreFocus(wnd);
        EXPECT_EQ(router.GetFocus(), wnd);
        keyboard.ReleaseFocus(wnd);
        EXPECT_EQ(router.GetFocus(), nullptr);
        EXPECT_TRUE(keyboard.IsKeyDown(Key::Menu));
        EXPECT_FALSE(keyboard.IsKeyDown(Key::PageDown));
        current = nullptr;
        expectNone("with the router detached");
        EXPECT_EQ(router.GetFocus(), nullptr) << "nothing reached the detached router";
    }
    expectNone("with the router gone");
    root.DeleteAll();
}

}  // namespace
}  // namespace FileClientKeyboardTest
