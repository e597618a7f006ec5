/*
 * Answers class membership by following base pointers from record to record; records are compared
 * by address, and a class counts as derived from itself.
 */
#include "framework/core/runtime_class.h"

const CRuntimeClass CObject::classRecord = {"CObject", nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
