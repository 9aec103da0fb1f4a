#include "common/WindowRegistry.h"

namespace axle {

quint64 WindowRegistryBase::nextTicket()
{
    // One sequence for every registry: a ticket never comes back.
    static quint64 last = 0;
    return ++last;
}

}  // namespace axle
