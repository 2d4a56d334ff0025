#pragma once

#include <memory>
#include <string>

namespace korvel {

class CGOb;
class CRuntimeClass;

// How the object-type registry and the scene file make objects of one type.
struct ObjectTypeCreator {
    // A complete object with the type's default parameters (topology, zones, default
    // scheme, geometry at the world origin).
    std::unique_ptr<CGOb> (*create)() = nullptr;
    // An empty shell (default constructor) that the scene file reader completes.
    std::unique_ptr<CGOb> (*createShell)() = nullptr;
    // The type's static parameter texts (k = count gives the Name texts).
    std::string (*paramName)(int k) = nullptr;
    std::string (*paramDescription)(int k) = nullptr;
    // The type's run-time class record (for the scene file's class registry).
    const CRuntimeClass& (*runtimeClass)() = nullptr;
};

// The creator of a type class T with the static functions Create, ParamName,
// ParamDescription and Class and a default constructor.
template <class T> ObjectTypeCreator MakeObjectTypeCreator() {
    return ObjectTypeCreator{
        []() -> std::unique_ptr<CGOb> { return T::Create(); },
        []() -> std::unique_ptr<CGOb> { return std::make_unique<T>(); },
        [](int k) -> std::string { return T::ParamName(k); },
        [](int k) -> std::string { return T::ParamDescription(k); },
        &T::Class,
    };
}

// One function per object type, defined in the type's own source file as
//   ObjectTypeCreator Creator_CGOb_3D_Box() { return MakeObjectTypeCreator<CGOb_3D_Box>(); }
// and named in its row of the registry (scene/ObjectTypeRegistry.cpp).
ObjectTypeCreator Creator_CGOb_2D_3();
ObjectTypeCreator Creator_CGOb_2D_4();
ObjectTypeCreator Creator_CGOb_2D_5();
ObjectTypeCreator Creator_CGOb_2D_C();
ObjectTypeCreator Creator_CGOb_2D_E();
ObjectTypeCreator Creator_CGOb_2D_GrR();
ObjectTypeCreator Creator_CGOb_2D_Sec();
ObjectTypeCreator Creator_CGOb_2D_Seg();
ObjectTypeCreator Creator_CGOb_2D_Rect();
ObjectTypeCreator Creator_CGOb_3D_Box();
ObjectTypeCreator Creator_CGOb_3D_Cone();
ObjectTypeCreator Creator_CGOb_3D_Cyl();
ObjectTypeCreator Creator_CGOb_3D_Cyl_nH();
ObjectTypeCreator Creator_CGOb_3D_CylE();
ObjectTypeCreator Creator_CGOb_3D_CylSg();
ObjectTypeCreator Creator_CGOb_3D_Ell();
ObjectTypeCreator Creator_CGOb_3D_EllSg();
ObjectTypeCreator Creator_CGOb_3D_Sph();
ObjectTypeCreator Creator_CGOb_3D_SphSg();
ObjectTypeCreator Creator_CGOb_Bld_41();
ObjectTypeCreator Creator_CGOb_Bld_42();
ObjectTypeCreator Creator_CGOb_Bld_43();
ObjectTypeCreator Creator_CGOb_Bld_44();
ObjectTypeCreator Creator_CGOb_BlF_Orl();
ObjectTypeCreator Creator_CGOb_RArr();
ObjectTypeCreator Creator_CGOb_RArrI();
ObjectTypeCreator Creator_CGOb_RArrT();

} // namespace korvel
