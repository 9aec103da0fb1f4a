#pragma once

// The round trips an action spends on every connection of the process: a
// counter made before it tells afterwards how many went to the server since,
// and how many connects were made (0 and 0 on SQLite).

#include "platform/RoundTrips.h"

namespace axle::test {

class RoundTripCounter {
public:
    RoundTripCounter() : start_(processRoundTrips()) {}
    quint64 roundTrips() const { return processRoundTrips().roundTrips - start_.roundTrips; }
    quint64 connects() const { return processRoundTrips().connects - start_.connects; }

private:
    RoundTripCount start_;
};

}  // namespace axle::test
