#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>

namespace engine {

/// Reads JSON that may have any shape: whatever is absent or of another kind reads as the fallback.
class Json {
public:
    explicit Json(const rapidjson::Value* value = nullptr) : value_(value) {}

    /// Parses text of any depth without recursion, each number as the very number it says. The document is
    /// null when the text is not JSON.
    static rapidjson::Document parse(std::string_view text) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(text.data(),
                                                                                            text.size());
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
    const rapidjson::Value* value_;
};

}  // namespace engine
