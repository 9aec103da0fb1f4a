/*
 * Lets a newly made partner be handed to the window that waits for it, found by partner kind and
 * code in one process-wide map. Attaching stores the window's fields under a new token and returns
 * a guard; the guard's end, or an assignment to it, removes the entry with that token. A hand-back
 * fills in the name, passes the partner to the window's callback and hides its drop-down.
 */
#include "masterdata/PartnerTargets.h"

#include <QLineEdit>
#include <QWidget>

#include <map>
#include <utility>

namespace axle::masterdata {

namespace {

struct Target {
    quint64 token;
    // The pointers turn null when their widgets are destroyed, so each is tested just before use,
    // even after an earlier step has run handlers.
    QPointer<QWidget> window;
    QPointer<QLineEdit> nameEdit;
    QPointer<QWidget> dropDown;
    std::function<void(const NewPartner&)> keepHeaderValues;
};

using Key = std::pair<PartnerKind, QString>;

std::map<Key, Target>& targets()
{
    static std::map<Key, Target> registry;
    return registry;
}

quint64 nextToken()
{
    static quint64 last = 0;
    return ++last;
}

void detach(quint64 token)
{
    // A moved-from guard holds token 0, which nextToken never gives out, so its end removes
    // nothing.
    if (token == 0) return;
    auto& registry = targets();
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->second.token == token) {
            registry.erase(it);
            return;
        }
    }
}

}  // namespace

PartnerTargetGuard::PartnerTargetGuard(PartnerTargetGuard&& other) noexcept : token_(std::exchange(other.token_, 0)) {}

PartnerTargetGuard& PartnerTargetGuard::operator=(PartnerTargetGuard&& other) noexcept
{
    if (this != &other) {
        detach(token_);
        token_ = std::exchange(other.token_, 0);
    }
    return *this;
}

PartnerTargetGuard::~PartnerTargetGuard() { detach(token_); }

PartnerTargetGuard attachPartnerTarget(PartnerKind kind, const QString& code, QWidget* window, PartnerFields fields)
{
    const quint64 token = nextToken();
    // Takes the place of an earlier target of the same kind and code; that one's guard then finds
    // its token gone and leaves the new entry alone.
    targets()[{kind, code}] = Target{token, window, fields.nameEdit, fields.dropDown, std::move(fields.keepHeaderValues)};
    return PartnerTargetGuard(token);
}

bool handBackNewPartner(PartnerKind kind, const QString& code, const NewPartner& partner)
{
    const auto it = targets().find({kind, code});
    if (it == targets().end()) return false;
    // Copied: the window's handlers may attach or detach while we write.
    const Target target = it->second;
    if (!target.window || !target.window->isVisible()) return false;
    if (target.nameEdit) target.nameEdit->setText(partner.name);
    if (target.keepHeaderValues) target.keepHeaderValues(partner);
    if (target.dropDown) target.dropDown->hide();
    return true;
}

}  // namespace axle::masterdata
