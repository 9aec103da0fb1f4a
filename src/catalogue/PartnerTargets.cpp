/*
 * Delivers a newly created partner to the voucher window waiting for it. The registry key joins
 * the partner kind and the code, so a customer target and a supplier target could share a code
 * without replacing each other.
 */
#include "catalogue/PartnerTargets.h"

#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace axle::catalogue {

namespace {

struct Target {
    QPointer<QLineEdit> nameEdit;
    QPointer<QWidget> dropDown;
    std::function<void(const NewPartner&)> keepHeaderValues;
};

WindowRegistry<std::pair<PartnerKind, QString>, Target>& targets()
{
    static WindowRegistry<std::pair<PartnerKind, QString>, Target> registry;
    return registry;
}

}  // namespace

PartnerTargetGuard attachPartnerTarget(PartnerKind kind, const QString& code, QWidget* window, PartnerFields fields)
{
    return targets().attach({kind, code}, window,
                            Target{fields.nameEdit, fields.dropDown, std::move(fields.keepHeaderValues)});
}

bool handBackNewPartner(PartnerKind kind, const QString& code, const NewPartner& partner)
{
    const auto target = targets().whileOpen({kind, code});
    if (!target) return false;
    // The name goes first because its change handlers run at once; header values they alter are
    // then set by the callback. Each of the three receivers is optional.
    if (target->nameEdit) target->nameEdit->setText(partner.name);
    if (target->keepHeaderValues) target->keepHeaderValues(partner);
    if (target->dropDown) target->dropDown->hide();
    return true;
}

}  // namespace axle::catalogue
