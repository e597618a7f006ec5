/*
 * Runs programs through a forked helper process and measures each one's time and memory. Run
 * writes a request to one pipe and blocks on the other for a fixed-size Reply, while Serve, in the
 * helper, reads the request, forks, lets Exec become the program and waits for it. Requests and
 * replies strictly alternate, so calls to Run must not overlap. Closing the request pipe is what
 * tells the helper to end.
 */
#include "bench/child_peak.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace {

// A pipe may accept only part of the data per call, so the loop goes on from where the last write
// stopped.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// False at the end of the stream or on an error.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A request is the folder, the arguments and the environment's additions, each string as its
// length and its bytes, after the count of arguments and of additions.
bool WriteStrings(int fd, const std::string& folder, const std::vector<std::string>& args,
                  const std::vector<std::string>& env) {
    // Serve reads in this same order, so both must change together. Four arguments and three
    // additions send the counts {4, 3} and then 8 strings, the folder first.
    const std::uint32_t counts[2] = {static_cast<std::uint32_t>(args.size()),
                                     static_cast<std::uint32_t>(env.size())};
    if (!WriteAll(fd, counts, sizeof counts))
        return false;
    auto one = [&](const std::string& s) {
        const std::uint32_t length = static_cast<std::uint32_t>(s.size());
        return WriteAll(fd, &length, sizeof length) && WriteAll(fd, s.data(), s.size());
    };
    if (!one(folder))
        return false;
    for (const std::string& s : args)
        if (!one(s))
            return false;
    for (const std::string& s : env)
        if (!one(s))
            return false;
    return true;
}

bool ReadString(int fd, std::string* s) {
    std::uint32_t length = 0;
    if (!ReadAll(fd, &length, sizeof length))
        return false;
    s->resize(length);
    return ReadAll(fd, s->data(), length);
}

// Crosses the pipe as raw bytes, which works because both ends are forks of one program and share
// its layout. It must stay free of pointers.
struct Reply {
    int exited;
    int status;
    long peak_kb;
    double seconds;
    double cpu_seconds;
};

// In the child: the folder, the quiet standard output, the environment, then the program.
[[noreturn]] void Exec(const std::string& folder, std::vector<std::string>& args,
                       std::vector<std::string>& env) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (::chdir(folder.c_str()) != 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0)
        _exit(127);
    // putenv keeps the pointer instead of copying the text, so the strings in `env` must live
    // until execv.
    for (std::string& e : env)
        ::putenv(e.data());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and stdio buffers inherited from
    // the caller, which would otherwise run or be written a second time.
    _exit(127);
}

// The starter: one run per request until the caller closes its end.
[[noreturn]] void Serve(int in, int out) {
    for (;;) {
        std::uint32_t counts[2];
        // The end of the stream between requests is the normal way to finish; one inside a
        // request, or a request without arguments, ends the starter with 1 below, and later runs
        // then fail.
        if (!ReadAll(in, counts, sizeof counts))
            _exit(0);
        std::string folder;
        std::vector<std::string> args(counts[0]), env(counts[1]);
        bool read = ReadString(in, &folder);
        for (std::string& s : args)
            read = read && ReadString(in, &s);
        for (std::string& s : env)
            read = read && ReadString(in, &s);
        if (!read || args.empty())
            _exit(1);

        // The clock starts before the fork, so the time includes starting the program.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0)
            Exec(folder, args, env);
        // These values stand if fork or wait4 fails. A reply still goes out, as the caller is
        // blocked reading it.
        Reply reply{0, -1, 0, 0, 0};
        struct rusage usage {};
        int status = 0;
        pid_t waited = -1;
        if (child > 0) {
            do
                waited = ::wait4(child, &status, 0, &usage);
            while (waited < 0 && errno == EINTR);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (waited == child) {
            reply.exited = WIFEXITED(status);
            reply.status = reply.exited ? WEXITSTATUS(status) : -1;
            reply.peak_kb = usage.ru_maxrss;
            reply.seconds = took.count();
            // User time of 1 s and 250000 us with system time of 0 s and 500000 us gives 1 + 0.75
            // = 1.75 s.
            reply.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
        if (!WriteAll(out, &reply, sizeof reply))
            _exit(1);
    }
}

}  // namespace

ChildStarter::ChildStarter() {
    // A starter that has died fails the run instead of ending the caller.
    std::signal(SIGPIPE, SIG_IGN);
    int to[2], from[2];
    if (::pipe2(to, O_CLOEXEC) != 0 || ::pipe2(from, O_CLOEXEC) != 0)
        std::abort();
    pid_ = ::fork();
    if (pid_ < 0)
        std::abort();
    // Each side closes the ends it does not use: a starter still holding to[1] would never see its
    // input end, and a caller holding from[1] would wait forever on a dead starter. O_CLOEXEC
    // keeps the ends out of the programs as well.
    if (pid_ == 0) {
        ::close(to[1]);
        ::close(from[0]);
        Serve(to[0], from[1]);
    }
    ::close(to[0]);
    ::close(from[1]);
    to_starter_ = to[1];
    from_starter_ = from[0];
}

ChildStarter::~ChildStarter() {
    ::close(to_starter_);
    ::close(from_starter_);
    // Waiting only after the close matters, since the starter exits when its input ends; the wait
    // also reaps it.
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

ChildRun ChildStarter::Run(const std::string& folder, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    ChildRun run;
    Reply reply{};
    if (!WriteStrings(to_starter_, folder, args, env) ||
        !ReadAll(from_starter_, &reply, sizeof reply)) {
        // With `exited` left false this looks the same as a program killed by a signal, except
        // that the measurements stay 0.
        run.status = -1;
        return run;
    }
    run.exited = reply.exited != 0;
    run.status = reply.status;
    run.peak_kb = reply.peak_kb;
    run.seconds = reply.seconds;
    run.cpu_seconds = reply.cpu_seconds;
    return run;
}
