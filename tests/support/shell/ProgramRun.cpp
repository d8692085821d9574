#include "tests/support/shell/ProgramRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The whole file, from its start, whatever has been read of it before.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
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

    // The child gets everything made before the fork and only calls what is
    // safe there: a test process with threads (the toolkit's, the program's)
    // may fork while one of them holds the allocator's lock, and a child that
    // allocated would wait for it for ever.
    std::vector<std::string> environment;
    auto setHere = [&env](const std::string &entry) {
        const std::string name = entry.substr(0, entry.find('='));
        for (const std::string &setting : env)
            if (setting.substr(0, setting.find('=')) == name)
                return true;
        return false;
    };
    for (char **entry = environ; *entry; entry++)
        if (!setHere(*entry))
            environment.push_back(*entry);
    for (const std::string &setting : env)
        if (setting.find('=') != std::string::npos)
            environment.push_back(setting);
    std::vector<char *> argv, envp;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    for (const std::string &entry : environment)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);

    pid_t child = fork();
    if (child == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    started.pid = child;
    started.outFd = outFd;
    started.errFd = errFd;
    return started;
}

bool StillRunning(StartedProgram *started) {
    if (started->pid < 0 || started->ended)
        return false;
    started->ended = waitpid(started->pid, &started->wstatus, WNOHANG) == started->pid;
    return !started->ended;
}

std::string OutputSoFar(const StartedProgram &started) { return ReadAll(started.outFd); }
std::string ErrorSoFar(const StartedProgram &started) { return ReadAll(started.errFd); }

bool WaitUntil(const std::function<bool()> &done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

ProgramRun FinishProgram(StartedProgram *started, double waitSeconds) {
    ProgramRun run;
    if (started->pid < 0)
        return run;
    if (WaitUntil([started] { return !StillRunning(started); }, waitSeconds)) {
        const int wstatus = started->wstatus;
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    } else {
        kill(started->pid, SIGKILL);
        waitpid(started->pid, &started->wstatus, 0);
    }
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

namespace {

// The process that made a window, as the toolkit records it; 0 when unknown.
pid_t WindowOwner(Display *display, Window window) {
    static const Atom kPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    pid_t owner = 0;
    if (XGetWindowProperty(display, window, kPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        owner = static_cast<pid_t>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return owner;
}

}  // namespace

std::vector<std::string> ShownWindowTitles(pid_t owner) {
    std::vector<std::string> titles;
    // One connection for the process's life: the server resets whenever its
    // last client leaves, and a program starting meanwhile finds no display.
    static Display *display = XOpenDisplay(nullptr);
    if (!display)
        return titles;
    // A window may go between the listing and the question (the splash).
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; i++) {
            XWindowAttributes attributes;
            char *name = nullptr;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                (!owner || WindowOwner(display, children[i]) == owner) && XFetchName(display, children[i], &name) &&
                name)
                titles.push_back(name);
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
    }
    return titles;
}

bool TopWindowShown(const std::string &prefix, pid_t owner) {
    for (const std::string &title : ShownWindowTitles(owner))
        if (title.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}
