// The one way from Qt into program code. Paints, mouse moves, commands, timers, dialog buttons,
// print pages and the headless run all call the program through fw::CallGuarded: a framework
// exception (CException*) that leaves the program's code ends that call and goes no further,
// so that no exception ever unwinds through Qt or out of the event loop.
#pragma once

#include <functional>
#include <new>

#include "framework/core/exception.h"

namespace fw {

// Ends a call that an exception stopped: tells the installed observer, then deletes e.
void EndStoppedCall(CException* e);

// Runs body; false when an exception stopped it. A failed allocation of the standard library
// counts as the framework's memory exception.
template <class Body>
bool CallGuarded(Body&& body) {
    try {
        body();
        return true;
    } catch (CException* e) {
        EndStoppedCall(e);
    } catch (const std::bad_alloc&) {
        EndStoppedCall(new CMemoryException);
    }
    return false;
}

}  // namespace fw

// Told of every exception that stopped a guarded call, before it is deleted. The interactive
// programs show nothing; the headless run reports it. Returns the observer it replaces.
using StoppedCallObserver = std::function<void(const CException& e)>;

namespace fw {

StoppedCallObserver SetStoppedCallObserver(StoppedCallObserver observer);

}  // namespace fw
