/*
 * Runs the command line in one of three modes: baking a folder, making a sheet of PNG files or
 * drawing recipes. All modes fill the same Request, and main picks the mode after parsing. Baking
 * reports through its Report, while the other two make one Canvas and write it as a PNG. The exit
 * status is 0 for success, 1 for a failure in the work and 2 for a command line that cannot be
 * parsed.
 */
#include <CLI/CLI.hpp>

#include "baker.h"

namespace {

using namespace bake;

constexpr int kBadSource = 1;
constexpr int kBadUsage = 2;

/// What the command line asks for.
struct Request {
    std::string assets;
    // The folder to bake into, or the one PNG that a subcommand writes.
    std::string output;
    std::vector<std::string> only;
    // PNG files for "sheet", recipes for "draw"; baking leaves it empty.
    std::vector<std::string> subjects;
    std::string cell;
    std::string ground;
    // Stays 0 when the option is absent; the check on --columns refuses a 0 that is typed in.
    int columns = 0;

    SheetStyle style() const {
        SheetStyle style{.columns = columns};
        if (!cell.empty())
            style.cell = parseSize(cell.find('x') == std::string::npos ? cell + 'x' + cell : cell);
        if (!ground.empty()) style.ground = parseColour(ground);
        return style;
    }
};

void addSheetOptions(CLI::App& command, Request& request) {
    command.add_option("--cell", request.cell, "Fit each picture to N or WxH pixels");
    command.add_option("--columns", request.columns, "Pictures in a row")->check(CLI::PositiveNumber);
    command.add_option("--ground", request.ground, "#rrggbb behind the pictures, in place of the checker");
}

int bakeAndReport(const Request& request) {
    const Report report = bakeAssets(request.assets, request.output, request.only);
    for (const auto& error : report.errors) fmt::print(stderr, "{}\n", error);
    // A run that changed nothing and met no error prints nothing.
    if (report.written || report.removed || !report.errors.empty()) {
        fmt::print("{} baked, {} removed, {} errors\n", report.written, report.removed, report.errors.size());
    }
    return report.errors.empty() ? 0 : kBadSource;
}

}  // namespace

int main(int argc, char** argv) try {
    Request request;
    CLI::App app("Bakes the sources in assets/ into the game's resources; see docs/assets.md.",
                 "thimble-bake");
    app.add_option("assets", request.assets, "The folder of sources")->check(CLI::ExistingDirectory);
    // Not marked as required, because the parser would then ask for it beside a subcommand as
    // well. main checks for an empty output after parsing instead.
    app.add_option("resources", request.output, "The folder to bake into");
    app.add_option("--only", request.only, "Only the outputs that match one of these shell patterns");

    CLI::App& sheet = *app.add_subcommand("sheet", "Put many pictures on one page, with their names");
    sheet.add_option("page", request.output, "The PNG to write")->required();
    sheet.add_option("pictures", request.subjects, "PNG files")->required();
    addSheetOptions(sheet, request);

    CLI::App& draw =
        *app.add_subcommand("draw", "Paint a recipe; several, or one that repeats, make a sheet");
    draw.add_option("assets", request.assets, "The folder of sources")
        ->required()
        ->check(CLI::ExistingDirectory);
    draw.add_option("picture", request.output, "The PNG to write")->required();
    draw.add_option("recipes", request.subjects, "What follows the file name in a manifest")->required();
    addSheetOptions(draw, request);

    try {
        app.parse(argc, argv);
        if (request.output.empty()) throw CLI::RequiredError("A folder of sources and one to bake into");
        // A subcommand converts to true once it has been given on the command line; with neither,
        // this is a plain bake.
        if (!sheet && !draw) return bakeAndReport(request);
        const Canvas result = sheet ? makeSheet(loadExhibits(request.subjects), request.style())
                                    : drawRecipes(request.assets, request.subjects, request.style());
        writeFile(request.output, result.png());
        return 0;
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as a ParseError too, but with exit code 0, which is kept.
        // Other codes of the parser all become kBadUsage.
        return app.exit(error) == 0 ? 0 : kBadUsage;
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return kBadSource;
}
