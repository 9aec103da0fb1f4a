/*
 * Creates the shared context on first call, then returns that object.
 */
#include "common/UserContext.h"

namespace axle {

UserContext& userContext()
{
    static UserContext context;
    return context;
}

}  // namespace axle
