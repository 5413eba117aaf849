#include "game/services/yin_si_zheng_ce_manager.h"

#include <algorithm>
#include <utility>

#include "engine/files/json.h"
#include "engine/log/log.h"
#include "game/app/game.h"
#include "game/core/data_manager.h"

namespace game {
namespace {

/// Removes every stretch from a '<' through the next '>', in one pass over the text.
std::string withoutTags(std::string_view text) {
    std::string result;
    while (true) {
        const size_t from = text.find('<');
        const size_t to = text.find('>', from);
        if (to == std::string_view::npos) return result.append(text);
        result.append(text.substr(0, from));
        text.remove_prefix(to + 1);
    }
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetterOrDigit(char c) { return isAsciiLetter(c) || isDigit(c); }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// The length of the character reference at the start of a text that starts with '&', from the '&' through
/// its ';', or 0 if it is none. A sentence such as "A & B; C" holds none.
size_t referenceLength(std::string_view text) {
    constexpr size_t kLongest = 32;
    const size_t end = text.substr(0, kLongest).find(';');
    if (end == std::string_view::npos) return 0;
    std::string_view name = text.substr(1, end - 1);
    bool (*isAllowed)(char) = isLetterOrDigit;
    if (name.starts_with("#x") || name.starts_with("#X")) {
        name.remove_prefix(2);
        isAllowed = isHexDigit;
    } else if (name.starts_with('#')) {
        name.remove_prefix(1);
        isAllowed = isDigit;
    } else if (name.empty() || !isAsciiLetter(name.front())) {
        return 0;
    }
    return !name.empty() && std::ranges::all_of(name, isAllowed) ? end + 1 : 0;
}

/// One space for each character reference.
std::string withoutReferences(std::string_view text) {
    std::string result;
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&')) {
        result.append(text.substr(0, at));
        text.remove_prefix(at);
        const size_t length = referenceLength(text);
        result += length > 0 ? ' ' : '&';
        text.remove_prefix(std::max<size_t>(length, 1));
    }
    return result.append(text);
}

}  // namespace

void YinSiZhengCeManager::addYinSiHttp() {
    if (request_ != Request::None || retry_.isWaiting(Engine::current().time())) return;
    request_ = Request::UnderWay;
    // A real policy is some tens of kilobytes, and even written all in escapes far less than this.
    constexpr size_t kMostAnswerBytes = 1 << 20;
    Engine::current().http().get(
        Settings::getInstance().serverUrl + "/port/api/protocal?p_type=1",
        [this](const HttpResponse& response) {
            request_ = Request::None;
            onResponseCallback(response);
        },
        {}, kMostAnswerBytes);
}

void YinSiZhengCeManager::onResponseCallback(const HttpResponse& response) {
    const auto failed = [this, &response](bool final) {
        if (final) {
            request_ = Request::GivenUp;
        } else {
            retry_.failed(response, Engine::current().time());
        }
    };
    if (!response.ok) {
        log::debug("http fail: {}", log::escaped(response.error));
        return failed(response.final);
    }
    const rapidjson::Document answer = Json::parse(response.body);
    const Json html = Json(&answer)["data"]["p_content"];
    if (!html.isText()) {
        log::debug("the server's answer holds no privacy policy");
        return failed(false);  // Perhaps cut short on its way, as a list can be.
    }
    // The page lays out any text a little each frame; this bounds how long a hostile one keeps it busy, and
    // what it holds.
    constexpr size_t kMostBytes = 512 << 10;
    if (html.text().size() > kMostBytes) {
        log::debug("the server's privacy policy is too long");
        return failed(true);
    }
    retry_.succeeded();
    log::debug("http yinsizhengce neirong:{}", log::escaped(html.text()));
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
    return withoutReferences(withoutTags(line));
}

}  // namespace game
