#pragma once

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads JSON that may have any shape: whatever is absent or of another kind reads as the fallback.
class Json {
public:
    explicit Json(const rapidjson::Value* value = nullptr) : value_(value) {}

    static constexpr unsigned kStrict = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

    /// Parses text of any depth without recursion, each number as the very number it says. A number too
    /// large for a double is JSON all the same: it reads as null, a value of no kind the game reads, so that
    /// it costs nothing else in the text. So is half of a character that a text escapes as a pair, as another
    /// program may cut one short: it reads as U+FFFD, the character that stands for one that cannot be read.
    /// The document is null when the text is not JSON.
    template <unsigned kFlags = kStrict>
    static rapidjson::Document parse(std::string_view text) {
        constexpr unsigned kFlagsUsed = kFlags | rapidjson::kParseIterativeFlag;
        rapidjson::Document document;
        document.Parse<kFlagsUsed>(text.data(), text.size());
        if (document.GetParseError() != rapidjson::kParseErrorNumberTooBig &&
            document.GetParseError() != rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
            if (document.HasParseError()) document.SetNull();
            return document;
        }
        std::string mended = mendedText(text, (kFlags & rapidjson::kParseCommentsFlag) != 0);
        // Each number that the one pass missed, as it may in what is not quite JSON, costs a reading.
        constexpr int kMostMissed = 64;
        for (int missed = 0; missed <= kMostMissed; ++missed) {
            document = rapidjson::Document();
            document.Parse<kFlagsUsed>(mended.data(), mended.size());
            if (document.GetParseError() != rapidjson::kParseErrorNumberTooBig) break;
            const size_t from = document.GetErrorOffset();
            mended.replace(from, numberEnd(mended, from) - from, "null");
        }
        if (document.HasParseError()) document.SetNull();
        return document;
    }

    /// The value as compact JSON text, which `parse` reads back as it was; empty when it holds what JSON
    /// cannot say, such as NaN.
    static std::string write(const rapidjson::Value& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        if (!value.Accept(writer)) return {};
        return {buffer.GetString(), buffer.GetSize()};
    }

    /// Whether there is no such value at all, as for a member that is missing; a null is a value.
    bool isAbsent() const { return !value_; }
    bool isObject() const { return value_ && value_->IsObject(); }
    bool isArray() const { return value_ && value_->IsArray(); }
    bool isText() const { return value_ && value_->IsString(); }
    bool isNumber() const { return value_ && value_->IsNumber(); }

    Json operator[](std::string_view key) const {
        if (!isObject() || key.empty()) return Json();
        const auto found = value_->FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
        return Json(found == value_->MemberEnd() ? nullptr : &found->value);
    }
    /// The number of an array's elements.
    size_t size() const { return isArray() ? value_->Size() : 0; }
    Json at(size_t index) const { return Json(index < size() ? value_->Begin() + index : nullptr); }

    std::string_view text(std::string_view fallback = {}) const {
        return isText() ? std::string_view(value_->GetString(), value_->GetStringLength()) : fallback;
    }
    float number(float fallback = 0) const {
        constexpr double kMost = 1e9;
        const bool usable = isNumber() && value_->GetDouble() > -kMost && value_->GetDouble() < kMost;
        return usable ? value_->GetFloat() : fallback;
    }
    int integer(int fallback = 0) const {
        if (value_ && value_->IsInt()) return value_->GetInt();
        return isNumber() ? static_cast<int>(number()) : fallback;
    }
    /// The number when it is a whole one that an int holds, however it is written (5, 5.0, 5e0).
    std::optional<int> wholeNumber() const {
        if (!isNumber()) return {};
        if (value_->IsInt()) return value_->GetInt();
        const double number = value_->GetDouble();
        const bool fits = number >= INT_MIN && number <= INT_MAX && number == std::trunc(number);
        return fits ? std::optional(static_cast<int>(number)) : std::nullopt;
    }
    bool flag(bool fallback = false) const {
        return value_ && value_->IsBool() ? value_->GetBool() : fallback;
    }

private:
    static size_t numberEnd(std::string_view text, size_t from) {
        return std::min(text.find_first_not_of("+-0123456789.eE", from), text.size());
    }

