#include "engine/text/typesetter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "engine/text/outside_text.h"

namespace engine {
namespace {

// Arabic comes from DejaVu, whose lines are no taller than those of the other scripts.
constexpr const char* kFonts = "Quicksand,Noto Sans,Noto Sans Thai,DejaVu Sans,sans-serif";

template <class T>
using Object = std::unique_ptr<T, decltype(&g_object_unref)>;

/// Metrics are not hinted, so the lines break alike at every zoom.
Object<PangoContext> makeContext(const std::string& language) {
    Object<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()),
                                 &g_object_unref);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    pango_context_set_language(context.get(), pango_language_from_string(language.c_str()));
    return context;
}

Object<PangoLayout> makeLayout(const TextStyle& style, float width, const std::string& language) {
    constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    Object<PangoLayout> layout(pango_layout_new(makeContext(language).get()), &g_object_unref);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, kFonts);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_MEDIUM);
    pango_font_description_set_absolute_size(font, style.fontSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_width(layout.get(), width > 0 ? pango_units_from_double(width) : -1);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), kAlignments[static_cast<int>(style.align)]);
    if (style.lineSpacing > 0) pango_layout_set_line_spacing(layout.get(), style.lineSpacing);
    return layout;
}

Size setAndMeasure(PangoLayout* layout, const std::string& text) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    int width = 0;
    int height = 0;
    pango_layout_get_size(layout, &width, &height);
    return {static_cast<float>(width) / PANGO_SCALE, static_cast<float>(height) / PANGO_SCALE};
}

std::string validUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    const std::unique_ptr<char, decltype(&g_free)> valid(
        g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), &g_free);
    return valid.get();
}

/// Where a line may break hardly depends on the language, so one serves for all.
PangoLanguage* breakingLanguage() { return pango_language_from_string("en"); }

/// The byte where the first stretch of more than `most` characters without a place to break begins, and
/// the byte where it ends; both are npos when there is none.
std::pair<size_t, size_t> findUnbrokenStretch(std::string_view text, int most) {
    const int characters = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
    std::vector<PangoLogAttr> breaks(characters + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, breakingLanguage(), breaks.data(),
                        characters + 1);
    size_t start = 0;
    int length = 0;
    const char* at = text.data();
    for (int character = 0; character < characters; ++character, at = g_utf8_next_char(at)) {
        const auto byte = static_cast<size_t>(at - text.data());
        if (breaks[character].is_line_break) {
            if (length > most) return {start, byte};
            start = byte;
            length = 0;
        }
        ++length;
    }
    if (length > most) return {start, text.size()};
    return {std::string_view::npos, std::string_view::npos};
}

/// As `findUnbrokenStretch`, but it looks at the start of a long text first, where a flood starts. A stretch
/// found there may go on beyond it.
std::pair<size_t, size_t> longUnbrokenStretch(std::string_view text, int most) {
    constexpr size_t kFirstLook = 1024;
    if (text.size() > 2 * kFirstLook) {
        const auto found = findUnbrokenStretch(wholeCharacters(text, kFirstLook), most);
        if (found.first != std::string_view::npos) return found;
    }
    return findUnbrokenStretch(text, most);
}

/// Takes the next paragraph off a valid text. Shaping slows down with a paragraph's length, so a huge one is
/// split; `broken` tells whether the text itself broke the line there. A stretch with nowhere to break, such
/// as a flood of letters, spaces or combining marks, is wrapped letter by letter, which slows down with the
/// square of its length; such a stretch is set apart and cut into short pieces.
std::string takeParagraph(std::string_view& text, bool& broken) {
    constexpr size_t kMostBytes = 4000;
    // Shorter paragraphs are quick to lay out whatever they hold.
    constexpr size_t kQuickBytes = 512;
    constexpr size_t kPieceBytes = 256;
    constexpr int kMostUnbroken = 100;
    size_t end = text.substr(0, kMostBytes).find('\n');
    if (end == std::string_view::npos && text.size() > kMostBytes) end = text.rfind(' ', kMostBytes);
    size_t separator = end == std::string_view::npos ? 0 : 1;
    broken = separator == 1 && text[end] == '\n';
    if (separator == 0) end = wholeCharacters(text, kMostBytes).size();
    if (end > kQuickBytes) {
        const auto [from, to] = longUnbrokenStretch(text.substr(0, end), kMostUnbroken);
        const size_t shorter = from > 0 ? from : wholeCharacters(text.substr(0, to), kPieceBytes).size();
        if (from != std::string_view::npos && shorter < end) {
            end = shorter;
            separator = 0;
            broken = false;
        }
    }
    std::string paragraph(text.substr(0, end));
    text.remove_prefix(end + separator);
    return paragraph;
}

