#pragma once

#include <algorithm>
#include <iterator>

namespace game {

/// The first row of a table whose `field` is `key`, or null.
template <class Table, class Key, class Field>
auto* findRow(Table& table, const Key& key, Field field) {
    const auto found = std::ranges::find(table, key, field);
    return found == std::end(table) ? nullptr : &*found;
}

}  // namespace game
