// What a paint pass tells the user: the message boxes it shows on its way and, at its top, why it
// ended when it ends without its result (PassEnd). Every mouse move reruns the pass, and with it
// its boxes: a box that the last pass over the same files asked for, shown or held back, is held
// back, so that a failure is shown once while it repeats on the same files. The trace is not
// affected.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "framework/pass/pass_end.h"

class CDC;

class PassReport {
public:
    // Shows every box the pass asks for.
    PassReport() = default;
    // `files` names the files of the pass as they are (paths and stamps): opening another file, or
    // a change of one, shows the boxes again.
    explicit PassReport(std::string files);
    // What this pass asked for is what the next pass over the same files holds back.
    ~PassReport();
    PassReport(const PassReport&) = delete;
    PassReport& operator=(const PassReport&) = delete;

    // Runs before every box the pass asks for, shown or held back: the view paints what it still
    // owes, so that a box shows over the view as it would have.
    void BeforeEachBox(std::function<void()> before) { before_box_ = std::move(before); }

    // Shows the box `text`, unless the last pass over the same files asked for it.
    void Box(const std::string& text);
    // True once the pass has asked for a box, shown or held back.
    bool BoxAsked() const { return box_asked_; }

    // Tells why the pass ended, as end.telling orders it: the status bar's idle text, the box, and
    // in the headless run one line naming the cause, which makes the run exit 4. A paint that
    // stops ends without its result through dc: a window is not painted again until it is
    // invalidated anew, a page is not sent.
    void End(const PassEnd& end, CDC* dc);

private:
    // The end's box, when it has one.
    void EndBox(const PassEnd& end);

    std::optional<std::string> files_;  // none: no box is held back
    std::set<std::string> held_back_;   // what the last pass asked for, when its files were ours
    std::set<std::string> asked_;       // what this pass asks for
    std::function<void()> before_box_;
    bool box_asked_ = false;
};
