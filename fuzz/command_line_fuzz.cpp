// Any bytes as a program's arguments (split at zero bytes), read as the entry point reads them:
// the snapshot switches first, then the framework's command line. Checks what every reading must
// give, whatever the words.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/app/headless.h"

namespace {

// Turns the input into arguments, runs both parsing stages on them and compares the results with
// expectations worked out separately by the helpers here. A broken expectation prints its text and
// aborts, which the fuzzer reports as a crash. A refusal by ExtractSnapshotOptions ends the run
// after its own checks; otherwise the arguments it leaves go on to ParseCommandLine.
void Check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "command line: %s\n", what);
    std::abort();
}

// A lone dash or slash is a plain word. After a slash the rest must be a known switch word, so
// that a path can still name a file.
bool IsSwitch(const std::string& arg) {
    return arg.size() > 1 && (arg[0] == '-' || (arg[0] == '/' && IsSwitchWord(arg.substr(1))));
}

// Matches greedily in one pass: {a, c} is found in {a, b, c}, {c, a} is not. An empty part always
// matches.
bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    std::size_t at = 0;
    for (const std::string& w : whole) {
        if (at < part.size() && part[at] == w)
            ++at;
    }
    return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    const char* text = reinterpret_cast<const char*>(data);
    // Zero bytes side by side give an empty argument, but a final one adds nothing: "a", zero,
    // zero, "b" becomes three arguments, "a", zero only one.
    for (std::size_t start = 0; start < size;) {
        std::size_t end = start;
        while (end < size && data[end] != 0)
            ++end;
        args.emplace_back(text + start, end - start);
        start = end + 1;
    }

    // ExtractSnapshotOptions edits args in place, so the checks need this copy.
    const std::vector<std::string> given = args;
    SnapshotOptions snapshot;
    std::string error;
    if (!ExtractSnapshotOptions(args, &snapshot, &error)) {
        Check(!error.empty(), "a refusal says why");
        Check(args == given, "a refusal leaves the arguments alone");
        return 0;
    }
    Check(error.empty(), "no message without a refusal");
    Check(snapshot.width >= 1 && snapshot.width <= 16384 && snapshot.height >= 1 &&
              snapshot.height <= 16384,
          "the size lies within 1 to 16384");
    Check(snapshot.move_x >= -1000000 && snapshot.move_x <= 1000000 &&
              snapshot.move_y >= -1000000 && snapshot.move_y <= 1000000,
          "the move lies within a million each way");
    // Reads as "if not enabled, then": the arguments are untouched and the size keeps its default
    // of 800 by 600.
    Check(snapshot.enabled ||
              (args == given && !snapshot.move && snapshot.width == 800 && snapshot.height == 600),
          "without -snapshot nothing is taken");
    // The subsequence test runs first and ensures that args is no longer than given, so the
    // unsigned difference cannot wrap.
    Check(IsSubsequence(args, given) && (given.size() - args.size()) % 2 == 0,
          "the switches go with their values, the rest stays in order");

    // One application object serves all inputs of the process; SetArguments gives it the words of
    // this run.
    static CWinApp app("fuzz");
    app.SetArguments(args);
    CCommandLineInfo info;
    app.ParseCommandLine(info);

    // The file is the first word that is no switch, whatever it looks like.
    std::string first_word;
    bool any_switch = false;
    for (const std::string& a : args) {
        any_switch = any_switch || IsSwitch(a);
        // An empty first_word means none found yet, so empty arguments are passed over: ""
        // followed by "a" gives "a".
        if (first_word.empty() && !IsSwitch(a))
            first_word = a;
    }
    Check(info.m_strFileName == first_word, "the file name is the first plain word");
    Check(info.m_nShellCommand >= CCommandLineInfo::FileNew &&
              info.m_nShellCommand <= CCommandLineInfo::FileNothing,
          "a known command");
    Check(info.m_nShellCommand != CCommandLineInfo::FileNew || info.m_strFileName.empty(),
          "a file name means the file is opened");
    // Only without switches does the command follow from the words alone; with one, the checks
    // above and below still apply.
    Check(any_switch || info.m_nShellCommand == (first_word.empty() ? CCommandLineInfo::FileNew
                                                                    : CCommandLineInfo::FileOpen),
          "plain words only open a file");
    Check(info.m_strPortName.empty() || !info.m_strDriverName.empty(), "port after driver");
    Check(info.m_strDriverName.empty() || !info.m_strPrinterName.empty(), "driver after printer");
    Check(!info.m_bRunEmbedded || !info.m_bShowSplash, "no splash when embedded");
    Check(!info.m_bRunAutomated || !info.m_bShowSplash, "no splash when automated");
    return 0;
}
