// Closes a window as a window manager's close button does (WM_DELETE_WINDOW) and prints how many
// milliseconds the window's process ran on after the window was gone (unmapped or destroyed).
//
//   close_window WINDOW PID
// Exits 1 when the window does not go within 10 s or the process does not end within 10 s.
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Whether process pid has ended (a zombie counts: it runs no more).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const std::size_t paren = line.rfind(')');
    return paren == std::string::npos || paren + 2 >= line.size() || line[paren + 2] == 'Z' ||
           line[paren + 2] == 'X';
}

// Waits up to ten seconds for pid to end; false if it did not.
bool WaitEnded(pid_t pid) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
    while (!Ended(pid)) {
        if (Clock::now() > until)
            return false;
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
        } else {
            usleep(500);
        }
    }
    if (fd >= 0)
        close(fd);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: close_window WINDOW PID\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const auto pid = static_cast<pid_t>(std::atol(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, window, StructureNotifyMask);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);

    // The window is gone when it is unmapped or destroyed, whichever comes first.
    const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
    bool gone = false;
    while (!gone && Clock::now() < until) {
        while (!gone && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            gone = event.type == UnmapNotify || event.type == DestroyNotify;
        }
        if (!gone) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, 50);
        }
    }
    const Clock::time_point gone_at = Clock::now();
    XCloseDisplay(display);
    if (!gone) {
        std::fprintf(stderr, "close_window: window %s was not closed within 10 s\n", argv[1]);
        return 1;
    }
    if (!WaitEnded(pid)) {
        std::fprintf(stderr, "close_window: process %ld still runs 10 s after its window went\n",
                     static_cast<long>(pid));
        return 1;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - gone_at).count();
    std::printf("%lld\n", static_cast<long long>(ms));
    return 0;
}
