// Starts the program in-process as its entry point would, with a recording message box, files in
// a temporary folder and fresh settings, and ends it after each test.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/app/app.h"
#include "framework/core/message_box.h"
#include "framework/printing/printing.h"
#include "framework/window/lock_keys.h"
#include "shell/main_frame.h"
#include "tests/shell/pdf_reading.h"

// Writes a size x size 24-bit BMP at path: a red disc on the yellow key colour.
void WriteDiscPicture(const std::string& path, int size);
// Writes a size x size disc on the key colour whose pixels are a one-pixel checkerboard of black
// and white but for one pure blue pixel: colours that lossy compression would not keep.
void WriteCheckeredDisc(const std::string& path, int size);
// Writes a width x height 24-bit BMP of coloured stripes at path.
void WriteStripes(const std::string& path, int width, int height);
// Writes a 400 x 400 background picture at path.
void WriteBackground(const std::string& path);

class ShellTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files_.isValid());
        // The compositor reads its background from the current folder and writes its result
        // there: both stay in the test's folder.
        previous_folder_ = QDir::currentPath();
        QDir::setCurrent(files_.path());
        WriteBackground(Path("vorla.bmp"));
        previous_config_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", files_.filePath("settings").toLocal8Bit());
        SetMessageBoxSink([this](const char* text) {
            messages_.emplace_back(text);
            return IDOK;
        });
    }

    void TearDown() override {
        End();
        SetMessageBoxSink({});
        fw::SetPrinterFactory({});
        fw::SetLockKeyReader({});
        QDir::setCurrent(previous_folder_);
        qputenv("XDG_CONFIG_HOME", previous_config_);
    }

    // Starts the program with args; returns what InitInstance returned.
    bool Start(std::vector<std::string> args = {}) {
        End();
        CWinApp* app = AfxGetApp();
        app->SetArguments(std::move(args));
        started_ = true;
        const bool ok = app->InitInstance();
        if (!ok) {
            exit_code_ = app->m_nInitExitCode;
            End();
        }
        return ok;
    }

    // Ends the program as the entry point does after the message loop.
    void End() {
        if (started_)
            AfxGetApp()->ExitInstance();
        started_ = false;
    }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(AfxGetApp()->m_pMainWnd); }
    QMainWindow* Window() const { return Frame() ? Frame()->GetMainWindow() : nullptr; }
    QString Caption() const { return Window() ? Window()->windowTitle() : QString(); }
    QAction* Action(UINT id) const { return Frame() ? Frame()->FindAction(id) : nullptr; }

    // Writes a file of the given bytes in the test's folder and returns its full path.
    std::string WriteFile(const std::string& name, const std::string& bytes = "x") const {
        const std::string path = Path(name);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }
    // name is a byte string: it reaches the file system as it is, valid UTF-8 or not.
    std::string Path(const std::string& name) const {
        const std::string folder = files_.path().toStdString();
        return name.empty() ? folder : folder + "/" + name;
    }
    std::string SettingsFile() const {
        return files_
            .filePath("settings/Local AppWizard-Generated Applications/" PROGRAM_NAME ".conf")
            .toStdString();
    }

    // Runs check on the modal dialog that the next step opens, then makes sure it is closed so
    // that the step returns even when check fails.
    static void WhenModal(std::function<void(QWidget*)> check) {
        auto* timer = new QTimer;
        auto waited = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, waited, check] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal && ++*waited < 500)
                return;
            timer->stop();
            timer->deleteLater();
            if (!modal) {
                ADD_FAILURE() << "no modal dialog appeared";
                return;
            }
            check(modal);
            if (QApplication::activeModalWidget() == modal)
                modal->close();
        });
        timer->start(10);
    }

    std::vector<std::string> messages_;
    int exit_code_ = -1;

private:
    QTemporaryDir files_;
    QString previous_folder_;
    QByteArray previous_config_;
    bool started_ = false;
};

// Printers that print to PDF files: the default one (name "") and those named, at dpi dots an
// inch (0: Qt's high resolution, 1200). Each job goes to its own file; the test reads them back.
class PdfPrinters {
public:
    PdfPrinters(std::string folder, std::vector<std::string> names, int dpi = 0);
    ~PdfPrinters();
    struct Job {
        std::string printer;  // the name asked for
        std::string file;
        bool main_window_visible;  // when the job was set up
    };
    const std::vector<Job>& Jobs() const { return jobs_; }

private:
    std::string folder_;
    std::vector<std::string> names_;
    int dpi_;
    std::vector<Job> jobs_;
};
