#pragma once

#include <vector>

#include "game/core/tables.h"

namespace game {

/// A copy of the first record with this id. An id that none has reads as a fresh record.
template <class Record>
Record copyRecord(const std::vector<Record>& records, int id) {
    const Record* found = findRow(records, id, &Record::id);
    return found ? *found : Record{.id = id};
}

/// Fresh records with the ids 1 to `count`.
template <class Record>
std::vector<Record> numberedRecords(int count) {
    std::vector<Record> records;
    for (int id = 1; id <= count; ++id) records.push_back({.id = id});
    return records;
}

}  // namespace game
