// The program's application class; its one global instance starts the program.
#pragma once

#include "framework/app/app.h"
#include "shell/program.h"

class CProgramApp : public CWinApp {
public:
    CProgramApp();
    bool InitInstance() override;

    void OnAppAbout();
    // Opens the picture after or before the opened one in its folder (see NeighbourPicture).
    void OnFileNextPicture() { OpenNeighbour(1); }
    void OnFilePrevPicture() { OpenNeighbour(-1); }
    void OnUpdateNeighbourPicture(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    void OpenNeighbour(int step);
};

extern CProgramApp theApp;
