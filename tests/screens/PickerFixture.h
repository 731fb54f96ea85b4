#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorOctree.h"
#include "screens/player/ColorPickerClient.h"
#include "screens/player/ColorPickerWnd.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ScreensTest {

// The window that opens a picker: it writes down the colours handed to it and the
// children that closed.
class PickerOwner : public Wnd {
public:
    PickerOwner() : Wnd(0, 0, 1024, 768, -1.0) {}
    bool OnValueChanged(int32_t sender, int32_t value) override
    {
        values.emplace_back(sender, uint32_t(value));
        return true;
    }
    void OnChildClosed(Wnd* child) override { closed.push_back(child); }

    std::vector<std::pair<int32_t, uint32_t>> values;
    std::vector<Wnd*> closed;
};

// The client's side of the picker as a test sets it, with each pending name colour
// written down; a test hands it to the pickers it opens (`PickerFixture::client_`).
class RecordingPickerClient : public ColorPickerClient {
public:
    bool IsShipColorChangeFree() const override { return shipColorFree; }
    bool IsNameColorPending() const override { return nameColorPending; }
    void SetPendingNameColor(uint8_t red, uint8_t green, uint8_t blue) override { pendingColors.push_back({red, green, blue}); }

    bool shipColorFree = false;
    bool nameColorPending = false;
    std::vector<std::array<uint8_t, 3>> pendingColors;
};

// The recording game connection, final so that a fixture can drop it.
class PickerChannel final : public ProtocolTest::RecordingChannel {};

// Pickers under an owner in a real window (SDL's dummy driver), with a recording game
// connection; events go in as SDL events.
class PickerFixture : public UiTest::WindowFixture {
protected:
    static constexpr int32_t kPickerId = 77;

    PickerFixture() : WindowFixture(1024, 768) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The built-in colour table: the build folder has no "Data/colors.tsv".
        Brisk::ColorLibraryInit();
        owner_ = new PickerOwner();
        manager_.List().Add(owner_, false);
        channel_.emplace();
    }

    void TearDown() override
    {
        WindowFixture::TearDown();
        Brisk::ColorLibraryShutdown();
    }

    // A picker of the profile's size under the owner at (0, 0), showing a colour.
    template <typename Picker = ColorPickerWnd>
    Picker* Open(ColorPickerWnd::Mode mode, ColorPickerWnd::Planes planes = ColorPickerWnd::kBothPlanes,
                 uint32_t argb = 0xFF6496C8)
    {
        auto* picker = new Picker(planes, mode, ColorPickerLayout::Standard(0, 0), client_);
        picker->SetID(kPickerId);
        owner_->AttachChild(picker, Wnd::kNextChildSlot, nullptr, false);
        picker->SetPackedColor(argb);
        picker->Refresh();
        return picker;
    }
    // A click at the centre of a window.
    void ClickOn(const Wnd* wnd)
    {
        ASSERT_NE(wnd, nullptr);
        Click(wnd->GetX() + wnd->GetWidth() / 2, wnd->GetY() + wnd->GetHeight() / 2);
    }
    void Press(int x, int y)
    {
        feed_->Button(true, x, y);
        Pump();
    }
    void Release(int x, int y)
    {
        feed_->Button(false, x, y);
        Pump();
    }
    bool Closed(const Wnd* wnd) const
    {
        for (const Wnd* child : owner_->closed)
            if (child == wnd)
                return true;
        return false;
    }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::HeldUiKeys keys_;
    PickerOwner* owner_ = nullptr;
    // The client object the pickers opened next are handed; none until a test sets it.
    ColorPickerClient* client_ = nullptr;
    // Reset for a client without a game connection.
    std::optional<PickerChannel> channel_;
};

}  // namespace ScreensTest
