#include "game/core/print_screen_manager.h"

#include <chrono>
#include <filesystem>

#include "engine/java/java_bridge.h"
#include "engine/log/log.h"
#include "game/app/layers.h"
#include "game/services/sdk_manager.h"

namespace game {
namespace {

/// A tap on the album or the mail button waits no longer for the pictures folder: a folder that has not
/// taken the photo by then, such as a network folder that stalls, costs that photo and never the game.
constexpr auto kPhotoPatience = std::chrono::milliseconds(500);

}  // namespace

const std::shared_ptr<RenderTexture>& PrintScreenManager::printScreen() {
    saved_ = false;
    if (!capture_) capture_ = make<RenderTexture>(windowSize());
    capture_->capture({&MainLayer::getInstance(), &UiLayer::getInstance()});
    return capture_;
}

void PrintScreenManager::savePrintScreen() { beginSavePrintScreen(Mode::Album); }

void PrintScreenManager::sendEmailPrintScreen() { beginSavePrintScreen(Mode::Email); }

void PrintScreenManager::beginSavePrintScreen(Mode mode) {
    // A photo is written once, however often it is handed over.
    saved_ = saved_ || (capture_ && writeFile());
    if (saved_) Engine::current().scene().after(0.3f, [mode] { savePrintScreening(mode); });
}

bool PrintScreenManager::writeFile() const {
    // The Java layer names a file that is not there yet, but another program may take the name before the
    // photo is written. Then the Java layer is asked for the next name.
    constexpr int kMostNames = 16;
    // What is left of the wait, which each name that turns out taken uses up as well.
    std::chrono::steady_clock::duration patience = kPhotoPatience;
    for (int name = 0; name < kMostNames; ++name) {
        const JavaText path = Engine::current().java().callString(SDKManager::kBridgeClass, "getSDPictures");
        // A Java layer without that method wants no file from us; one that failed has none for us.
        if (path.call == JavaCall::Missing) return true;
        if (path.call == JavaCall::Failed) {
            log::warning("cannot write the photo: the Java layer failed to name a file for it");
            return false;
        }
        if (path.text.empty()) {
            log::warning("cannot write the photo: the Java layer named no file for it");
            return false;
        }
        // A relative path would put the photo wherever the game was started; a NUL would cut the name short.
        if (!std::filesystem::path(path.text).is_absolute() || path.text.find('\0') != std::string::npos) {
            log::warning("the photo is not written to {}, which is not a full path", log::escaped(path.text));
            return false;
        }
        const auto tried = std::chrono::steady_clock::now();
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(patience);
        const std::error_code error = wait.count() > 0 ? capture_->printSaveToFile(path.text, wait)
                                                       : std::make_error_code(std::errc::timed_out);
        patience -= std::chrono::steady_clock::now() - tried;
        if (!error) return true;
        if (error == std::errc::timed_out) {
            log::warning("the photo is not taken: the pictures folder did not take it within half a second");
            return false;
        }
        if (error == std::errc::device_or_resource_busy) {
            log::warning("the photo is not taken: the pictures folder is still taking an earlier one");
            return false;
        }
        if (error != std::errc::file_exists) {
            log::warning("cannot write the photo to {} ({})", log::escaped(path.text), error.message());
            return false;
        }
    }
    log::warning("cannot write the photo: every name given for it is taken");
    return false;
}

void PrintScreenManager::savePrintScreening(Mode mode) {
    Engine::current().java().callVoid(SDKManager::kBridgeClass,
                                      mode == Mode::Album ? "savePrintScreen" : "sendEmailPrintScreen");
}

}  // namespace game
