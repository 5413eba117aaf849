/*
 * Turns a screen number into a newly made view. Nothing is cached here, so going back to a screen
 * builds another object.
 */
#include "game/app/screens.h"

#include "game/app/loading_view.h"
#include "game/levels/common/gk1_view.h"
#include "game/levels/gk2/gk2_view.h"
#include "game/levels/gk3/kelugk3_view.h"
#include "game/levels/gk4/gk4_view.h"
#include "game/levels/gk5/hua_zhuang_view.h"
#include "game/levels/show/zhan_shi_view.h"
#include "game/meta/home_view.h"
#include "game/meta/map_view.h"
#include "game/meta/trophy_views.h"

namespace game {

std::shared_ptr<BaseView> makeScreen(CURRENTSCENE scene) {
    // Without a default case, a compiler that warns about unhandled enumerators can point out a
    // number added without a view.
    switch (scene) {
        case CURRENTSCENE::None: break;

        case CURRENTSCENE::Logo: return make<LogoView>();

        case CURRENTSCENE::Home: return make<HomeView>();

        case CURRENTSCENE::Map: return make<MapView>();
        case CURRENTSCENE::Trophies: return make<TrophyView>();

        case CURRENTSCENE::Heroine: return make<KELUGK1View>();
        case CURRENTSCENE::Gown: return make<KELUGK2View>();

        case CURRENTSCENE::Tailoring: return make<KELUGK3View>();

        case CURRENTSCENE::Hair: return make<KELUGK4View>();

        case CURRENTSCENE::MakeUp: return make<KELUGK5HuaZhuangView>();

        case CURRENTSCENE::Show: return make<PIMSOGAMEZhanShiView>();
    }
    // None ends up here, and so would a value outside the list, such as 5. loadingCallBack passes
    // the null on to addUINode.
    return nullptr;
}

}  // namespace game
