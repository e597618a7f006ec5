// Peak memory of a program run in a child process, from wait4's rusage.
//
// A process forked from a large one starts with the parent's resident pages counted as its own,
// and Linux keeps that count in the child's peak (ru_maxrss) across exec, posix_spawn included.
// So the runs are started by a small starter process, forked before the caller grows, which
// forks and execs each program, waits for it and sends back what wait4 reported.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

struct ChildRun {
    bool exited = false;  // exited normally, with `status`
    int status = 0;
    long peak_kb = 0;  // ru_maxrss
    double seconds = 0;
    double cpu_seconds =
        0;  // user and system time, which other processes on the machine do not stretch
};

class ChildStarter {
public:
    // Forks the starter; make it before the process grows (before Qt, before any picture).
    ChildStarter();
    // Ends the starter.
    ~ChildStarter();
    ChildStarter(const ChildStarter&) = delete;
    ChildStarter& operator=(const ChildStarter&) = delete;

    // Runs args[0] with `args` in `folder`, its standard output to /dev/null, with `env`
    // (NAME=VALUE) added to the environment. A program that cannot be started exits with 127.
    ChildRun Run(const std::string& folder, const std::vector<std::string>& args,
                 const std::vector<std::string>& env);

private:
    pid_t pid_ = -1;
    int to_starter_ = -1;
    int from_starter_ = -1;
};
