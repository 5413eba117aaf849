#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"

namespace bake {

/// An element of a scene source: a node, or the `animate` or `clip` inside one.
struct Element {
    std::string kind;
    Location source;
    std::map<std::string, std::string> attributes;
    std::vector<Element> children;

    bool has(const std::string& name) const { return attributes.contains(name); }

    /// An attribute that must be there.
    const std::string& get(const std::string& name) const;

    std::string get(const std::string& name, const std::string& fallback) const {
        return has(name) ? get(name) : fallback;
    }

    /// Throws for an attribute that is not one of these.
    void allowOnly(const std::vector<std::string>& names) const;
};

/// Reads a scene source, with each `include` replaced by its subtree as changed by `set` and `drop`.
Element readScene(const fs::path& file, const fs::path& subtrees, Errors& errors);

}  // namespace bake
