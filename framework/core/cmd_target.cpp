#include "framework/core/cmd_target.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap CCmdTarget::messageMap = {nullptr, {}};

namespace {
UINT g_current_command = 0;
}

UINT fw::GetCurrentCommand() {
    return g_current_command;
}

bool CCmdTarget::OnCmdMsg(UINT id, CmdCode code, CCmdUI* ui) {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MessageMapEntry& e : map->entries) {
            if (id < e.first || id > e.last)
                continue;
            // An entry that lacks the wanted kind of handler is passed over, so a command and its
            // update handler can be separate entries.
            if (code == CmdCode::update && e.update) {
                e.update(this, ui);
                return true;
            }
            if (code == CmdCode::probe && e.command)
                return true;
            if (code == CmdCode::command && e.command) {
                // Kept for nesting: when a handler's inner command returns, the outer id is
                // current again.
                const UINT outer = g_current_command;
                g_current_command = id;
                e.command(this, id);
                g_current_command = outer;
                return true;
            }
        }
    }
    return false;
}
