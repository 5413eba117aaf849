#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_client.h"
#include "game/core/singleton.h"

namespace game {

/// Fetches the privacy policy from the server, and keeps it as plain text for the run.
class YinSiZhengCeManager : public Singleton<YinSiZhengCeManager> {
public:
    /// The policy's lines, each ended by a line feed. Empty until an answer has come.
    const std::string& getYinSiNeiRong() const { return text_; }
    void setYinSiNeiRong(std::string text) { text_ = std::move(text); }

    /// Sends a request, unless one is still under way, the last failed a moment ago, or the last failed in a
    /// way that would only repeat: a slow or failing server is asked once, not once a poll.
    void addYinSiHttp();
    /// A failure, or an answer without a policy in it, leaves the text as it is.
    void onResponseCallback(const HttpResponse& response);
    /// A page that opens may ask once more, even after a failure that would repeat.
    void onPageOpened() {
        if (request_ == Request::GivenUp) request_ = Request::None;
    }
    /// There is no text, and the last request failed in a way that asking again would only repeat: a page
    /// shows no text rather than wait for it.
    bool willNotCome() const { return text_.empty() && request_ == Request::GivenUp; }

    /// Turns HTML into the text. Only "</p>" and "<br/>" break lines.
    void decodeNeiRong(std::string_view html);
    /// Splits at every separator; there is always at least one piece.
    static std::vector<std::string> decodeNeiRongQie(std::string_view text, std::string_view separator);
    /// A line without its tags, and with a space for each character reference: "&name;", "&#169;" or
    /// "&#x2F;", of at most 32 characters. Any other '&' is just a letter of the text.
    static std::string decodeNeiRongQu(std::string_view line);

private:
    /// Where the last request stands.
    enum class Request { None, UnderWay, GivenUp };

    std::string text_;
    Request request_ = Request::None;
    /// After a failure that may pass, the next request waits 0.5, 1, 2 ... seconds, at most a minute.
    Backoff retry_{0.5, 60};
};

}  // namespace game
