/*
 * Builds node trees and timeline actions from JSON resources. A scene goes from loadScene through
 * parseScene to makeTree, which makes each node by its kind, sets what all kinds share and then
 * adds the children. A timeline is read track by track and handed to playTracks with the range of
 * frames to play. Broken input is reported through Resources but does not stop the work: defaults
 * take the place of what is absent.
 */
#include "engine/files/scene_file.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/actions/timeline.h"
#include "engine/engine.h"
#include "engine/files/json.h"
#include "engine/files/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/text/bitmap_label.h"
#include "engine/text/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"

namespace engine {
namespace {

// The root is at depth 0, so nodes down to depth 64 are made and anything below is left out, which
// bounds the recursion in makeTree.
constexpr int kMostDepth = 64;

// Each half has its own fallback, so one number may be given without the other.
Vec2 pairOf(Json json, Vec2 fallback) {
    return {json.at(0).number(fallback.x), json.at(1).number(fallback.y)};
}

Color colorOf(Json json) {
    const auto channel = [&](size_t index) { return static_cast<std::uint8_t>(json.at(index).integer(255)); };
    return {channel(0), channel(1), channel(2)};
}

/// The enumerator whose place in `names` the text has.
template <class Enum>
Enum choiceOf(Json json, std::initializer_list<std::string_view> names, Enum fallback) {
    // The position found is cast straight to the enumerator, so each list of names must follow the
    // order in which its enum is declared: "end" in {"start", "center", "end"} becomes the
    // enumerator with value 2.
    const auto found = std::ranges::find(names, json.text());
    return found == names.end() ? fallback : static_cast<Enum>(found - names.begin());
}

template <class T>
std::shared_ptr<T> makeWithPicture(Json json) {
    auto sprite = make<T>();
    // Without a picture in the file the setter is not called at all, and the node stays as its
    // constructor left it.
    if (json["picture"].isText()) sprite->setPicture(json["picture"].text());
    sprite->setFlipped(json["flip"].flag());
    return sprite;
}

std::shared_ptr<Node> makeLabel(Json json) {
    const auto& translate = Engine::current().language().translate;
    const std::string key(json["key"].text());
    // Sizes and widths are clamped, so that no number in a file reaches the text code out of
    // range. An outline colour without a width gets a width of 2; with neither, the width is 0.
    const TextStyle style{
        .fontSize = std::clamp(json["font-size"].number(TextStyle{}.fontSize), 1.0f, 500.0f),
        .bold = json["bold"].flag(),
        .align = choiceOf(json["align"], {"start", "center", "end"}, Align::Center),
        .color = colorOf(json["color"]),
        .outline = colorOf(json["outline"]),
        .outlineWidth =
            std::clamp(json["outline-width"].number(json["outline"].isArray() ? 2 : 0), 0.0f, 50.0f),
        .lineSpacing = std::clamp(json["line-spacing"].number(), 0.0f, 4.0f),
        .paragraphGap = std::clamp(json["paragraph-gap"].number(), 0.0f, 4.0f),
    };
    // A key is translated when a translator is set. Otherwise the literal text is used, and the
    // key itself stands in when there is no text.
    auto label =
        make<Label>(!key.empty() && translate ? translate(key) : std::string(json["text"].text(key)), style);
    label->setVerticalAlign(choiceOf(json["valign"], {"top", "center", "bottom"}, VerticalAlign::Center));
    return label;
}

std::shared_ptr<Node> makeLayout(Json json) {
    auto layout = make<Layout>();
    layout->setClipping(json["clip"].flag());
    return layout;
}

std::shared_ptr<Node> makeLoadingBar(Json json) {
    auto bar = makeWithPicture<LoadingBar>(json);
    bar->setPercent(json["percent"].number(100));
    bar->setGrows(choiceOf(json["direction"], {"right", "left"}, LoadingBar::Grows::Right));
    return bar;
}

std::shared_ptr<Node> makeSlider(Json json) {
    auto slider = makeWithPicture<Slider>(json);
    slider->setParts(json["fill"].text(), json["knob"].text());
    slider->setPercent(json["percent"].integer());
    return slider;
}

std::shared_ptr<Node> makeOfKind(Json json) {
    const std::string_view kind = json["kind"].text();
    if (kind == "sprite") return makeWithPicture<Sprite>(json);
    if (kind == "text") return makeLabel(json);
    if (kind == "bitmap-text")
        return make<BitmapLabel>(json["font"].text(), std::string(json["text"].text()));
    if (kind == "layout") return makeLayout(json);
    if (kind == "loading-bar") return makeLoadingBar(json);
    if (kind == "slider") return makeSlider(json);
    if (kind == "particles") return make<ParticleSystem>(json["file"].text());
    // An unknown or absent kind still gives a node, so its name, position and children are kept.
    return make<Node>();
}

// Makes a node and, by calling itself, all that hangs below it. The kind's own settings come
// first, from makeOfKind; the shared ones follow and apply to every kind.
std::shared_ptr<Node> makeTree(Json json, int depth) {
    auto node = makeOfKind(json);
    node->setName(json["name"].text());
    node->setTag(json["tag"].integer(Node::kNoTag));
    node->setZ(json["z"].integer());
    node->setPosition(pairOf(json["position"], {}));
    // The fallback is the anchor that the node already has, so a kind with a different default
    // keeps it.
    node->setAnchor(pairOf(json["anchor"], node->anchor()));
    node->setScale(pairOf(json["scale"], {1, 1}));
    node->setRotation(json["rotation"].number());
    node->setVisible(json["visible"].flag(true));
    node->setOpacity(json["opacity"].integer(Node::kOpaque));
    // Set only when given, so that a node without a size in the file keeps the one it got when it
    // was made.
    if (json["size"].isArray()) node->setSize({json["size"].at(0).number(), json["size"].at(1).number()});
    // A label has already taken this colour into its TextStyle in makeLabel.
    if (json["kind"].text() != "text") node->setColor(colorOf(json["color"]));
    const Json children = json["children"];
    for (size_t index = 0; index < children.size() && depth < kMostDepth; ++index) {
        node->addChild(makeTree(children.at(index), depth + 1));
    }
    return node;
}

Track trackOf(Json json) {
    Track track;
    // These names must also follow the order of the enumerators; a property not listed here
    // becomes Unknown.
    track.property = choiceOf(json["property"],
                              {"position", "scale", "rotation", "opacity", "color", "visible", "picture"},
                              Track::Property::Unknown);
    for (size_t index = 0; index < json["node"].size(); ++index)
        track.node.push_back(json["node"].at(index).integer());
    for (size_t index = 0; index < json["keys"].size(); ++index) {
        const Json key = json["keys"].at(index);
        const Json value = key["value"];
        // The value is read both as numbers and as text, whatever the property: an array such as
        // [10, 20] fills the numbers, a string fills the picture. An ease name that is not known
        // becomes linear.
        track.keys.push_back({.frame = key["frame"].number(),
                              .numbers = {value.at(0).number(), value.at(1).number(), value.at(2).number()},
                              .picture = std::string(value.text()),
                              .ease = Ease::named(key["ease"].text()).value_or(Ease::Linear)});
    }
    return track;
}

}  // namespace

std::shared_ptr<Node> parseScene(std::string_view contents, std::string_view name) {
    // Json only points into the document, so the document must live until the tree is built.
    const rapidjson::Document document = Json::parse(contents);
    const Json root = Json(&document)["root"];
    if (!root.isObject()) Engine::current().resources().reportFault(name, "not a scene file");
    // Goes on even after a fault: a root that is no object becomes a plain node, so callers get a
    // node in any case.
    return makeTree(root, 0);
}

std::shared_ptr<Node> loadScene(std::string_view file) {
    // A missing file is parsed as empty text. Its fault is logged by read, and the second one from
    // parseScene is dropped because the name is already known.
    return parseScene(Engine::current().resources().read(file).value_or(""), file);
}

Action playTimeline(std::string_view file, std::string_view clip, float speed) {
    Resources& resources = Engine::current().resources();
    const rapidjson::Document document = Json::parse(resources.read(file).value_or(""));
    const Json timeline = Json(&document)["timeline"];
    const Json span = timeline["clips"][clip];
    // An empty clip name asks for no clip in particular, so it is not a fault.
    if (!clip.empty() && !span.isArray())
        resources.reportFault(file, "it has no clip \"" + std::string(clip) + '"');
    std::vector<Track> tracks;
    for (size_t index = 0; index < timeline["tracks"].size(); ++index) {
        tracks.push_back(trackOf(timeline["tracks"].at(index)));
    }
    // A clip is a pair of first and last frame. With a length of 120, [10, 40] plays 10 to 40,
    // [10] plays 10 to 120, and a clip that was not found plays the whole timeline, 0 to 120.
    const Vec2 frames = pairOf(span, {0, timeline["length"].number()});
    return playTracks(std::move(tracks), frames.x, frames.y, speed);
}

}  // namespace engine
