#pragma once

#include <map>

#include "core/oven.h"

namespace bake {

/// The particle effects of the `.particles` files.
class Particles {
public:
    Particles(const fs::path& folder, Errors& errors);

    /// One property list for each effect.
    void addFiles(Oven& oven) const;

private:
    struct Setting {
        Location source;
        std::vector<std::string> values;
    };

    using Settings = std::map<std::string, Setting>;

    struct Effect {
        std::string output;
        Location source;
        Settings settings;
        bool sound = true;
    };

    void read(const fs::path& file, Errors& errors);
    Settings inheritedSettings(const Effect& effect, std::size_t depth = 0) const;
    std::string propertiesOf(const Effect& effect, const Oven& oven) const;

    std::vector<Effect> effects_;
};

}  // namespace bake
