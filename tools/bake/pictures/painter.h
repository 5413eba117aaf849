#pragma once

#include "core/file_cache.h"
#include "core/job.h"
#include "pictures/canvas.h"
#include "pictures/drawing.h"

namespace bake {

/// A finished picture, and the part of the drawing that it shows.
struct Painting {
    Canvas canvas;
    Box box;
};

/// Turns recipes into pixels, on any number of threads. Each drawing is read once.
class Painter {
public:
    Painting paint(const Recipe& recipe);

    /// A digest of the recipe and its drawings' files, for which no drawing is parsed.
    Hash stamp(const Recipe& recipe);

    /// A digest of the recipe and of just the groups that it shows.
    Hash essence(const Recipe& recipe);

private:
    struct FileHash {
        explicit FileHash(const fs::path& file) : value(hashOf(readFile(file))) {}
        Hash value;
    };

    FileCache<Drawing> drawings_;
    FileCache<FileHash> hashes_;
};

}  // namespace bake
