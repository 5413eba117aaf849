/*
 * Turns the stored choices into picture names and puts them on the parts of the dress form.
 * Nothing is cached, so a choice must be stored before its show function is called.
 */
#include "game/levels/gk2/mannequin.h"

#include <fmt/core.h>

#include "game/core/data_manager.h"
#include "game/levels/common/save_face_view.h"

namespace game {

Node& Mannequin::laceSet(int skirtStyle) const { return form_.part(fmt::format("sha{}", skirtStyle)); }

Node& Mannequin::wear(std::string_view part, const std::string& picture) const {
    auto& sprite = form_.part<Sprite>(part);
    sprite.setPicture(picture);
    return sprite;
}

// Style 5 in colour 3 gives q_shangyi_5_3.png, taken from two folders: one for the top and one for
// its extra layer. That layer's visibility is set each time, so going on from style 5 to 6 hides
// it again.
Node& Mannequin::showTop() const {
    const int style = data().getGK2ShangYiKELUGAME();
    const std::string file = fmt::format("q_shangyi_{}_{}.png", style, data().getGK2YanSeShangKELUGAME());
    const bool hasCollar = SaveFaceView::hasSpecialLayer(style);
    form_.part("teshu_shangyi").setVisible(hasCollar);
    if (hasCollar) wear("teshu_shangyi", "q_2/add_new/mote/" + file);
    return wear("shangyi", "q_2/mote/q_shangyi/" + file);
}

Node& Mannequin::showSkirt() const {
    return wear("xiayi", fmt::format("q_2/mote/q_xiayi/q_xiayi_{}_{}.png", data().getGK2XiaYiKELUGAME(),
                                     data().getGK2YanSeXiaKELUGAME()));
}

// Style 0, bare arms, has a picture of its own. Sleeves carry no colour in their name, unlike the
// top and skirt.
Node& Mannequin::showSleeves() const {
    const int style = data().getGK2XiuZiKELUGAME();
    return wear("xiuzi",
                style == 0 ? "q_2/mote/q_xiuzimr.png" : fmt::format("q_2/mote/q_xiuzi_{}.png", style));
}

Node& Mannequin::showPattern() const {
    return wear("huawen", fmt::format("q_2/mote/q_huawen{}.png", data().getGK2HuaWenKELUGAME()));
}

Node& Mannequin::showCorsage() const {
    return wear("xionghua", fmt::format("q_2/ui/q_xionghua{}.png", data().getGK2XiongHuaKELUGAME()));
}

Node& Mannequin::showDecoration() const {
    return wear("zhuangshi", fmt::format("q_2/mote/q_zhuangshi_{}.png", data().getGK2ZhuangShiKELUGAME()));
}

}  // namespace game
