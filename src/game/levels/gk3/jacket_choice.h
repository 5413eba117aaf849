#pragma once

#include <fmt/core.h>

#include "game/core/data_manager.h"

namespace game {
/// The name of a picture of the chosen jacket; `pattern` has {style} and {colour} for their numbers.
inline std::string jacketPicture(std::string_view pattern) {
    return fmt::format(fmt::runtime(pattern), fmt::arg("style", data().getGK3YangShiKELUGAME()),
                       fmt::arg("colour", data().getGK3YanSeKELUGAME()));
}

}  // namespace game
