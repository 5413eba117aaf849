#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A value of an XML property list: a text or number, an array, or a dictionary.
struct Property {
    /// What the value is called in its dictionary.
    std::string key;
    std::string text;
    /// The elements of an array, or the entries of a dictionary.
    std::vector<Property> items;

    /// A dictionary's entry; an empty value when there is none.
    const Property& operator[](std::string_view entry) const;
    /// The text as a finite number, or else 0.
    float number() const;
};

/// The root value of a resource. A missing or broken file is reported and gives an empty value.
Property readPropertyList(std::string_view name);

}  // namespace engine
