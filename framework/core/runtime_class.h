// Run-time class records: a class name, its base, and a factory for dynamically creatable
// classes. The document template creates the document, frame and view through them.
#pragma once

// Declared ahead because CObject returns pointers to records while a record's factory returns a
// CObject.
struct CRuntimeClass;

class CObject {
public:
    static const CRuntimeClass classRecord;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classRecord; }
    bool IsKindOf(const CRuntimeClass* cls) const;
};

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // null when the class cannot be created dynamically

    // Each call makes a new object, which the caller owns.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::classRecord)

// Leaves the class in its public section, so a class that uses it needs its own access specifier
// for what follows. The override makes IsKindOf start from the most derived record.
#define DECLARE_DYNAMIC(class_name)                         \
public:                                                     \
    static const CRuntimeClass classRecord;                 \
    const CRuntimeClass* GetRuntimeClass() const override { \
        return &classRecord;                                \
    }

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The base needs a record of its own; otherwise the name finds an inherited one and the chain
// skips that base. The null factory makes CRuntimeClass::CreateObject return null.
#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    const CRuntimeClass class_name::classRecord = {#class_name, RUNTIME_CLASS(base_name), nullptr};

// Needs a class that is not abstract and has a default constructor.
#define IMPLEMENT_DYNCREATE(class_name, base_name)                                        \
    CObject* class_name::CreateObject() {                                                 \
        return new class_name;                                                            \
    }                                                                                     \
    const CRuntimeClass class_name::classRecord = {#class_name, RUNTIME_CLASS(base_name), \
                                                   &class_name::CreateObject};
