#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/singleton.h"

namespace engine {
class RenderTexture;
}

namespace game {

/// The slots of the looks that travel from level to level as pictures.
enum class SAVEFACE_TYPE { Face = 0, Hairstyle = 1, Spare = 2 };

// A private value with its getter and setter.
#define GAME_PROPERTY(Type, getter, setter, initial)               \
    Type getter() const { return getter##Value_; }                 \
    void setter(Type value) { getter##Value_ = std::move(value); } \
                                                                   \
private:                                                           \
    Type getter##Value_ = initial;                                 \
                                                                   \
public:

/// The game's memory between screens, for one run. An item number of 0 means that nothing is chosen.
class DataManager : public Singleton<DataManager> {
public:
    using SavedLooks = std::array<std::shared_ptr<RenderTexture>, 3>;
    /// The accessors of one item number, for tables of choices.
    using Getter = int (DataManager::*)() const;
    using Setter = void (DataManager::*)(int);

    /// Splits at every separator. Empty pieces count, except at the very end.
    static std::vector<std::string> getStringVector(std::string_view text, std::string_view separator);
    /// Hands over the same pieces one by one, until `take` answers false.
    static void forEachPiece(std::string_view text, std::string_view separator,
                             const std::function<bool(std::string_view)>& take);
    void onClearSaveFaceKELUGAME(SAVEFACE_TYPE slot);

    // The home screen has been built once.
    GAME_PROPERTY(bool, getFirstHome, setFirstHome, false)
    GAME_PROPERTY(bool, getIsCommon, setIsCommon, false)
    GAME_PROPERTY(std::vector<int>, getMapDataKELUGAME, setMapDataKELUGAME, {})
    GAME_PROPERTY(bool, getIsGuoChangKELUGAME, setIsGuoChangKELUGAME, false)

    // Level 1 plays its opening line while this is not 0.
    GAME_PROPERTY(int, getFirstGameKELUGAME, setFirstGameKELUGAME, 1)

    // The heroine, 1 to 3.
    GAME_PROPERTY(int, getSelectRenKELUGAME, setSelectRenKELUGAME, 2)

    // Level 2: top, skirt, sleeves, the colours of top and skirt, pattern, corsage, decoration, shoes.
    GAME_PROPERTY(int, getGK2ShangYiKELUGAME, setGK2ShangYiKELUGAME, 0)
    GAME_PROPERTY(int, getGK2XiaYiKELUGAME, setGK2XiaYiKELUGAME, 0)
    GAME_PROPERTY(int, getGK2XiuZiKELUGAME, setGK2XiuZiKELUGAME, 0)
    GAME_PROPERTY(int, getGK2YanSeShangKELUGAME, setGK2YanSeShangKELUGAME, 0)
    GAME_PROPERTY(int, getGK2YanSeXiaKELUGAME, setGK2YanSeXiaKELUGAME, 0)
    GAME_PROPERTY(int, getGK2HuaWenKELUGAME, setGK2HuaWenKELUGAME, 0)
    GAME_PROPERTY(int, getGK2XiongHuaKELUGAME, setGK2XiongHuaKELUGAME, 0)
    GAME_PROPERTY(int, getGK2ZhuangShiKELUGAME, setGK2ZhuangShiKELUGAME, 0)
    GAME_PROPERTY(int, getGK2XieKELUGAME, setGK2XieKELUGAME, 0)

    // Level 3: style, colour, pattern, sequins, brooch, trousers, shoes.
    GAME_PROPERTY(int, getGK3YangShiKELUGAME, setGK3YangShiKELUGAME, 0)
    GAME_PROPERTY(int, getGK3YanSeKELUGAME, setGK3YanSeKELUGAME, 0)
    GAME_PROPERTY(int, getGK3HuaWenKELUGAME, setGK3HuaWenKELUGAME, 0)
    GAME_PROPERTY(int, getGK3LiangPianKELUGAME, setGK3LiangPianKELUGAME, 0)
    GAME_PROPERTY(int, getGK3XiongHuaKELUGAME, setGK3XiongHuaKELUGAME, 0)
    GAME_PROPERTY(int, getGK3KuZiKELUGAME, setGK3KuZiKELUGAME, 0)
    GAME_PROPERTY(int, getGK3XieKELUGAME, setGK3XieKELUGAME, 0)

    // Level 4: the finished hairstyle, its dye and its accessory.
    GAME_PROPERTY(int, getSelectTypeKELUGAME, setSelectTypeKELUGAME, 0)
    GAME_PROPERTY(int, getGK4YanSeKELUGAME, setGK4YanSeKELUGAME, 1)
    GAME_PROPERTY(int, getGK4TouShiKELUGAME, setGK4TouShiKELUGAME, 1)

    // Level 5: pupils, eyeliner, eye shadow, three sets each of lashes and brows, lipstick, blush.
    GAME_PROPERTY(int, getGK5TongKongKELUGAME, setGK5TongKongKELUGAME, 0)
    GAME_PROPERTY(int, getGK5YanXianKELUGAME, setGK5YanXianKELUGAME, 0)
    GAME_PROPERTY(int, getGK5YanYingKELUGAME, setGK5YanYingKELUGAME, 0)
    GAME_PROPERTY(int, getGK5JieMaoKELUGAME, setGK5JieMaoKELUGAME, 0)
    GAME_PROPERTY(int, getGK5JieMaoKELUGAME2, setGK5JieMaoKELUGAME2, 0)
    GAME_PROPERTY(int, getGK5JieMaoKELUGAME3, setGK5JieMaoKELUGAME3, 0)
    GAME_PROPERTY(int, getGK5MeiMaoKELUGAME, setGK5MeiMaoKELUGAME, 0)
    GAME_PROPERTY(int, getGK5MeiMaoKELUGAME2, setGK5MeiMaoKELUGAME2, 0)
    GAME_PROPERTY(int, getGK5MeiMaoKELUGAME3, setGK5MeiMaoKELUGAME3, 0)
    GAME_PROPERTY(int, getGK5KouHongKELUGAME, setGK5KouHongKELUGAME, 0)
    GAME_PROPERTY(int, getGK5SaiHongKELUGAME, setGK5SaiHongKELUGAME, 0)

    // Level 5: hair, headwear, earrings, necklace.
    GAME_PROPERTY(int, getGK5TouFaKELUGAME, setGK5TouFaKELUGAME, 0)
    GAME_PROPERTY(int, getGK5TouShiKELUGAME, setGK5TouShiKELUGAME, 0)
    GAME_PROPERTY(int, getGK5ErHuanKELUGAME, setGK5ErHuanKELUGAME, 0)
    GAME_PROPERTY(int, getGK5XiangLianKELUGAME, setGK5XiangLianKELUGAME, 0)

    // The recorded face and hairstyle.
    GAME_PROPERTY(SavedLooks, getSaveFaceKELUGAME, setSaveFaceKELUGAME, {})

    // The level map: the place entered last, and 1 until the map has been used.
    GAME_PROPERTY(int, getLastRoomKELUGAME, setLastRoomKELUGAME, 1)
    GAME_PROPERTY(int, getFirstMapKELUGAME, setFirstMapKELUGAME, 1)

    // An answer of the promotion server has come.
    GAME_PROPERTY(bool, getISAPPQUEST, setISAPPQUEST, false)

    // The player has closed the banner, so none is asked for again.
    GAME_PROPERTY(bool, getBannerClose, setBannerClose, false)
    GAME_PROPERTY(bool, getBannerCloseTime, setBannerCloseTime, true)

    // An interstitial is loaded.
    GAME_PROPERTY(bool, getInterstitialSuccess, setInterstitialSuccess, false)

    // The package names of the apps on the device.
    GAME_PROPERTY(std::vector<std::string>, getAppList, setAppList, {})
};

#undef GAME_PROPERTY

/// Short for `DataManager::getInstance()`.
inline DataManager& data() { return DataManager::getInstance(); }

}  // namespace game
