#include "shell/pass_report.h"

#include <utility>

#include "framework/core/message_box.h"
#include "framework/docview/status_bar.h"
#include "framework/pass/pass_failure.h"
#include "framework/window/dc.h"
#include "framework/window/headless_flag.h"

namespace {

// The files and the boxes of the last pass that ended.
struct LastBoxes {
    std::string files;
    std::set<std::string> asked;
};

LastBoxes& Last() {
    static LastBoxes last;
    return last;
}

}  // namespace

PassReport::PassReport(std::string files) : files_(std::move(files)) {
    if (Last().files == files_)
        held_back_ = Last().asked;
}

PassReport::~PassReport() {
    if (files_)
        Last() = {std::move(*files_), std::move(asked_)};
}

void PassReport::Box(const std::string& text) {
    box_asked_ = true;
    if (before_box_)
        before_box_();
    asked_.insert(text);
    if (held_back_.count(text) == 0)
        AfxMessageBox(text.c_str());
}

void PassReport::EndBox(const PassEnd& end) {
    if (!end.box.empty())
        Box(end.box);
}

void PassReport::End(const PassEnd& end, CDC* dc) {
    const char* status = end.status.c_str();
    switch (end.telling) {
        case PassEnd::Telling::kQuiet:
            return;
        case PassEnd::Telling::kBoxFirst:
            EndBox(end);
            fw::SetIdleMessage(status);
            fw::NotePassEnded(end.status);
            return;
        case PassEnd::Telling::kStatusFirst:
            fw::SetIdleMessage(status);
            EndBox(end);
            fw::SetIdleMessage(status);
            fw::NotePassEnded(end.status);
            return;
        case PassEnd::Telling::kStatusOrBox:
            fw::SetIdleMessage(status);
            if (!fw::NotePassEnded(end.status))
                EndBox(end);
            return;
        case PassEnd::Telling::kPaintStops:
            fw::SetIdleMessage(status);
            if (!fw::IsHeadless())
                EndBox(end);
            fw::NotePassEnded(end.status);
            dc->EndWithoutResult();
            return;
    }
}
