/*
 * Holds a class's record and answers kinship questions by following base pointers from record to
 * record.
 */
#include "framework/archive/CRuntimeClass.h"

#include <utility>

#include "framework/archive/CObject.h"

namespace korvel {

CRuntimeClass::CRuntimeClass(std::string name, std::uint16_t schema, const CRuntimeClass* base,
                             Creator creator)
    : m_name(std::move(name)), m_schema(schema), m_base(base), m_creator(creator) {}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    return m_creator != nullptr ? m_creator() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass& base) const {
    // Compares addresses, not names, so an equally named record does not match; a class matches
    // itself on the first step.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_base) {
        if (c == &base) {
            return true;
        }
    }
    return false;
}

} // namespace korvel
