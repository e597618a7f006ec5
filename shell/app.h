// The program's application class; its one global instance starts the program.
#pragma once

#include "framework/app/app.h"
#include "shell/program.h"

class CProgramApp : public CWinApp {
public:
    CProgramApp();
    bool InitInstance() override;

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CProgramApp theApp;