    /// Where the text, or the comment where comments are allowed, that begins at `from` ends; `from` when
    /// none begins there. A quote or a digit inside either means nothing to the reader, and one left open
    /// runs on to the end, as it does for the reader.
    static size_t endOfTextOrComment(std::string_view text, size_t from, bool commentsAllowed) {
        const std::string_view rest = text.substr(from);
        if (rest.starts_with('"')) {
            for (size_t at = from + 1; at < text.size(); ++at) {
                if (text[at] == '\\') {
                    ++at;
                } else if (text[at] == '"') {
                    return at + 1;
                }
            }
            return text.size();
        }
        if (!commentsAllowed) return from;
        if (rest.starts_with("//")) return std::min(text.find('\n', from), text.size());
        if (rest.starts_with("/*")) {
            const size_t close = text.find("*/", from + 2);
            return close == std::string_view::npos ? text.size() : close + 2;
        }
        return from;
    }

    static bool isEscapedHalf(std::string_view text, size_t at, unsigned first, unsigned last) {
        if (text.substr(at, 2) != "\\u" || at + 6 > text.size()) return false;
        unsigned code = 0;
        const auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16);
        return error == std::errc() && end == text.data() + at + 6 && code >= first && code <= last;
    }

    /// A text as it stands in JSON, quotes and all, with U+FFFD in place of each half of a pair escaped
    /// alone.
    static std::string withWholePairs(std::string_view literal) {
        constexpr unsigned kFirstHalf = 0xd800;
        constexpr unsigned kSecondHalf = 0xdc00;
        constexpr unsigned kLastHalf = 0xdfff;
        constexpr size_t kEscape = 6;  // \uXXXX
        std::string mended;
        mended.reserve(literal.size());
        for (size_t at = 0; at < literal.size();) {
            const bool first = isEscapedHalf(literal, at, kFirstHalf, kSecondHalf - 1);
            if (first && isEscapedHalf(literal, at + kEscape, kSecondHalf, kLastHalf)) {
                mended += literal.substr(at, 2 * kEscape);
                at += 2 * kEscape;
            } else if (first || isEscapedHalf(literal, at, kSecondHalf, kLastHalf)) {
                mended += "\\ufffd";
                at += kEscape;
            } else {
                // Any other escape is taken whole, so that an escaped backslash is not read as one that
                // escapes.
                const size_t length = literal[at] == '\\' ? 2 : 1;
                mended += literal.substr(at, length);
                at += length;
            }
        }
        return mended;
    }

    /// The text with null in place of each number that is too large for the reader, and with whole pairs
    /// in its texts, in one pass.
    static std::string mendedText(std::string_view text, bool commentsAllowed) {
        std::string mended;
        mended.reserve(text.size());
        rapidjson::Reader reader;
        rapidjson::BaseReaderHandler<> ignored;
        const auto isHuge = [&](const std::string& number) {
            // Fifteen digits without an exponent are far below the largest double.
            constexpr size_t kShortest = 16;
            if (number.size() < kShortest && number.find_first_of("eE") == std::string::npos) return false;
            rapidjson::StringStream stream(number.c_str());
            reader.Parse<kStrict>(stream, ignored);
            return reader.GetParseErrorCode() == rapidjson::kParseErrorNumberTooBig;
        };
        for (size_t at = 0; at < text.size();) {
            if (const size_t end = endOfTextOrComment(text, at, commentsAllowed); end != at) {
                const std::string_view passed = text.substr(at, end - at);
                if (passed.starts_with('"')) {
                    mended += withWholePairs(passed);
                } else {
                    mended += passed;
                }
                at = end;
                continue;
            }
            const char c = text[at];
            if (c != '-' && (c < '0' || c > '9')) {
                mended += c;
                ++at;
                continue;
            }
            const size_t end = numberEnd(text, at);
            const std::string number(text.substr(at, end - at));
            mended += isHuge(number) ? "null" : number;
            at = end;
        }
        return mended;
    }

    const rapidjson::Value* value_;
};

}  // namespace engine
