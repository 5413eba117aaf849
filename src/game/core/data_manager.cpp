#include "game/core/data_manager.h"

namespace game {

std::vector<std::string> DataManager::getStringVector(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + separator.size());
    }
    return pieces;
}

void DataManager::onClearSaveFaceKELUGAME(SAVEFACE_TYPE slot) {
    SavedLooks looks = getSaveFaceKELUGAME();
    looks.at(static_cast<size_t>(slot)).reset();
    setSaveFaceKELUGAME(looks);
}

}  // namespace game
