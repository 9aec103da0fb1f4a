#pragma once

// The catalogue of grantable rights: every command and button a user can be
// granted, tab by tab, each tab in the order of the boxes on the rights page
// (which is also the order of the entries in a written rights string).
//
// A rights string holds one entry "*qxN@" per granted right, entries joined
// by ","; a right is granted exactly when its entry occurs in the string,
// compared without regard to case.

#include <QList>
#include <QString>

namespace axle::schema {

struct RightItem {
    int number;       // the right's code is "qx" followed by this number
    QString caption;  // the caption of its box
    int command;      // for a button: the number of its command; 0 for a command
    bool hidden;      // the box exists on the rights page but is not shown
};

struct RightsTab {
    QString caption;
    QList<RightItem> items;
};

const QList<RightsTab>& rightsCatalogue();

QString rightCode(int number);   // "qx58"
QString rightEntry(int number);  // "*qx58@"

// The rights string granting exactly the given rights, in the given order.
QString rightsString(const QList<int>& numbers);
// The rights string granting every right of the catalogue, in catalogue order.
QString allRightsString();

bool grantsRight(const QString& rights, int number);

}  // namespace axle::schema
