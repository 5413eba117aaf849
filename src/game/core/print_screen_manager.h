#pragma once

#include "engine/render/render_texture.h"
#include "game/core/singleton.h"

namespace game {

/// Takes photos of the game and hands them to the Java layer, which says where the file goes.
class PrintScreenManager : public Singleton<PrintScreenManager> {
public:
    /// Captures the screen and its pop-ups, without the HUD and the effects. Every photo reuses one texture.
    const std::shared_ptr<RenderTexture>& printScreen();
    /// The last photo goes into the album, or into an e-mail.
    void savePrintScreen();
    void sendEmailPrintScreen();

private:
    enum class Mode { Album = 1, Email = 2 };

    void beginSavePrintScreen(Mode mode);
    bool writeFile() const;
    static void savePrintScreening(Mode mode);

    std::shared_ptr<RenderTexture> capture_;
    bool saved_ = false;
};

}  // namespace game
