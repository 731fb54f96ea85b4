/*
 * Makes a record's mark at the first Watch; later calls hand out weak references to the same one.
 */
#include "engine/core/Lifeline.h"

namespace Brisk {

std::weak_ptr<const void> Lifeline::Watch() const
{
    if (!mark_)
        mark_ = std::make_shared<char>(0);
    return mark_;
}

}  // namespace Brisk
