#include "shell/pass_end.h"

#include "framework/pass/pass_failure.h"
#include "framework/window/dc.h"
#include "shell/picture_hint.h"

void ReportPassEnd(const char* path, const PassEnd& end, CDC* dc) {
    if (end.WithResult()) {
        ShowPictureHint(path, nullptr);
        return;
    }
    ShowPictureHint(path, end.reason.c_str());
    AfxNotePassEnded(PictureHintText(path, end.reason));
    dc->EndWithoutResult();
}
