#pragma once

#include "space/ShipAutopilot.h"
#include "space/ships/Autopilot.h"

// The session's two autopilot records and the selector between them. Only the
// selected ("active") record is stepped and given orders; when it disengages, the
// other record takes a copy of the course it gave up, so that swapping brings that
// course back. It answers the control sampling's questions for the active record.
// Nothing here fails; the pair stays where it was made (the records point at each
// other).
class AutopilotPair : public ShipAutopilot {
public:
    // The records ask the session (null: none) about courses.
    explicit AutopilotPair(AutopilotWorld* world = nullptr);
    AutopilotPair(const AutopilotPair&) = delete;
    AutopilotPair& operator=(const AutopilotPair&) = delete;

    Autopilot& Active() { return records_[selected_]; }
    const Autopilot& Active() const { return records_[selected_]; }
    Autopilot& Other() { return records_[1 - selected_]; }
    void Swap() { selected_ = 1 - selected_; }

    // --- ShipAutopilot
    bool IsEngaged() const override { return Active().IsEngaged(); }
    void Reset() override { Active().Reset(); }

private:
    Autopilot records_[2];
    int selected_ = 0;
};
