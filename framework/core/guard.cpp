#include "framework/core/guard.h"

#include <utility>

namespace {
StoppedCallObserver& Observer() {
    static StoppedCallObserver observer;
    return observer;
}
}  // namespace

void fw::EndStoppedCall(CException* e) {
    if (const StoppedCallObserver observer = Observer())
        observer(*e);
    e->Delete();
}

StoppedCallObserver fw::SetStoppedCallObserver(StoppedCallObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}
