#pragma once

#include <algorithm>
#include <vector>

namespace game {

/// The first record with this id, or null.
template <class Record>
Record* findRecord(std::vector<Record>& records, int id) {
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? nullptr : &*found;
}

/// A copy of the first record with this id. An id that none has reads as a fresh record.
template <class Record>
Record copyRecord(const std::vector<Record>& records, int id) {
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? Record{.id = id} : *found;
}

/// Fresh records with the ids 1 to `count`.
template <class Record>
std::vector<Record> numberedRecords(int count) {
    std::vector<Record> records;
    for (int id = 1; id <= count; ++id) records.push_back({.id = id});
    return records;
}

}  // namespace game
