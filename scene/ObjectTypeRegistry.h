#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ObjectTypeCreators.h"

namespace korvel {

class CGOb;
class CClassRegistry;
class CRuntimeClass;

// The 27 scene object types by type index: names, class names, descriptions,
// parameter counts and names, and a creator for every type that is built. Built
// once (by the main frame) and read-only afterwards. It also maps a class name to
// its type for the scene file.
class ObjectTypeRegistry {
public:
    static constexpr int kTypeCount = 27;

    ObjectTypeRegistry();

    int GetObjectTypeCount() const { return static_cast<int>(m_rows.size()); }
    // A complete new object of type t; null for t out of range or a type not built.
    std::unique_ptr<CGOb> CreateObjectOfType(int t) const;
    std::string GetObjectTypeName(int t) const;
    std::string GetObjectTypeDescription(int t) const;
    // 0 for t out of range.
    int GetObjectTypeParamCount(int t) const;
    // Parameter k's short name; k = count gives "Name", other k the out-of-range text.
    std::string GetObjectTypeParamName(int t, int k) const;
    std::string GetObjectTypeParamDescription(int t, int k) const;
    // The run-time class name of type t (empty out of range).
    std::string GetObjectTypeClassName(int t) const;
    bool HasCreator(int t) const;

    // Type index of a run-time class name, -1 when unknown.
    int FindClass(std::string_view className) const;
    // For the scene file: an empty shell of the named class (null when the class is
    // unknown or not built).
    std::unique_ptr<CGOb> CreateShellOfClass(std::string_view className) const;
    // The run-time class of type t, null out of range or not built.
    const CRuntimeClass* GetRuntimeClass(int t) const;
    // Adds CGOb and the class of every built type to a reader's class registry;
    // false when one of them could not be added.
    bool RegisterClasses(CClassRegistry& classes) const;

private:
    struct Row {
        std::string_view typeName;
        std::string_view className;
        std::string_view description;
        std::span<const std::string_view> paramNames;
        ObjectTypeCreator creator;
    };

    const Row* RowAt(int t) const;

    std::vector<Row> m_rows;
    std::map<std::string, int, std::less<>> m_byClass;
};

} // namespace korvel
