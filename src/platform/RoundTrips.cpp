#include "platform/RoundTrips.h"

#include "platform/Database.h"
#include "platform/PgDriver.h"

namespace axle {

RoundTripCount processRoundTrips() { return PgDriver::processTrips(); }

RoundTripCount roundTrips(const QSqlDatabase& connection)
{
    const auto* driver = dynamic_cast<const PgDriver*>(connection.driver());
    return driver ? driver->trips() : RoundTripCount{};
}

RoundTripCount roundTrips(const Database& db) { return roundTrips(db.handle()); }

}  // namespace axle
