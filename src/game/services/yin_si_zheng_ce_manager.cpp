#include "game/services/yin_si_zheng_ce_manager.h"

#include "engine/files/json.h"
#include "engine/log/log.h"
#include "game/app/game.h"
#include "game/core/data_manager.h"

namespace game {
namespace {

/// Replaces every stretch from `open` through the next `close`, in one pass over the text.
std::string replaceSpans(std::string_view text, char open, char close, std::string_view replacement) {
    std::string result;
    while (true) {
        const size_t from = text.find(open);
        const size_t to = text.find(close, from);
        if (to == std::string_view::npos) return result.append(text);
        result.append(text.substr(0, from)).append(replacement);
        text.remove_prefix(to + 1);
    }
}

}  // namespace

void YinSiZhengCeManager::addYinSiHttp() {
    Engine::current().http().get(Settings::getInstance().serverUrl + "/port/api/protocal?p_type=1",
                                 [this](const HttpResponse& response) { onResponseCallback(response); });
}

void YinSiZhengCeManager::onResponseCallback(const HttpResponse& response) {
    if (!response.ok) return log::debug("http fail: {}", response.error);
    const rapidjson::Document answer = Json::parse(response.body);
    const Json html = Json(&answer)["data"]["p_content"];
    if (!html.isText()) return log::debug("the server's answer holds no privacy policy");
    // Laying out more than this would freeze the dialog.
    constexpr size_t kMostBytes = 512 << 10;
    if (html.text().size() > kMostBytes) return log::debug("the server's privacy policy is too long");
    log::debug("http yinsizhengce neirong:{}", html.text());
    decodeNeiRong(html.text());
}

void YinSiZhengCeManager::decodeNeiRong(std::string_view html) {
    std::string text;
    for (const std::string& paragraph : decodeNeiRongQie(html, "</p>")) {
        for (const std::string& line : decodeNeiRongQie(paragraph, "<br/>"))
            text += decodeNeiRongQu(line) + '\n';
    }
    setYinSiNeiRong(std::move(text));
}

std::vector<std::string> YinSiZhengCeManager::decodeNeiRongQie(std::string_view text,
                                                               std::string_view separator) {
    std::vector<std::string> pieces = DataManager::getStringVector(text, separator);
    if (pieces.empty()) pieces.emplace_back(text);
    return pieces;
}

std::string YinSiZhengCeManager::decodeNeiRongQu(std::string_view line) {
    return replaceSpans(replaceSpans(line, '<', '>', ""), '&', ';', " ");
}

}  // namespace game
