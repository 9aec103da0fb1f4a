/*
 * Keeps one process-wide table from caller code to an open window and its reload function, so that
 * other code can have that window reload knowing only the code. Attaching fills the entry and
 * hands back a guard that holds the code and a ticket. Releasing or destroying the guard takes the
 * entry out, and a refresh runs the reload only for a listed code whose window still exists and is
 * visible.
 */
#include "masterdata/DictionaryCallers.h"

#include <QHash>

#include <utility>

namespace axle::masterdata {

using namespace Qt::StringLiterals;

namespace {

struct Caller {
    QPointer<QWidget> window;
    std::function<void()> refresh;
    // Tickets are handed out from 1 upwards, so 0 in a guard means that it holds no entry.
    quint64 ticket = 0;
};

QHash<QString, Caller>& callers()
{
    static QHash<QString, Caller> table;
    return table;
}

}  // namespace

const QStringList& dictionaryCallerCodes()
{
    static const QStringList codes{u"RKD"_s, u"RDB"_s, u"RDH"_s, u"RTH"_s, u"XSD"_s, u"BJD"_s, u"DBD"_s, u"THD"_s};
    return codes;
}

DictionaryCallerGuard::DictionaryCallerGuard(DictionaryCallerGuard&& other) noexcept
    : code_(std::move(other.code_)), ticket_(std::exchange(other.ticket_, 0))
{
}

DictionaryCallerGuard& DictionaryCallerGuard::operator=(DictionaryCallerGuard&& other) noexcept
{
    if (this != &other) {
        // The entry held so far must go before its code and ticket are overwritten, or nothing
        // could take it out later.
        release();
        code_ = std::move(other.code_);
        ticket_ = std::exchange(other.ticket_, 0);
    }
    return *this;
}

DictionaryCallerGuard::~DictionaryCallerGuard() { release(); }

void DictionaryCallerGuard::release()
{
    if (ticket_ == 0) return;
    auto it = callers().find(code_);
    // A later window under the same code stays attached.
    if (it != callers().end() && it->ticket == ticket_) callers().erase(it);
    ticket_ = 0;
}

DictionaryCallerGuard attachDictionaryCaller(const QString& code, QWidget* window, std::function<void()> refresh)
{
    static quint64 lastTicket = 0;
    const quint64 ticket = ++lastTicket;
    // Replaces an entry already under the code: with tickets 1 and 2 both given for RKD, the table
    // holds 2, and releasing 1 removes nothing.
    callers().insert(code, Caller{QPointer<QWidget>(window), std::move(refresh), ticket});
    return DictionaryCallerGuard(code, ticket);
}

bool refreshDictionaryCaller(const QString& code)
{
    if (!dictionaryCallerCodes().contains(code)) return false;
    const auto it = callers().constFind(code);
    if (it == callers().cend() || !it->window || !it->window->isVisible() || !it->refresh) return false;
    // The reload may attach or detach windows: call a copy.
    const std::function<void()> refresh = it->refresh;
    refresh();
    return true;
}

}  // namespace axle::masterdata
