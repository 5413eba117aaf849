#pragma once

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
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
    /// it costs nothing else in the text. The document is null when the text is not JSON.
    template <unsigned kFlags = kStrict>
    static rapidjson::Document parse(std::string_view text) {
        constexpr unsigned kFlagsUsed = kFlags | rapidjson::kParseIterativeFlag;
        rapidjson::Document document;
        document.Parse<kFlagsUsed>(text.data(), text.size());
        if (document.GetParseError() != rapidjson::kParseErrorNumberTooBig) {
            if (document.HasParseError()) document.SetNull();
            return document;
        }
        std::string mended = withoutHugeNumbers(text);
        // A comment may hide where a text begins or ends; each number that was missed so costs a reading.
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
    bool flag(bool fallback = false) const {
        return value_ && value_->IsBool() ? value_->GetBool() : fallback;
    }

private:
    static size_t numberEnd(std::string_view text, size_t from) {
        return std::min(text.find_first_not_of("+-0123456789.eE", from), text.size());
    }

    /// The text with null in place of each number that is too large for the reader, in one pass.
    static std::string withoutHugeNumbers(std::string_view text) {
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
        bool inText = false;
        for (size_t at = 0; at < text.size(); ++at) {
            const char c = text[at];
            const bool startsNumber = !inText && (c == '-' || (c >= '0' && c <= '9'));
            if (!startsNumber) {
                if (inText && c == '\\' && at + 1 < text.size()) {
                    mended += c;
                    mended += text[++at];
                    continue;
                }
                if (c == '"') inText = !inText;
                mended += c;
                continue;
            }
            const size_t end = numberEnd(text, at);
            const std::string number(text.substr(at, end - at));
            mended += isHuge(number) ? "null" : number;
            at = end - 1;
        }
        return mended;
    }

    const rapidjson::Value* value_;
};

}  // namespace engine
