/*
 * Parses XML while keeping the link from byte offsets to lines, and writes text back as XML. The
 * line starts are collected before parsing, so that a parse error can be given its line too.
 */
#include "core/xml.h"

#include <algorithm>

namespace bake {

XmlFile::XmlFile(const fs::path& file) : name_(file), lineStarts_{0} {
    const std::string text = readFile(file);
    for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        lineStarts_.push_back(std::ptrdiff_t(at) + 1);
    }
    const auto result = document_.load_buffer(text.data(), text.size());
    if (!result) throw SourceError(locate(result.offset), fmt::format("bad XML: {}", result.description()));
}

Location XmlFile::locate(std::ptrdiff_t offset) const {
    return {name_, int(std::ranges::upper_bound(lineStarts_, offset) - lineStarts_.begin())};
}

// Apostrophes stay as they are, so attributes built with this need double quotes.
std::string escapeXml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string propertyList(std::string_view rootValue) {
    return fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n{}</plist>\n",
                       rootValue);
}

}  // namespace bake
