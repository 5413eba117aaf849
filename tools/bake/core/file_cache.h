#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "core/files.h"

namespace bake {

/// Builds a `Value` from each file once, on whichever thread asks first. A file that fails throws to every
/// asker.
template <typename Value>
class FileCache {
public:
    const Value& get(const fs::path& file) {
        Slot& slot = slotFor(file);
        const std::lock_guard lock(slot.mutex);
        if (!slot.value) slot.value.emplace(file);
        return *slot.value;
    }

private:
    struct Slot {
        std::mutex mutex;
        std::optional<Value> value;
    };

    Slot& slotFor(const fs::path& file) {
        const std::lock_guard lock(mutex_);
        return slots_[file.native()];
    }

    std::mutex mutex_;
    std::map<std::string, Slot> slots_;
};

}  // namespace bake
