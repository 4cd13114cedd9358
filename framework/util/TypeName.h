#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace KorvFramework::Utility {

// Readable type names for debug output: the demangled name without its namespaces
// ("KestroCat::Model::Equipment" -> "Equipment", "std::vector<int, ...>" -> "vector<int, ...>").
class TypeName {
public:
    TypeName() = delete;

    static std::string Demangle(const std::type_info& type);
    static std::string Simple(const std::type_info& type);

    template <class T>
    static std::string Of() {
        return Simple(typeid(T));
    }
};

} // namespace KorvFramework::Utility
