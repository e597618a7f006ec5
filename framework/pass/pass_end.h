// Why a paint pass ends without its result, as a value the pass hands up to its top, where one
// report tells the user (shell/pass_report.h): the status bar's idle text, which is also the
// headless run's line, the message box's text, and the order in which the two are told.
#pragma once

#include <string>
#include <utility>

struct PassEnd {
    enum class Telling {
        // Nothing: the pass has nothing more to paint (no file opened yet).
        kQuiet,
        // The box, then the status bar and the headless line: the pass found what is wrong.
        kBoxFirst,
        // The status bar, the box, then the status bar again and the headless line: a file the
        // pass cannot use, named before the box that says so.
        kStatusFirst,
        // The status bar, then the headless line where a run reports it, else the box: memory or a
        // file that failed.
        kStatusOrBox,
        // The status bar, the box in a window, the headless line, then the paint ends without its
        // result: the opened file cannot be shown as it is, or only in part.
        kPaintStops,
    };

    Telling telling = Telling::kQuiet;
    std::string status;
    std::string box;  // empty: no box

    static PassEnd Quiet() { return {}; }
    static PassEnd BoxFirst(std::string box, std::string status) {
        return {Telling::kBoxFirst, std::move(status), std::move(box)};
    }
    static PassEnd StatusFirst(std::string status, std::string box) {
        return {Telling::kStatusFirst, std::move(status), std::move(box)};
    }
    static PassEnd StatusOrBox(std::string status, std::string box) {
        return {Telling::kStatusOrBox, std::move(status), std::move(box)};
    }
    static PassEnd PaintStops(std::string status, std::string box) {
        return {Telling::kPaintStops, std::move(status), std::move(box)};
    }
};
