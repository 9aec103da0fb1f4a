#include "masterdata/WindowRegistry.h"

namespace axle::masterdata {

quint64 WindowRegistryBase::nextTicket()
{
    // One sequence for every registry: a ticket never comes back.
    static quint64 last = 0;
    return ++last;
}

}  // namespace axle::masterdata
