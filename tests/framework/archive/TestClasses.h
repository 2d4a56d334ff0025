#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/archive/CArchive.h"
#include "framework/archive/CClassRegistry.h"
#include "framework/archive/CObject.h"

// Small serialisable classes of the tests, shaped like the records of our scene files: a
// document class whose tag comes first and takes no object index, items whose derived class is
// written with WriteObject and whose abstract base writes its own tag and schema-dependent
// fields, and child objects (with their own base tag) owned by an item.
namespace korvel::test {

// Abstract base of the children of items (like a texture's base).
class CTestLeaf : public CObject {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestLeaf", 1, &CObject::Class());
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << level;
        } else {
            ar >> level;
        }
    }
    std::uint8_t level = 7;
};

// A child type: the tag of its base, the base fields, then its own.
class CTestDot : public CTestLeaf {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestDot", 1, &CTestLeaf::Class(),
                                          &CRuntimeClass::Creates<CTestDot>);
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }
    void Serialize(CArchive& ar) override {
        ar.SerializeClass(CTestLeaf::Class());
        CTestLeaf::Serialize(ar);
        if (ar.IsStoring()) {
            ar << size;
        } else {
            ar >> size;
        }
    }
    float size = 0.5f;
};

// Abstract base of the items, schema 3 (like a scene object's base): schema 1 holds value and
// name, schema 2 adds weight, schema 3 the optional child.
class CTestItem : public CObject {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestItem", 3, &CObject::Class());
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }

    void Serialize(CArchive& ar) override {
        ownSchema = ar.GetObjectSchema();
        baseSchema = ar.SerializeClass(CTestItem::Class());
        if (ar.IsStoring()) {
            ar << value << name << weight;
            ar << static_cast<std::uint8_t>(child ? 1 : 0);
            if (child) {
                ar.WriteObject(*child);
            }
            return;
        }
        ar >> value >> name;
        if (baseSchema >= 2) {
            ar >> weight;
        }
        if (baseSchema >= 3 && ar.ReadU8() != 0) {
            child = ar.ReadObject<CTestLeaf>();
        }
    }

    std::int32_t value = 0;
    std::string name;
    double weight = 1.5;
    std::unique_ptr<CTestLeaf> child;
    // The schemas seen by the last Serialize: of the item's own class, and of CTestItem.
    int ownSchema = -1;
    int baseSchema = -1;
};

class CTestBox : public CTestItem {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestBox", 1, &CTestItem::Class(),
                                          &CRuntimeClass::Creates<CTestBox>);
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }
};

class CTestDisc : public CTestItem {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestDisc", 2, &CTestItem::Class(),
                                          &CRuntimeClass::Creates<CTestDisc>);
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }
};

// A class whose record names a creator of another class: a fault the reader must catch.
class CTestLiar : public CTestItem {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestLiar", 1, &CTestItem::Class(),
                                          &CRuntimeClass::Creates<CTestBox>);
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }
};

// An item that nests itself: has-child byte, then a child written with WriteObject.
class CTestChain : public CObject {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestChain", 1, &CObject::Class(),
                                          &CRuntimeClass::Creates<CTestChain>);
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<std::uint8_t>(next ? 1 : 0);
            if (next) {
                ar.WriteObject(*next);
            }
        } else if (ar.ReadU8() != 0) {
            next = ar.ReadObject<CTestChain>();
        }
    }
    std::unique_ptr<CTestChain> next;
};

// The document: its class tag (schema 5), then a real, the item count and the items.
class CTestDoc : public CObject {
public:
    static const CRuntimeClass& Class() {
        static const CRuntimeClass record("CTestDoc", 5, &CObject::Class());
        return record;
    }
    const CRuntimeClass& GetRuntimeClass() const override { return Class(); }

    void Serialize(CArchive& ar) override {
        schema = ar.SerializeClass(Class());
        if (ar.IsStoring()) {
            ar << scale;
            ar.WriteCount(items.size());
            for (const auto& item : items) {
                ar.WriteObject(*item);
            }
            return;
        }
        ar >> scale;
        // A class tag and at least one field: 2 + 4 bytes for the smallest item.
        const std::int32_t n = ar.ReadCount(6);
        for (std::int32_t i = 0; i < n && ar.IsOk(); ++i) {
            if (auto item = ar.ReadObject<CTestItem>()) {
                items.push_back(std::move(item));
            }
        }
    }

    double scale = 1.0;
    std::vector<std::unique_ptr<CTestItem>> items;
    int schema = -1;
};

inline CClassRegistry MakeTestRegistry() {
    CClassRegistry registry;
    for (const CRuntimeClass* cls :
         {&CTestDoc::Class(), &CTestItem::Class(), &CTestBox::Class(), &CTestDisc::Class(),
          &CTestLiar::Class(), &CTestLeaf::Class(), &CTestDot::Class(), &CTestChain::Class()}) {
        registry.Register(*cls);
    }
    return registry;
}

// Reads a document from bytes; null when the archive reports an error, whose status is given.
inline std::unique_ptr<CTestDoc> ReadDoc(const std::vector<std::uint8_t>& bytes,
                                         const CClassRegistry& registry, Status* status = nullptr,
                                         bool* newerSchema = nullptr) {
    CArchive ar(bytes, registry);
    auto doc = std::make_unique<CTestDoc>();
    doc->Serialize(ar);
    if (status != nullptr) {
        *status = ar.GetStatus();
    }
    if (newerSchema != nullptr) {
        *newerSchema = ar.HasNewerSchema();
    }
    return ar.IsOk() ? std::move(doc) : nullptr;
}

inline std::vector<std::uint8_t> WriteDoc(CTestDoc& doc) {
    CArchive ar;
    doc.Serialize(ar);
    return ar.TakeData();
}

} // namespace korvel::test