void setSource(cairo_t* cairo, Color color) {
    const Tint tint = Tint::of(color);
    cairo_set_source_rgb(cairo, tint.r, tint.g, tint.b);
}

void paintParagraph(cairo_t* cairo, PangoLayout* layout, float top, const TextStyle& style) {
    if (style.outlineWidth > 0) {
        cairo_move_to(cairo, 0, top);
        pango_cairo_layout_path(cairo, layout);
        setSource(cairo, style.outline);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cairo, style.outlineWidth * 2);
        cairo_stroke(cairo);
    }
    cairo_move_to(cairo, 0, top);
    setSource(cairo, style.color);
    pango_cairo_show_layout(cairo, layout);
    cairo_new_path(cairo);
}

}  // namespace

TypesetText::TypesetText(std::string_view text, const TextStyle& style, float width, std::string language)
    : style_(style), language_(std::move(language)), size_{width, 0} {
    const std::string valid = validUtf8(text);
    if (valid.empty()) return;
    const auto layout = makeLayout(style_, width, language_);
    for (std::string_view rest = valid; !rest.empty();) {
        bool broken = false;
        std::string paragraph = takeParagraph(rest, broken);
        const Size size = setAndMeasure(layout.get(), paragraph);
        missingGlyphs_ += pango_layout_get_unknown_glyphs_count(layout.get());
        paragraphs_.push_back({std::move(paragraph), size_.height, size.height});
        size_.height += size.height;
        if (broken && !rest.empty()) size_.height += style_.paragraphGap * style_.fontSize;
        if (width <= 0) size_.width = std::max(size_.width, std::ceil(size.width) + 1);
    }
}

bool TypesetText::cutsWords() const {
    const auto layout = makeLayout(style_, size_.width, language_);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    return std::ranges::any_of(paragraphs_, [&](const Paragraph& paragraph) {
        return setAndMeasure(layout.get(), paragraph.text).width > size_.width;
    });
}

Image TypesetText::paint(PixelBox box, float zoom) const {
    Image image(box.width, box.height);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.row(0)),
                                            CAIRO_FORMAT_ARGB32, box.width, box.height, box.width * 4);
    cairo_t* cairo = cairo_create(surface);
    cairo_translate(cairo, -box.x, -box.y);
    cairo_scale(cairo, zoom, zoom);
    const auto layout = makeLayout(style_, size_.width, language_);
    const float from = static_cast<float>(box.y) / zoom - style_.fontSize;
    const float to = static_cast<float>(box.y + box.height) / zoom + style_.fontSize;
    for (const Paragraph& paragraph : paragraphs_) {
        if (paragraph.top > to || paragraph.top + paragraph.height < from) continue;
        setAndMeasure(layout.get(), paragraph.text);
        paintParagraph(cairo, layout.get(), paragraph.top, style_);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    // Cairo's words hold blue in their first byte.
    for (Pixel& pixel : image.pixels()) std::swap(pixel.r, pixel.b);
    return image;
}

TextParts::TextParts(std::string_view text) : text_(validUtf8(text)) {}

TextPart TextParts::next(size_t mostBytes) {
    // Even an empty line costs a layout of its own.
    constexpr size_t kLineBytes = 32;
    TextPart part;
    for (size_t cost = 0; !empty();) {
        std::string_view rest = std::string_view(text_).substr(read_);
        bool broken = false;
        const std::string paragraph = takeParagraph(rest, broken);
        cost += paragraph.size() + kLineBytes;
        if (!part.text.empty() && cost > mostBytes) break;
        part.text += paragraph;
        read_ = text_.size() - rest.size();
        part.endsLine = broken;
        // A cut inside a paragraph ends the part, so that its piece is typeset just as in the whole text.
        if (!broken) break;
        part.text += '\n';
    }
    return part;
}

}  // namespace engine
