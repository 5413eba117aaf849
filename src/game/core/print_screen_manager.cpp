#include "game/core/print_screen_manager.h"

#include <filesystem>

#include "engine/java/java_bridge.h"
#include "engine/log/log.h"
#include "game/app/layers.h"
#include "game/services/sdk_manager.h"

namespace game {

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
        const std::error_code error = capture_->printSaveToFile(path.text);
        if (!error) return true;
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
