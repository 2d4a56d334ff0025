#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace korvel {

class CObject;

// The run-time record of a serialisable class: the name under which its objects are written,
// its schema number, its base class and the creator of an empty object for reading.
//
// Every class keeps one record for the life of the program, as a function-local static of its
// static Class() function; archives and registries refer to records by address, so a record is
// neither copied nor moved. A record without a creator describes an abstract class: its tag can
// be written and read with SerializeClass, but no object of it can be read.
class CRuntimeClass {
public:
    using Creator = std::unique_ptr<CObject> (*)();

    CRuntimeClass(std::string name, std::uint16_t schema, const CRuntimeClass* base,
                  Creator creator = nullptr);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    // The creator of a class T with a default constructor: CRuntimeClass::Creates<T>.
    template <class T> static std::unique_ptr<CObject> Creates() { return std::make_unique<T>(); }

    const std::string& GetName() const { return m_name; }
    std::uint16_t GetSchema() const { return m_schema; }
    const CRuntimeClass* GetBase() const { return m_base; }
    bool IsCreatable() const { return m_creator != nullptr; }

    // A new empty object of the class, or null for an abstract class.
    std::unique_ptr<CObject> CreateObject() const;

    // Whether this class is base or derives from it.
    bool IsDerivedFrom(const CRuntimeClass& base) const;

private:
    std::string m_name;
    std::uint16_t m_schema;
    const CRuntimeClass* m_base;
    Creator m_creator;
};

} // namespace korvel
