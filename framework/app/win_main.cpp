#include "framework/app/win_main.h"

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/app/command_help.h"
#include "framework/app/headless.h"
#include "framework/app/start_folder.h"
#include "framework/core/guard.h"
#include "framework/core/language.h"
#include "framework/core/resources.h"
#include "framework/docview/frame.h"
#include "framework/files/document_path.h"
#include "framework/window/message_box_qt.h"

namespace {

// Under AddressSanitizer a run takes its objects down one by one, so that the leak check at exit
// covers them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kTearDownAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kTearDownAtExit = true;
#else
constexpr bool kTearDownAtExit = false;
#endif
#else
constexpr bool kTearDownAtExit = false;
#endif

}  // namespace

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "no application object\n");
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help and version need nothing more: no display, no settings, no files.
    if (fw::PrintHelpOrVersion(args))
        return 0;
    SnapshotOptions snapshot;
    std::string error;
    if (!ExtractSnapshotOptions(args, &snapshot, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!snapshot.enabled && !fw::DisplayAvailable()) {
        std::fprintf(stderr, "%s\n", fw::NoDisplayText(fw::UserLocaleIsChinese()).c_str());
        return 1;
    }
    if (ExtractDesktopSwitch(args)) {
        if (snapshot.enabled)
            snapshot.output = FullPath(snapshot.output);
        EnterStartFolder(args);
    }
    if (snapshot.enabled) {
        fw::SetHeadless(true);
        // No display is needed: Qt draws into memory.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    // A write beyond the file-size limit fails with EFBIG, which the program reports, instead of
    // ending the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);

    // The trace is read live, line by line, also through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    int qt_argc = 1;
    QApplication qapp(qt_argc, argv);
    // A headless run speaks the source language: its lines on standard error are diagnostics.
    LoadInterfaceLanguage(qapp,
                          snapshot.enabled ? InterfaceLanguage::chinese : UserInterfaceLanguage());
    if (!snapshot.enabled)
        InstallInteractiveMessageBox();

    // The desktop matches the windows to the program's desktop entry and icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromLocal8Bit(app->AppName().c_str()));
    if (const ResourceSet* resources = fw::GetResources()) {
        const WORD* v = resources->version.file_version;
        QCoreApplication::setApplicationVersion(
            QString("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
    }

    app->SetArguments(args);
    bool started = false;
    if (!fw::CallGuarded([&] { started = app->InitInstance(); }))
        app->m_nInitExitCode = 1;
    if (!started) {
        // Start-up failed, or the command line's work (printing, unregistering) is done.
        const int code = app->m_nInitExitCode;
        app->ExitInstance();
        return code;
    }
    int code = 0;
    if (snapshot.enabled) {
        CFrameWnd* frame = app->m_pMainWnd;
        code = RunSnapshot(frame ? frame->GetActiveView() : nullptr, snapshot);
    } else {
        code = qapp.exec();
    }
    const int exit_code = app->ExitInstance();
    const int result = code != 0 ? code : exit_code;
    if (!kTearDownAtExit) {
        // The last window is closed, the settings are written and every file of the run is
        // written and closed (a snapshot run: the snapshot too). The process ends at once, its
        // output flushed: the system ends the idle worker threads and drops the file watches,
        // instead of Qt taking down its windows, fonts, plugins and bus connections one by one
        // (over a second on some desktops).
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
