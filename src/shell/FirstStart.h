#pragma once

// The first start of an installation: the built-in database is made from the
// template, and a small set-up window asks for the built-in administrator's
// password (typed twice). Nothing is built into the program.

#include "platform/Database.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace axle {

// Makes the built-in database when the server has none; throws DbError.
void ensureBuiltInDatabase(const ServerConfig& server);
// Makes a database of the name from the template when the server has none;
// a half-made one is dropped again. Throws DbError.
void ensureDatabaseFromTemplate(const ServerConfig& server, const QString& name);

// Has the built-in administrator no password yet?
bool administratorNeedsPassword(Database& db);

class TForm_first_start : public QDialog {
    Q_OBJECT
public:
    explicit TForm_first_start(Database& db, QWidget* parent = nullptr);

    QLabel* AdminName;
    QLineEdit* yhmm;
    QLineEdit* yhmm2;
    QPushButton* BtnOk;
    QPushButton* BtnExit;

    void BtnOkClick();

private:
    Database& db_;
    QString adminId_;
};

}  // namespace axle
