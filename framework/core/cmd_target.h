// Command targets and their message maps.
//
// Each class that handles commands lists them in a static message map that also names its base
// class's map, so a lookup walks from the most derived class to CCmdTarget. An entry either
// handles a command (range) or decides the state of its menu items and buttons (an update
// handler). Routing from one target to the next (view, document, frame, application) is done by
// overriding OnCmdMsg.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/afx_types.h"
#include "framework/core/runtime_class.h"

class CCmdTarget;

// The state an update handler gives to the elements of one command: menu item, toolbar button,
// accelerator or status-bar pane.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(bool on = true) {
        enabled_ = on;
        enable_changed_ = true;
    }
    void SetCheck(int check = 1) {
        checked_ = check != 0;
        check_changed_ = true;
    }
    bool IsEnabled() const { return enabled_; }
    bool EnableChanged() const { return enable_changed_; }
    bool IsChecked() const { return checked_; }
    bool CheckChanged() const { return check_changed_; }

    const UINT m_nID;

private:
    bool enabled_ = false;
    bool enable_changed_ = false;
    bool checked_ = false;
    bool check_changed_ = false;
};

struct MessageMapEntry {
    UINT first;
    UINT last;
    std::function<void(CCmdTarget*, UINT id)> command;  // set for a command handler
    std::function<void(CCmdTarget*, CCmdUI*)> update;   // set for an update handler
};

struct MessageMap {
    const MessageMap* base;
    std::vector<MessageMapEntry> entries;
};

// What OnCmdMsg is asked to do.
enum class CmdCode {
    command,  // run the command's handler
    update,   // run the command's update handler
    probe,    // only say whether a command handler exists
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Looks for a handler of id along this target's route; true when one was found (and run,
    // for command and update).
    virtual bool OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui);

protected:
    static const MessageMap messageMap;
    virtual const MessageMap* GetMessageMap() const { return &messageMap; }
};

namespace fw {

// The command being carried out, 0 outside a command handler.
UINT GetCurrentCommand();

}  // namespace fw

template <class T>
MessageMapEntry MakeCommandEntry(UINT first, UINT last, void (T::*fn)()) {
    return {first, last, [fn](CCmdTarget* t, UINT) { (static_cast<T*>(t)->*fn)(); }, nullptr};
}
template <class T>
MessageMapEntry MakeCommandEntry(UINT first, UINT last, void (T::*fn)(UINT)) {
    return {first, last, [fn](CCmdTarget* t, UINT id) { (static_cast<T*>(t)->*fn)(id); }, nullptr};
}
template <class T>
MessageMapEntry MakeUpdateEntry(UINT first, UINT last, void (T::*fn)(CCmdUI*)) {
    return {first, last, nullptr,
            [fn](CCmdTarget* t, CCmdUI* ui) { (static_cast<T*>(t)->*fn)(ui); }};
}

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const MessageMap messageMap;                \
    const MessageMap* GetMessageMap() const override { \
        return &messageMap;                            \
    }                                                  \
                                                       \
public:

#define BEGIN_MESSAGE_MAP(the_class, base_class) \
    const MessageMap the_class::messageMap = {&base_class::messageMap, {
#define END_MESSAGE_MAP() \
    }                     \
    }                     \
    ;

#define ON_COMMAND(id, fn) MakeCommandEntry(id, id, fn),
#define ON_COMMAND_RANGE(first, last, fn) MakeCommandEntry(first, last, fn),
#define ON_UPDATE_COMMAND_UI(id, fn) MakeUpdateEntry(id, id, fn),
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) MakeUpdateEntry(first, last, fn),
