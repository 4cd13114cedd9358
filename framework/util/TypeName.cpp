/*
 * Turns a type_info into a short readable name. Demangle undoes the compiler's encoding, and
 * Simple hands the result to Simplify, which splits a name at its outer angle brackets, calls
 * itself on each argument, drops the library's default ones and joins the rest again.
 */
#include "framework/util/TypeName.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <cxxabi.h>

namespace KorvFramework::Utility {

std::string TypeName::Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with std::free. If
    // demangling fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {

// Expects a name that has been through Simplify, so without "std::". The "<" in each prefix keeps
// a type called "lesson" from matching "less".
bool IsDefaultArgument(std::string_view simple) {
    for (const std::string_view prefix :
         {"allocator<", "less<", "char_traits<", "hash<", "equal_to<", "default_delete<"}) {
        if (simple.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Drops namespaces from a name and its template arguments, and the standard library's
// default arguments, so "std::map<std::string, int, std::less<...>, ...>" reads "map<string, int>".
std::string Simplify(std::string_view full) {
    while (!full.empty() && full.front() == ' ') {
        full.remove_prefix(1);
    }
    while (!full.empty() && full.back() == ' ') {
        full.remove_suffix(1);
    }
    const size_t open = full.find('<');
    std::string_view base = full.substr(0, open);
    std::string_view suffix;
    std::string args;
    if (open != std::string_view::npos) {
        int depth = 0;
        size_t close = open;
        size_t argStart = open + 1;
        std::vector<std::string> kept;
        for (size_t i = open; i < full.size(); ++i) {
            const char c = full[i];
            if (c == '<') {
                ++depth;
            } else if (c == '>' && --depth == 0) {
                close = i;
            }
            // Only commas at depth 1 separate this template's own arguments. "std::vector<int,
            // std::allocator<int> >" yields "int", which is kept, and "allocator<int>", which is
            // dropped, leaving "vector<int>".
            if ((c == ',' && depth == 1) || (depth == 0 && i == close)) {
                std::string arg = Simplify(full.substr(argStart, i - argStart));
                if (!IsDefaultArgument(arg)) {
                    kept.push_back(std::move(arg));
                }
                argStart = i + 1;
            }
            if (depth == 0) {
                break;
            }
        }
        // What follows the closing bracket, such as " const*" or "::iterator", is kept unchanged.
        suffix = full.substr(close + 1);
        for (size_t i = 0; i < kept.size(); ++i) {
            args += (i == 0 ? "" : ", ") + kept[i];
        }
    }
    const size_t colon = base.rfind("::");
    std::string simple(colon == std::string_view::npos ? base : base.substr(colon + 2));
    // The character traits and allocator are already gone here, so a plain string has just "char"
    // left; a wide one stays "basic_string<wchar_t>".
    if (simple == "basic_string" && (args == "char" || args.empty())) {
        return "string" + std::string(suffix);
    }
    if (open != std::string_view::npos) {
        simple += "<" + args + ">";
    }
    return simple + std::string(suffix);
}

} // namespace

std::string TypeName::Simple(const std::type_info& type) {
    return Simplify(Demangle(type));
}

} // namespace KorvFramework::Utility
