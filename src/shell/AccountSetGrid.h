#pragma once

// The read-only list of account sets (FZ001, in id order) shown by the
// chooser and the change-of-operator window.

#include "platform/Database.h"

#include <QTableWidget>

#include <functional>

namespace axle {

struct AccountSet {
    QString ztm, sjk, ljc, sj, sfsy;
    qint64 id = 0;
    QString bs;
};

class AccountSetGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit AccountSetGrid(QWidget* parent = nullptr);
    // Refills the grid; throws DbError when the list cannot be read.
    void load(Database& db);
    bool hasRows() const { return !sets_.empty(); }
    // The set of the current row (the first when none is current).
    AccountSet current() const;
    // Makes the first set that matches the current row, without a change
    // signal; false when none matches (the current row stays).
    bool selectWhere(const std::function<bool(const AccountSet&)>& matches);

Q_SIGNALS:
    // A double-click or Enter on the grid picks the current set.
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<AccountSet> sets_;
};

}  // namespace axle
