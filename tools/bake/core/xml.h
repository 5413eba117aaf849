#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.h"

namespace bake {

/// A parsed XML source that can say on which line each element stands.
class XmlFile {
public:
    explicit XmlFile(const fs::path& file);

    pugi::xml_node root() const { return document_.document_element(); }
    Location locate(pugi::xml_node element) const { return locate(element.offset_debug()); }

private:
    Location locate(std::ptrdiff_t offset) const;

    std::string name_;
    std::vector<std::ptrdiff_t> lineStarts_;
    pugi::xml_document document_;
};

/// `text` as it is written inside an element or an attribute.
std::string escapeXml(std::string_view text);

/// A whole property-list file around its root value.
std::string propertyList(std::string_view rootValue);

}  // namespace bake
