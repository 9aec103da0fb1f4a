#pragma once

// The name and password controls shared by the login and the
// change-of-operator windows, and the sign-in steps both run.

#include "platform/Database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class QGridLayout;

namespace axle {

struct SignInControls {
    QComboBox* yhmc;   // user name: the offered users, or typed
    QLineEdit* yhmm;   // password, masked
    QPushButton* BtnLogin;
    QPushButton* BtnExit;
};

// Builds the controls into a grid layout of the window.
SignInControls buildSignInControls(QWidget* window, QGridLayout* layout);

// Refills the name combo with the users offered for sign-in.
void fillLoginNames(QComboBox* names, Database& db);

// The sign-in steps: an empty name and a refused name or password show their
// message (captioned with the application title) and give false; success fills
// the user context and gives true.
bool signIn(Database& db, const SignInControls& controls);

}  // namespace axle
