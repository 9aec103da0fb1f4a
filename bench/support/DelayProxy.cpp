#include "support/DelayProxy.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>

namespace axle::bench {

namespace {

using Clock = std::chrono::steady_clock;

struct Burst {
    Clock::time_point due;
    std::vector<char> bytes;
};

// Writes all of it; false when the other side has gone.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::send(fd, data, size, MSG_NOSIGNAL);
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

DelayProxy::DelayProxy(const QString& serverHost, int serverPort, int delayMs)
    : serverHost_(serverHost), serverPort_(serverPort), delayMs_(delayMs)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept(); });
}

DelayProxy::~DelayProxy()
{
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    for (std::thread& relay : relays_) relay.join();
}

void DelayProxy::accept()
{
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        relays_.emplace_back([this, client] { relay(client); });
    }
}

int DelayProxy::connectServer() const
{
    if (serverHost_.startsWith(u'/')) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = (serverHost_ + QStringLiteral("/.s.PGSQL.%1").arg(serverPort_)).toLocal8Bit();
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        ::close(fd);
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(serverHost_.toLocal8Bit().constData(), QByteArray::number(serverPort_).constData(), &hints,
                      &found) != 0)
        return -1;
    const int fd = ::socket(found->ai_family, SOCK_STREAM, 0);
    const bool connected = ::connect(fd, found->ai_addr, found->ai_addrlen) == 0;
    ::freeaddrinfo(found);
    if (connected) return fd;
    ::close(fd);
    return -1;
}

// Both directions of one connection: what arrives is held for the delay,
// then written on. A burst from the client opens a round trip, the first
// burst from the server after it closes it.
void DelayProxy::relay(int client)
{
    const int server = connectServer();
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::deque<Burst> queues[2];  // 0: to the server, 1: to the client
    const int from[2] = {client, server};
    const int to[2] = {server, client};
    bool asked = false;
    bool open = server >= 0;
    while (open && !stop_) {
        const Clock::time_point now = Clock::now();
        int timeout = 100;
        for (auto& queue : queues) {
            if (queue.empty()) continue;
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(queue.front().due - now).count();
            timeout = std::min(timeout, static_cast<int>(std::max<long>(wait, 0)));
        }
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        ::poll(fds, 2, timeout);
        for (int side = 0; side < 2 && open; ++side) {
            if (!(fds[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t got = ::recv(from[side], buffer, sizeof buffer, 0);
            if (got <= 0) {
                open = false;
                break;
            }
            if (side == 0) {
                asked = true;
            } else if (asked) {
                ++roundTrips_;
                asked = false;
            }
            queues[side].push_back({Clock::now() + std::chrono::milliseconds(delayMs_.load()),
                                    std::vector<char>(buffer, buffer + got)});
        }
        const Clock::time_point sent = Clock::now();
        for (int side = 0; side < 2 && open; ++side) {
            while (!queues[side].empty() && queues[side].front().due <= sent) {
                const Burst& burst = queues[side].front();
                open = writeAll(to[side], burst.bytes.data(), burst.bytes.size());
                queues[side].pop_front();
            }
        }
    }
    ::close(client);
    if (server >= 0) ::close(server);
}

}  // namespace axle::bench
