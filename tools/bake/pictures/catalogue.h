#pragma once

#include "pictures/recipe.h"

namespace bake {

/// Everything that the `.pictures` manifests declare: boxes, palettes and pictures.
class Catalogue {
public:
    struct Picture {
        std::string output;
        Location source;
        Recipe recipe;
    };

    Catalogue(const fs::path& artFolder, Errors& errors);

    const std::vector<Picture>& pictures() const { return pictures_; }

    /// The pixels to the unit of an output; 1 for a file that no manifest makes.
    double scaleOf(const std::string& output) const;

    /// A box by its name or its four numbers.
    Box box(const std::string& text) const;

    /// Reads a picture's options and layers. Drawings are looked for in `folder`, then in the art folder.
    Recipe parseRecipe(std::string_view text, const fs::path& folder) const;

private:
    struct NamedBox {
        Box box;
        Location source;
    };

    struct Palette {
        std::vector<Colour> colours;
        Location source;
    };

    void declare(const Line& line);
    void addPalette(const std::string& name, Palette palette);
    void addPicture(const Line& line);
    Layer parseLayer(std::string_view text, const fs::path& folder) const;
    Selection parseSelection(const std::string& text, const fs::path& folder) const;
    Recolouring parsePalettes(std::string_view names) const;

    fs::path artFolder_;
    std::map<std::string, NamedBox> boxes_;
    std::map<std::string, Palette> palettes_;
    std::map<std::string, Palette> drawnColours_;  ///< The first palette of each family.
    std::vector<Picture> pictures_;
};

}  // namespace bake
