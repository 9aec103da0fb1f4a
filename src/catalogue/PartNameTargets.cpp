/*
 * Passes a picked part name to the edit that a window registered under its code. Attaching stores
 * the widgets in a registry shared by the whole program, and handing back looks them up again at
 * the moment of writing.
 */
#include "catalogue/PartNameTargets.h"

#include <QLineEdit>

namespace axle::catalogue {

using namespace Qt::StringLiterals;

namespace {

// QPointer turns null when its widget is destroyed, so either widget may go before its window
// does.
struct Target {
    QPointer<QLineEdit> nameEdit;
    QPointer<QWidget> stockList;
};

WindowRegistry<QString, Target>& targets()
{
    static WindowRegistry<QString, Target> registry;
    return registry;
}

}  // namespace

const QStringList& partNameTargetCodes()
{
    static const QStringList codes{u"RK_ADD"_s,     u"RD_ADD"_s,     u"DH_ADD"_s,     u"XS_JJ_ADD"_s,
                                   u"XS_JJ_EDIT"_s, u"BJ_JJ_ADD"_s,  u"BJ_JJ_EDIT"_s, u"DB_JJ_ADD"_s,
                                   u"DB_JJ_EDIT"_s, u"qckcdj_add"_s};
    return codes;
}

AttachedWindowGuard attachPartNameTarget(const QString& code, QWidget* window, PartNameFields fields)
{
    return targets().attach(code, window, Target{fields.nameEdit, fields.stockList});
}

bool handBackPartName(const QString& code, const QString& name)
{
    if (!partNameTargetCodes().contains(code)) return false;
    const auto target = targets().whileOpen(code);
    if (!target || !target->nameEdit) return false;
    // setText runs the edit's change handlers at once, so a stock list they bring up is still
    // hidden by the next step.
    target->nameEdit->setText(name);
    if (target->stockList) target->stockList->hide();
    return true;
}

}  // namespace axle::catalogue
