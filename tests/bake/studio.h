#pragma once

#include <gmock/gmock.h>

#include "baker.h"
#include "support/scratch_folder.h"

/// A scratch folder of sources, and the resources baked from them.
class Studio {
public:
    void write(const std::string& name, std::string_view content) const {
        folder.write("assets/" + name, content);
    }

    void draw(const std::string& name, std::string_view shapes) const {
        write(
            "art/" + name,
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">{}</svg>)", shapes));
    }

    bake::Report tryBake(const std::vector<std::string>& only = {}) const {
        return bake::bakeAssets(folder / "assets", folder / "res", only);
    }

    /// Bakes sources that should be sound. Returns how many files were written.
    int bake(const std::vector<std::string>& only = {}) const {
        const bake::Report report = tryBake(only);
        EXPECT_THAT(report.errors, testing::IsEmpty());
        return report.written;
    }

    bool has(const std::string& output) const { return std::filesystem::exists(folder / "res" / output); }
    std::string read(const std::string& output) const { return folder.read("res/" + output); }

    ScratchFolder folder;
};
