// The main of a test module that needs a real window system: it starts a
// virtual X screen (Xvfb, on a display number it picks itself) and a window
// manager (openbox) on it, runs the tests on the xcb platform with the voucher
// families registered, and stops both at the end. The key presses of these
// tests go through the X server (xdotool), as a user's do.

#include "support/Families.h"
#include "support/TestMain.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t spawn(std::vector<std::string> args, int keepFd = -1, const char* home = nullptr)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (home) setenv("HOME", home, 1);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) close(fd);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Xvfb writes its display number on the pipe once it accepts clients.
pid_t startScreen(std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1366x768x24", "-nolisten",
                             "tcp", "-noreset"},
                            fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        stop(pid);
        return -1;
    }
    display = ":" + number;
    return pid;
}

// openbox runs its start-up command once it manages the screen.
pid_t startWindowManager(const QString& home)
{
    const QString readyFile = QDir(home).filePath(QStringLiteral("wm-ready"));
    const QByteArray homePath = home.toLocal8Bit();
    const pid_t pid = spawn({"openbox", "--sm-disable", "--startup", "touch " + readyFile.toStdString()}, -1,
                            homePath.constData());
    for (int i = 0; i < 500 && !QFile::exists(readyFile); ++i) usleep(20000);
    return QFile::exists(readyFile) ? pid : (stop(pid), -1);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string display;
    const pid_t screen = startScreen(display);
    if (screen < 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QTemporaryDir home;  // the window manager's own files
    const pid_t manager = startWindowManager(home.path());
    int result = 1;
    if (manager < 0) std::fprintf(stderr, "openbox did not start\n");
    else result = axle::test::runTests(argc, argv, axle::test::registerVoucherFamilies);
    stop(manager);
    stop(screen);
    return result;
}
