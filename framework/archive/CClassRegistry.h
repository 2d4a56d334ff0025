#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "framework/archive/CRuntimeClass.h"

namespace korvel {

// The classes an archive may meet while reading, by the name written in the file; each record
// gives the class's schema, creator and base. Owned by whoever reads (the application builds
// one at start-up, a test builds its own); classes are added explicitly by their owners, bases
// included when their tags appear in files. The records must outlive the registry.
class CClassRegistry {
public:
    // Adds a class under its name. False, and nothing added, when the name is empty, longer than
    // a class tag holds (65535 bytes) or taken by another record; adding a record again is
    // harmless and true.
    bool Register(const CRuntimeClass& cls);

    // The class of that name, or null.
    const CRuntimeClass* Find(std::string_view name) const;

    std::size_t GetCount() const { return m_classes.size(); }

private:
    std::map<std::string, const CRuntimeClass*, std::less<>> m_classes;
};

} // namespace korvel
