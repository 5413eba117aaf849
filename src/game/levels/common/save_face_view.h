#pragma once

#include "game/core/data_manager.h"
#include "game/framework/drop_view.h"

namespace game {

/// The base of the screens that show the couple: the heroine is the UI node's "ren", her partner its "nan".
/// It dresses them from the stored choices, and carries her painted face and dyed hair on as pictures.
class SaveFaceView : public DropView {
public:
    /// Records "ren/face", or the finished hair "wancheng", as it stands on screen.
    void onSaveFaceKELUGAME(SAVEFACE_TYPE type);
    /// Puts a recorded look on the heroine, if there is one.
    void addSaveFaceKELUGAME(SAVEFACE_TYPE type);

    // The dressers. Each puts one stored choice on, with a sparkle if `effect`.

    // Her top, skirt with its lace, sleeves, pattern, decoration, corsage and shoes.
    void addGK2ShangYiKELUGAME(bool effect);
    void addGK2XiaYiKELUGAME(bool effect);
    void addGK2XiuZiKELUGAME(bool effect);
    void addGK2HuaWenKELUGAME(bool effect);
    void addGK2ZhuangShiKELUGAME(bool effect);
    void addGK2XiongHuaKELUGAME(bool effect);
    void addGK2XieKELUGAME(bool effect);

    // His jacket, its pattern, sequins and brooch, his trousers and shoes.
    void addGK3YiFuKELUGAME(bool effect);
    void addGK3HuaWenKELUGAME(bool effect);
    void addGK3LiangPianKELUGAME(bool effect);
    void addGK3XiongHuaKELUGAME(bool effect);
    void addGK3KuZiKELUGAME(bool effect);
    void addGK3XieKELUGAME(bool effect);

    // Her pupils, hair, headwear, necklace and earrings.
    void addGK5TongKongKELUGAME(bool effect);
    void addGK5TouFaKELUGAME(bool effect);
    void addGK5TouShiKELUGAME(bool effect);
    void addGK5XiangLianKELUGAME(bool effect);
    void addGK5ErHuanKELUGAME(bool effect);

    /// The picture of a clip from the salon, with {} for its number.
    static constexpr std::string_view kHairClipPicture = "q_4/ui/q_ts_{}.png";
    /// Shows the salon's clip if she has one.
    void showHairClip();

    /// Two styles of top have a second layer, "teshu_shangyi".
    static bool hasSpecialLayer(int topStyle) { return topStyle == 5 || topStyle == 7; }

protected:
    /// Give the figure the body and face that go with the chosen heroine, and let it blink.
    void castHeroine();
    void castPartner();
    /// Hides the salon's hairstyles and the numbered pieces of back hair.
    void hideHairLayers();
    /// Gives a part the picture of an item; `picture` has {} for its number. Item 0 may have one of its own.
    Sprite& wear(std::string_view path, std::string_view picture, int item, std::string_view forNone = {});
};

}  // namespace game
