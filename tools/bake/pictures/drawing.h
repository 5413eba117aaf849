#pragma once

#include <set>
#include <unordered_map>

#include "core/xml.h"
#include "pictures/recipe.h"

namespace bake {

/// A parsed SVG file, from which groups are cut.
class Drawing {
public:
    explicit Drawing(const fs::path& file);

    /// SVG markup, in the drawing's units, that holds these groups and what they refer to and nothing else:
    /// it is quick to render, and stays the same when another part of the file is edited.
    std::string cut(const std::vector<std::string>& groups,
                    const std::vector<std::string>& hidden = {}) const;

private:
    class Cutter;

    void index(pugi::xml_node element);
    pugi::xml_node group(const std::string& id) const;

    XmlFile file_;
    std::unordered_map<std::string_view, pugi::xml_node> elements_;
    std::set<std::string_view> ambiguousIds_;
    std::vector<pugi::xml_node> styleSheets_;
};

/// Replaces all colours at once, so that a palette may swap two.
std::string recolour(std::string markup, const Recolouring& recolouring);

}  // namespace bake
