#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/geometry.h"

namespace bake {

using Hash = std::uint64_t;

inline Hash hashOf(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

/// A baked file, and for a picture the part of the drawing that it shows.
struct Product {
    std::string bytes;
    Box box;
};

/// How to make one file of the resource folder. The functions run on any thread, and throw on a bad source.
struct Job {
    std::string output;
    Location source;
    /// A cheap digest of all the sources. Without one the file is made every time, and written if it differs.
    std::function<Hash()> stamp;
    /// Asked when the stamp has changed: a digest of just those parts of the sources that the file shows.
    std::function<Hash()> essence;
    std::function<Product()> make;
};

}  // namespace bake
