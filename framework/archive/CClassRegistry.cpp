/*
 * Maps class names to the addresses of their records, so that a name yields the record registered
 * for it.
 */
#include "framework/archive/CClassRegistry.h"

namespace korvel {

bool CClassRegistry::Register(const CRuntimeClass& cls) {
    const std::string& name = cls.GetName();
    if (name.empty() || name.size() > 0xFFFF) {
        return false;
    }
    const auto [it, added] = m_classes.emplace(name, &cls);
    // emplace leaves an existing entry alone, so re-adding the same record succeeds.
    return added || it->second == &cls;
}

const CRuntimeClass* CClassRegistry::Find(std::string_view name) const {
    const auto it = m_classes.find(name);
    return it != m_classes.end() ? it->second : nullptr;
}

} // namespace korvel
