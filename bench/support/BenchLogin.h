#pragma once

// The login window as the clerk fills it in a benchmark: shown (the names
// it offers read), the name and the password typed; "登录[D]" is pressed by
// the caller.

#include "shell/TForm_user.h"

namespace axle::bench {

inline void typeLogin(TForm_user& login, const QString& name, const QString& password)
{
    login.show();
    login.yhmc->setEditText(name);
    login.yhmm->setText(password);
}

}  // namespace axle::bench
