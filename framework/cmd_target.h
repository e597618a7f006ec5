// The base of every object that can receive commands.
#pragma once

#include "framework/runtime_class.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
};
