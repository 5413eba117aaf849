/*
 * Cuts text into pieces and empties single slots of the saved looks.
 */
#include "game/core/data_manager.h"

namespace game {

std::vector<std::string> DataManager::getStringVector(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    forEachPiece(text, separator, [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    return pieces;
}

void DataManager::forEachPiece(std::string_view text, std::string_view separator,
                               const std::function<bool(std::string_view)>& take) {
    // With a comma as separator, "a,,b," gives "a", "" and "b"; then nothing is left and the loop
    // ends.
    while (!text.empty()) {
        // An empty separator would be found at 0 and never shorten the text, so the whole text
        // becomes one piece.
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        if (!take(text.substr(0, end)) || end == std::string_view::npos) return;
        text.remove_prefix(end + separator.size());
    }
}

void DataManager::onClearSaveFaceKELUGAME(SAVEFACE_TYPE slot) {
    // The getter returns a copy, so the emptied slot counts only once the array is set back.
    SavedLooks looks = getSaveFaceKELUGAME();
    looks.at(static_cast<size_t>(slot)).reset();
    setSaveFaceKELUGAME(looks);
}

}  // namespace game
