/*
 * Turns an XML property list, read through the engine's Resources, into a tree of Property values.
 * Lookups in that tree never fail: a missing entry reads as an empty value and a bad number as 0,
 * so they can be chained unchecked.
 */
#include "engine/files/property_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <utility>

#include "engine/engine.h"
#include "engine/files/resources.h"

namespace engine {
namespace {

Property convert(pugi::xml_node element, int depthLeft) {
    Property value{.text = element.text().get()};
    std::string key;
    for (const pugi::xml_node child : element.children()) {
        // Elements nested deeper than the limit are dropped, which bounds the recursion.
        if (child.type() != pugi::node_element || depthLeft == 0) continue;
        if (std::string_view(child.name()) == "key") {
            key = child.text().get();
        } else {
            value.items.push_back(convert(child, depthLeft - 1));
            // A key waits for the next element, which takes it and leaves it empty; array
            // elements, with no key before them, stay nameless.
            value.items.back().key = std::exchange(key, {});
        }
    }
    return value;
}

}  // namespace

const Property& Property::operator[](std::string_view entry) const {
    static const Property kNothing;
    const auto found = std::ranges::find(items, entry, &Property::key);
    return found == items.end() ? kNothing : *found;
}

float Property::number() const {
    float value = 0;
    // A failed parse leaves 0, and trailing text is ignored: "12px" gives 12. "inf" and "nan" do
    // parse, hence the check below.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0;
}

Property readPropertyList(std::string_view name) {
    constexpr int kMostDepth = 16;
    Resources& resources = Engine::current().resources();
    const auto bytes = resources.read(name);
    if (!bytes) return {};
    pugi::xml_document document;
    const bool parsed = document.load_buffer(bytes->data(), bytes->size());
    const pugi::xml_node root = document.child("plist").first_child();
    if (!parsed || !root) {
        resources.reportFault(name, "not a property list");
        return {};
    }
    return convert(root, kMostDepth);
}

}  // namespace engine
