#include "tests/support/shell/ProgramRun.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, n);
    return text;
}

}  // namespace

StartedProgram StartProgram(const std::string &program, const std::vector<std::string> &args,
                            const std::vector<std::string> &env) {
    StartedProgram started;
    // Both streams go to files, so a full pipe can never block the child.
    char outName[] = "/tmp/zav-run-out-XXXXXX";
    char errName[] = "/tmp/zav-run-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        return started;
    unlink(outName);
    unlink(errName);

    pid_t child = fork();
    if (child == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        for (const std::string &setting : env) {
            size_t equals = setting.find('=');
            std::string name = setting.substr(0, equals);
            std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
            if (equals == std::string::npos)
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    started.pid = child;
    started.outFd = outFd;
    started.errFd = errFd;
    return started;
}

ProgramRun FinishProgram(StartedProgram *started, double waitSeconds) {
    ProgramRun run;
    if (started->pid < 0)
        return run;
    int wstatus = 0;
    bool ended = false;
    for (double waited = 0; !ended && waited < waitSeconds; waited += 0.05) {
        ended = waitpid(started->pid, &wstatus, WNOHANG) == started->pid;
        if (!ended)
            usleep(50000);
    }
    if (ended) {
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    } else {
        kill(started->pid, SIGKILL);
        waitpid(started->pid, &wstatus, 0);
    }
    lseek(started->outFd, 0, SEEK_SET);
    lseek(started->errFd, 0, SEEK_SET);
    run.out = ReadAll(started->outFd);
    run.err = ReadAll(started->errFd);
    close(started->outFd);
    close(started->errFd);
    started->pid = -1;
    return run;
}

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::vector<std::string> &env) {
    StartedProgram started = StartProgram(program, args, env);
    return FinishProgram(&started, 1e9);
}

bool TopWindowShown(const std::string &prefix) {
    // One connection for the process's life: the server resets whenever its
    // last client leaves, and a program starting meanwhile finds no display.
    static Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // A window may go between the listing and the question (the splash).
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    bool shown = false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !shown; i++) {
            XWindowAttributes attributes;
            char *name = nullptr;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                XFetchName(display, children[i], &name) && name)
                shown = std::string(name).compare(0, prefix.size(), prefix) == 0;
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
    }
    return shown;
}
