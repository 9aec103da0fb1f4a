#pragma once

// The first start of an installation: the built-in database is made from the
// template, and a small set-up window names the two users a fresh shop starts
// with and asks for the password of each (typed twice): the built-in
// administrator, who keeps account sets, users and rights, and the built-in
// operator, an ordinary user holding every right, who does the day's work.
// Nothing is built into the program.

#include "platform/Database.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace axle {

// Makes the built-in database when the server has none; throws DbError.
void ensureBuiltInDatabase(const ServerConfig& server);
// Makes a database of the name from the template when the server has none;
// a half-made one is dropped again. Throws DbError.
void ensureDatabaseFromTemplate(const ServerConfig& server, const QString& name);

// Has the built-in administrator no password yet?
bool administratorNeedsPassword(Database& db);

// The built-in users' rows: the administrator (nzgly "Y") and the operator
// (the ordinary user of the template's code); 0 when there is none.
qint64 builtInAdministratorId(Database& db);
qint64 builtInOperatorId(Database& db);

class TForm_first_start : public QDialog {
    Q_OBJECT
public:
    explicit TForm_first_start(Database& db, QWidget* parent = nullptr);

    QLabel* AdminName;
    QLineEdit* yhmm;
    QLineEdit* yhmm2;
    QLabel* OperatorName;  // hidden, with its two fields, when there is no operator
    QLineEdit* czymm;
    QLineEdit* czymm2;
    QPushButton* BtnOk;
    QPushButton* BtnExit;

    void BtnOkClick();

private:
    // A built-in user's row and the two fields of the password.
    struct PasswordPair {
        qint64 id;
        QLineEdit* password;
        QLineEdit* confirmation;
        QString emptyMessage;
    };
    bool pairValid(const PasswordPair& pair);

    Database& db_;
    std::vector<PasswordPair> pairs_;
};

}  // namespace axle
