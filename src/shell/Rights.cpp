#include "shell/Rights.h"

#include "common/UserContext.h"

#include <QAbstractButton>
#include <QAction>

namespace axle {

bool rightsGrant(const QString& rights, const QString& code)
{
    if (code.isEmpty()) return false;
    return rights.contains(QString(QLatin1Char('*') + code + QLatin1Char('@')), Qt::CaseInsensitive);
}

bool hasRight(const QString& code) { return rightsGrant(userContext().UserRights, code); }

void ApplyMenuRight(QAction* item, const QString& code) { item->setEnabled(hasRight(code)); }

void ApplyMenuPairRight(QAction* item, QAction* second, const QString& code)
{
    const bool granted = hasRight(code);
    item->setEnabled(granted);
    second->setEnabled(granted);
}

void ApplyButtonRight(QAbstractButton* button, const QString& code)
{
    if (!hasRight(code)) button->setEnabled(false);
}

void ApplyToolButtonRight(QAbstractButton* button, const QString& code) { ApplyButtonRight(button, code); }

void ApplyToolButtonRight(QAction* button, const QString& code)
{
    if (!hasRight(code)) button->setEnabled(false);
}

void ApplySpeedButtonRight(QAbstractButton* button, const QString& code) { ApplyButtonRight(button, code); }

}  // namespace axle
