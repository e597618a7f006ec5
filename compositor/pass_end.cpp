/*
 * Puts the cause in the idle text before passing it on, and records message box texts through a
 * chained filter.
 */
#include "compositor/pass_end.h"

#include <utility>

#include "framework/docview/status_bar.h"
#include "framework/pass/pass_failure.h"

void SayPassEnded(const std::string& cause) {
    AfxSetIdleMessage(cause.c_str());
    AfxNotePassEnded(cause);
}

void ReportPassEnded(const char* box_text, const std::string& cause) {
    AfxSetIdleMessage(cause.c_str());
    AfxReportPassFailure(box_text, cause);
}

BoxWitness::BoxWitness() {
    previous_ = SetMessageBoxFilter([this](const char* text) {
        text_ = text;
        return previous_ ? previous_(text) : true;
    });
}

BoxWitness::~BoxWitness() {
    // Puts back the filter found at construction, so nested filters must end in reverse order.
    SetMessageBoxFilter(std::move(previous_));
}
