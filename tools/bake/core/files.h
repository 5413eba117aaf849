#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"

namespace bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file);

/// Makes the folders on the way, and replaces the file in one step, so that no reader sees half of it.
void writeFile(const fs::path& file, std::string_view bytes);

/// The files anywhere under `folder`, sorted; none if there is no such folder. Hidden files are left out.
std::vector<fs::path> findFiles(const fs::path& folder, std::string_view extension = {});

/// One statement of a line-based source.
struct Line {
    Location where;
    std::string text;
};

/// The file's lines without comments and blanks, each with its indented continuations joined on.
std::vector<Line> readStatements(const fs::path& file);

}  // namespace bake
