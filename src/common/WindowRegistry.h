#pragma once

// Windows attached under a code with something to call or fill, for as long
// as they live. The opener of a dialog attaches itself; the dialog, when it
// has a result, looks up the window of its target code and hands the result
// over only while that window is open (shown). A later attach under the same
// code replaces the earlier one; the guard of the replaced window then
// detaches nothing.
//
//     WindowRegistry<QString, std::function<void()>>& reloads();  // one per purpose
//     guard_ = reloads().attach(u"rkxg"_s, this, [this] { reloadLines(); });
//     if (auto reload = reloads().whileOpen(u"rkxg"_s)) (*reload)();

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <utility>

namespace axle {

class WindowRegistryBase {
public:
    virtual ~WindowRegistryBase() = default;

protected:
    static quint64 nextTicket();

private:
    friend class AttachedWindowGuard;
    virtual void detach(quint64 ticket) = 0;
};

// Detaches its window when it goes (moves, never copies).
class AttachedWindowGuard {
public:
    AttachedWindowGuard() = default;
    AttachedWindowGuard(WindowRegistryBase* registry, quint64 ticket) : registry_(registry), ticket_(ticket) {}
    AttachedWindowGuard(AttachedWindowGuard&& other) noexcept
        : registry_(std::exchange(other.registry_, nullptr)), ticket_(std::exchange(other.ticket_, 0))
    {
    }
    AttachedWindowGuard& operator=(AttachedWindowGuard&& other) noexcept
    {
        if (this != &other) {
            release();
            registry_ = std::exchange(other.registry_, nullptr);
            ticket_ = std::exchange(other.ticket_, 0);
        }
        return *this;
    }
    AttachedWindowGuard(const AttachedWindowGuard&) = delete;
    AttachedWindowGuard& operator=(const AttachedWindowGuard&) = delete;
    ~AttachedWindowGuard() { release(); }

    void release()
    {
        if (registry_ && ticket_ != 0) registry_->detach(ticket_);
        registry_ = nullptr;
        ticket_ = 0;
    }

private:
    WindowRegistryBase* registry_ = nullptr;
    quint64 ticket_ = 0;
};

template <class Key, class Payload>
class WindowRegistry final : public WindowRegistryBase {
public:
    [[nodiscard]] AttachedWindowGuard attach(const Key& key, QWidget* window, Payload payload)
    {
        const quint64 ticket = nextTicket();
        entries_.insert_or_assign(key, Entry{QPointer<QWidget>(window), std::move(payload), ticket});
        return AttachedWindowGuard(this, ticket);
    }

    // A copy of the payload of the window attached under the key while that
    // window exists and is shown; the caller may attach or detach while it
    // uses the copy.
    std::optional<Payload> whileOpen(const Key& key) const
    {
        const auto it = entries_.find(key);
        if (it == entries_.end() || !it->second.window || !it->second.window->isVisible()) return std::nullopt;
        return it->second.payload;
    }

    bool isAttached(const Key& key) const { return entries_.find(key) != entries_.end(); }

private:
    struct Entry {
        QPointer<QWidget> window;
        Payload payload;
        quint64 ticket;
    };

    void detach(quint64 ticket) override
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.ticket == ticket) {
                entries_.erase(it);
                return;
            }
        }
    }

    std::map<Key, Entry> entries_;
};

}  // namespace axle
