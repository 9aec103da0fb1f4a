#pragma once

// The registrations behind the voucher open-lock (TempTable): which running
// program holds which voucher number open. A registration names the program
// by its workstation IP, its computer, its process id and a session id of
// its own, so that two programs on one computer (or behind one address) are
// told apart, and one whose program is gone stops counting:
//
//  - on PostgreSQL each connection that registers holds a shared session
//    lock on its program's session id; the lock dies with the connection, so
//    a registration whose session lock nobody holds belongs to a dead program;
//  - on SQLite a registration made on this computer by a process that no
//    longer runs belongs to a dead program.
//
// A dead program's registration is taken over by the next one that asks.

#include "platform/Database.h"

#include <set>
#include <vector>

namespace axle::schema {

// The running program that registers an open voucher.
struct OpenLockHolder {
    QString ip;       // WorkstationIP
    QString host;     // the computer's name
    qint64 pid = 0;   // the process on that computer
    QString session;  // unique for each run of the program
};

// This program, on the workstation of that IP address.
OpenLockHolder thisProgram(const QString& ip);

// Registers the number as open for the holder and returns 0, or returns 1
// while a live program other than the holder holds it. The holder's own
// registration is granted again. Registrations of one number run one after
// the other.
int registerOpenVoucher(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC, const OpenLockHolder& holder);

// Whether a live program other than the holder holds the number open, by the
// test registerOpenVoucher refuses with; nothing is registered.
bool heldOpenByAnotherProgram(Database& db, const QString& ywdh, const QString& SOFT_ZFDMC, const OpenLockHolder& holder);

// Of the numbers, those a live program other than the holder holds open, by
// the test registerOpenVoucher refuses with; nothing is registered. Until the
// caller's transaction ends no program registers any of the numbers.
std::set<QString> numbersHeldOpenByOthers(Database& db, const QStringList& numbers, const QString& SOFT_ZFDMC,
                                          const OpenLockHolder& holder);

// A registration as the administrator sees it.
struct OpenRegistration {
    QString ywdh;
    QString ip, host;
    qint64 pid = 0;
    QString session;
    bool live = true;  // false: its program is gone, the next program takes it over
};

// The advisory lock number of a program's session lock (PostgreSQL).
qint64 openLockSessionKey(const QString& session);

// The tenant's registrations, by number. Releasing one is PR_TempTable_Del.
std::vector<OpenRegistration> openRegistrations(Database& db, const QString& SOFT_ZFDMC);

}  // namespace axle::schema
