#pragma once

// A proxy on loopback between the program and a PostgreSQL server, as a
// branch's network stands between a workstation and the head shop: every
// burst of bytes is handed on after a delay, each way, and the round trips
// are counted (a burst to the server answered by a burst from it).

#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace axle::bench {

class DelayProxy {
public:
    // The server: a socket folder (its ".s.PGSQL.<port>") or a host name.
    DelayProxy(const QString& serverHost, int serverPort, int delayMs);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    int port() const { return port_; }  // on 127.0.0.1
    void setDelay(int delayMs) { delayMs_ = delayMs; }
    long roundTrips() const { return roundTrips_; }

private:
    void accept();
    void relay(int client);
    int connectServer() const;

    QString serverHost_;
    int serverPort_;
    std::atomic<int> delayMs_;
    std::atomic<long> roundTrips_{0};
    std::atomic<bool> stop_{false};
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> relays_;
};

}  // namespace axle::bench
