/*
 * Supplies the root of the record chain: Class builds one record on first use, and the defaults
 * add nothing.
 */
#include "framework/archive/CObject.h"

namespace korvel {

const CRuntimeClass& CObject::Class() {
    static const CRuntimeClass record("CObject", 0, nullptr);
    return record;
}

const CRuntimeClass& CObject::GetRuntimeClass() const {
    return Class();
}

void CObject::Serialize(CArchive&) {}

} // namespace korvel
