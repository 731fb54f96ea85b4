#pragma once

#include "engine/core/ServiceSlot.h"

struct RichTextLink;

// What rich text asks of the application for its links: running a clicked one. The
// client's input router (shell/) implements it and installs it through
// `Brisk::ServiceSlot<LinkHost>`. While none is installed a clicked link does nothing
// and answers false.
class LinkHost {
public:
    virtual bool OnLinkClicked(const RichTextLink& link) = 0;

protected:
    ~LinkHost() = default;
};
