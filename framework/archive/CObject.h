#pragma once

#include "framework/archive/CRuntimeClass.h"

namespace korvel {

class CArchive;

// Base of every object that an archive writes and reads.
//
// A serialisable class derives from CObject (directly or through its bases) and gives
//   static const CRuntimeClass& Class();                      // its record, a local static
//   const CRuntimeClass& GetRuntimeClass() const override;  // returns Class()
//   void Serialize(CArchive& ar) override;                  // its fields, both directions
// and is registered by its owner in the CClassRegistry used for reading.
class CObject {
public:
    virtual ~CObject() = default;

    // The root record "CObject": schema 0, no base, abstract.
    static const CRuntimeClass& Class();

    virtual const CRuntimeClass& GetRuntimeClass() const;

    // Writes the object's fields when the archive is storing, reads them when it is loading.
    // The base writes and reads nothing.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass& cls) const { return GetRuntimeClass().IsDerivedFrom(cls); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

} // namespace korvel
