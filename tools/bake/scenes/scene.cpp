/*
 * Turns the element tree of one scene into JSON text. compileScene() reads the tree and gives it
 * to a Compiler, which walks down from the root: each node is placed in its parent's Space and
 * hands its own Space to its children. Clips and tracks met on the way gather in members that the
 * whole walk shares, and are written as the timeline once the root is done. Faults are collected
 * rather than stopping the walk, so one run can report many, and the text is returned only if
 * there were none.
 */
#include "scenes/scene.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "scenes/placement.h"

namespace bake {
namespace {

using Json = rapidjson::Value;
using Words = std::vector<std::string>;

// The size of a scene that states no frame. Its height also puts the page's origin at the
// drawing's 0 1210.
constexpr const char* kDesignSize = "680 1210";

// Decides in value() how an attribute's text is checked and whether it becomes a number, an array
// or a string. Geometry is left to place().
enum class Type { Geometry, Text, Integer, Byte, Number, Boolean, Colour, Choice, Resource, TextKey };

struct Attribute {
    Type type;
    // The words allowed for a Choice; empty for the other types.
    Words choices;
};

using Attributes = std::map<std::string, Attribute>;

/// A kind of node: its usual anchor, whether it draws anything itself, and its attributes beyond the common
/// ones.
struct Kind {
    Pair anchor;
    // A node that draws has a density of 1 until a picture gives another.
    bool draws;
    Attributes attributes;
    // contentOf() asks for each of these and drops the answer, just to have a missing one
    // reported.
    Words required;
};

// Searched before a kind's own attributes, so a name in this table cannot be given another type by
// a kind.
const Attributes kCommonAttributes = {
    {"x", {Type::Geometry}},     {"y", {Type::Geometry}},      {"at", {Type::Geometry}},
    {"frame", {Type::Geometry}}, {"anchor", {Type::Geometry}}, {"size", {Type::Geometry}},
    {"scale", {Type::Geometry}}, {"name", {Type::Text}},       {"tag", {Type::Integer}},
    {"z", {Type::Integer}},      {"rotation", {Type::Number}}, {"visible", {Type::Boolean}},
    {"opacity", {Type::Byte}},   {"color", {Type::Colour}},
};

constexpr Pair kCorner{0, 0};
constexpr Pair kMiddle{0.5, 0.5};

// Also the list of elements that node() accepts. `animate` and `clip` are absent because
// children() takes them out first, and `scene` because compile() renames it.
const std::map<std::string, Kind> kKinds = {
    {"node", {kCorner, false}},
    {"layout", {kCorner, false, {{"clip", {Type::Boolean}}}}},
    {"sprite", {kMiddle, true, {{"picture", {Type::Resource}}, {"flip", {Type::Boolean}}}}},
    {"text",
     {kMiddle,
      true,
      {{"key", {Type::TextKey}},
       {"text", {Type::Text}},
       {"font-size", {Type::Number}},
       {"bold", {Type::Boolean}},
       {"align", {Type::Choice, {"start", "center", "end"}}},
       {"valign", {Type::Choice, {"top", "center", "bottom"}}},
       {"outline", {Type::Colour}},
       {"outline-width", {Type::Number}},
       {"line-spacing", {Type::Number}},
       {"paragraph-gap", {Type::Number}}}}},
    {"bitmap-text", {kMiddle, true, {{"font", {Type::Resource}}, {"text", {Type::Text}}}, {"font"}}},
    {"loading-bar",
     {kMiddle,
      true,
      {{"picture", {Type::Resource}},
       {"percent", {Type::Number}},
       {"direction", {Type::Choice, {"right", "left"}}}},
      {"picture"}}},
    {"slider",
     {kMiddle,
      true,
      {{"picture", {Type::Resource}},
       {"fill", {Type::Resource}},
       {"knob", {Type::Resource}},
       {"percent", {Type::Number}}},
      {"picture"}}},
    {"particles", {kCorner, true, {{"file", {Type::Resource}}}, {"file"}}},
};

// The first is what a key gets when it names no easing, so Linear must stay in front.
const Words kEasings = {"Linear", "SineInOut", "QuadIn", "QuadOut", "BackIn", "BackOut", "ExpoOut"};

// The reference points into the constant tables and stays valid. The kind must be a known one,
// which node() checks before anything gets here.
const Attribute& attributeOf(const Element& node, const std::string& name) {
    for (const Attributes* attributes : {&kCommonAttributes, &kKinds.at(node.kind).attributes}) {
        if (attributes->contains(name)) return attributes->at(name);
    }
    fail("<{}> has no attribute '{}'", node.kind, name);
}

int parseByte(std::string_view text) {
    const int value = parseInteger(text);
    if (value < 0 || value > 255) fail("{} is not from 0 to 255", value);
    return value;
}

/// The node that an `animate` moves.
struct Animated {
    const Element& node;
    // Indexes into the `children` arrays from the root down; empty for the root itself.
    const std::vector<int>& path;
    // The resting place, on which `offset` and `scale` keys build.
    const Placement& placement;
    // The space that holds the node, whose density turns the lengths in keys into pixels.
    const Space& parent;
};

/// Builds the JSON of one scene.
class Compiler {
public:
    Compiler(const SceneContext& context, Errors& errors) : context_(context), errors_(errors) {}

    // Serves for one scene only, since it moves the gathered clips and tracks out. The root is
    // taken by value because its kind and attributes are changed here.
    std::string compile(Element root) {
        if (root.kind != "scene") throw SourceError(root.source, "a scene's outermost element is <scene>");
        root.kind = "node";
        if (!root.has("frame")) root.attributes.emplace("size", kDesignSize);
        root.attributes.emplace("anchor", "0 0");
        Space page;
        // If the frame is faulty, the origin stays at 0 0 and the walk still goes on to find
        // further faults.
        errors_.attempt(root.source, [&] { page.origin = lowerLeftOf(root); });

        // The root has to be built before the timeline is filled: walking it is what sets length_,
        // clips_ and tracks_.
        Json timeline(rapidjson::kObjectType);
        set(document_.SetObject(), "root", node(root, page, {}));
        set(timeline, "length", Json(length_));
        set(timeline, "clips", std::move(clips_));
        set(timeline, "tracks", std::move(tracks_));
        set(document_, "timeline", std::move(timeline));

        rapidjson::StringBuffer buffer;
        rapidjson::Writer writer(buffer);
        document_.Accept(writer);
        return buffer.GetString();
    }

private:
    // The drawing's y grows downwards, so the lower edge is y plus height: a frame at 10 20 of 100
    // by 50 gives 10 70. With the design size it is 0 1210, and the drawing's point 100 200 then
    // lies at 100 1010 in the root.
    Pair lowerLeftOf(const Element& root) const {
        if (!root.has("frame")) return {0, parsePair(root.get("size")).y};
        const Box frame = context_.catalogue.box(root.get("frame"));
        return {frame.x, frame.y + frame.height};
    }

    // Returns an object even after a fault, so that the children and siblings are checked too.
    // Only an unknown kind ends the descent, as there is no table to check it against.
    Json node(const Element& element, const Space& parent, const std::vector<int>& path) {
        Json json(rapidjson::kObjectType);
        if (!kKinds.contains(element.kind)) {
            errors_.add(element.source, fmt::format("<{}> is not a kind of node", element.kind));
            return json;
        }
        set(json, "kind", string(element.kind));
        // Each attribute is tried by itself, so a bad one does not hide the next.
        for (const auto& stated : element.attributes) {
            errors_.attempt(element.source, [&] {
                const auto& [name, text] = stated;
                const Attribute& attribute = attributeOf(element, name);
                // Geometry goes through place() instead. Writing it here as well would put
                // `anchor`, `scale` or `size` into the object twice.
                if (attribute.type != Type::Geometry) set(json, name, value(attribute, text));
            });
        }
        // Keeps its defaults if placing fails, which is enough to go on through the children.
        Placement placement;
        errors_.attempt(element.source, [&] { placement = place(element, contentOf(element), parent); });
        set(json, "position", pair(placement.position));
        set(json, "anchor", pair(placement.anchor));
        set(json, "scale", pair(placement.scale));
        if (placement.size) set(json, "size", pair(*placement.size));
        set(json, "children", children({element, path, placement, parent}));
        return json;
    }

    Json children(const Animated& owner) {
        Json nodes(rapidjson::kArrayType);
        for (const Element& child : owner.node.children) {
            // Tracks and clips go to the timeline and take no index: a node, an animate and a
            // second node get the indexes 0 and 1.
            if (child.kind == "animate") {
                errors_.attempt(child.source, [&] { addTrack(child, owner); });
            } else if (child.kind == "clip") {
                errors_.attempt(child.source, [&] { addClip(child); });
            } else {
                std::vector<int> path = owner.path;
                // The size before the append is the index that the child is about to get. It has
                // to match the finished array, because tracks find their node by it.
                path.push_back(int(nodes.Size()));
                append(nodes, node(child, owner.placement.space, path));
            }
        }
        return nodes;
    }

    Content contentOf(const Element& element) const {
        const Kind& kind = kKinds.at(element.kind);
        // A missing attribute ends the work here, before a placement is made from incomplete
        // content.
        for (const auto& name : kind.required) element.get(name);
        Content content{.anchor = kind.anchor};
        if (element.has("frame")) content.frame = context_.catalogue.box(element.get("frame"));
        // A node or layout without a frame keeps no density. This must come before the picture,
        // whose own density replaces the 1.
        if (kind.draws || content.frame) content.density = 1;
        if (element.has("picture")) {
            const std::string output = context_.oven.find(element.get("picture"));
            if (!output.ends_with(".png")) fail("'{}' is not a picture", output);
            content.picture = context_.oven.boxOf(output);
            content.density = context_.catalogue.scaleOf(output);
        }
        return content;
    }

    // Cases that return convert the text; those that break have only checked it, and it is written
    // as it stands.
    Json value(const Attribute& attribute, const std::string& text) {
        switch (attribute.type) {
            case Type::Integer: return Json(parseInteger(text));
            case Type::Byte: return Json(parseByte(text));
            case Type::Number: return number(parseNumber(text));
            case Type::Boolean: return Json(parseBoolean(text));
            case Type::Colour: return colour(parseColour(text));
            // The output's name is dropped: the JSON keeps the name that the scene uses.
            case Type::Resource: context_.oven.find(text); break;
            case Type::TextKey:
                if (!context_.texts.contains(text)) fail("there is no text '{}'", text);
                break;
            case Type::Choice:
                if (!std::ranges::count(attribute.choices, text)) {
                    fail("'{}' is not one of {}", text, fmt::join(attribute.choices, ", "));
                }
                break;
            // Geometry does not get this far, as node() skips it and keyValue() asks only for a
            // picture.
            case Type::Geometry:
            case Type::Text: break;
        }
        return string(text);
    }

    // Clips belong to the whole scene whichever element holds them, so their names must differ
    // across all of it. A clip may begin and end on the same frame.
    void addClip(const Element& clip) {
        clip.allowOnly({"name", "from", "to"});
        const int from = parseInteger(clip.get("from"));
        const int to = parseInteger(clip.get("to"));
        if (from < 0 || to < from) fail("a clip cannot run from {} to {}", from, to);
        // AddMember does not look for an existing name, so a second one would simply be added.
        if (clips_.HasMember(clip.get("name").c_str())) fail("a second clip '{}'", clip.get("name"));
        set(clips_, clip.get("name"), numbers({double(from), double(to)}));
        // A clip may run past the last key, and the timeline then lasts as long as the clip.
        length_ = std::max(length_, to);
    }

    void addTrack(const Element& animate, const Animated& target) {
        animate.allowOnly({"property", "keys"});
        const std::string& property = animate.get("property");
        Json track(rapidjson::kObjectType);
        set(track, "node", numbers({target.path.begin(), target.path.end()}));
        set(track, "property", string(property == "offset" ? "position" : property));
        set(track, "keys", keys(animate.get("keys"), property, target));
        // Appended last, so that a fault in the keys leaves no half-made track behind.
        append(tracks_, std::move(track));
    }

    /// "frame: value easing; ..."
    Json keys(const std::string& list, const std::string& property, const Animated& target) {
        Json keys(rapidjson::kArrayType);
        // Lets the first key stand at 0 while a negative frame fails the same test as a repeated
        // one.
        int lastFrame = -1;
        for (const auto& text : split(list, ';')) {
            // Allows a semicolon after the last key.
            if (trim(text).empty()) continue;
            const auto parts = split(text, ':');
            Words values = words(parts.back());
            if (parts.size() != 2 || values.empty())
                fail("'{}' is not a key of the form 'frame: value'", trim(text));
            const int frame = parseInteger(trim(parts[0]));
            if (frame <= lastFrame) fail("the frames of keys must rise from 0, but {} does not", frame);
            lastFrame = frame;

            // Only the last word can be an easing. In '12: 100 40 BackOut' it is taken off after
            // it has been written, and '100 40' is left as the value.
            const bool eased = std::ranges::count(kEasings, values.back());
            Json key(rapidjson::kObjectType);
            set(key, "frame", Json(frame));
            set(key, "ease", string(eased ? values.back() : kEasings.front()));
            if (eased) values.pop_back();
            set(key, "value", keyValue(fmt::format("{}", fmt::join(values, " ")), property, target));
            append(keys, std::move(key));
        }
        // Reached with an empty list or one of semicolons alone.
        if (keys.Empty()) fail("<animate> has no keys");
        length_ = std::max(length_, lastFrame);
        return keys;
    }

    // Pairs are scaled by the parent's density but not flipped, so y points up here. With a
    // density of 2 and a node at 100 50, the key '10 5' means 20 10 as a `position` and 120 60 as
    // an `offset`.
    Json keyValue(const std::string& text, const std::string& property, const Animated& target) {
        if (property == "position") return pair(parsePair(text) * target.parent.density);
        if (property == "offset")
            return pair(target.placement.position + parsePair(text) * target.parent.density);
        // A factor on the node's own scale: 0.5 0.5 with a key of 2 2 gives 1 1.
        if (property == "scale") return pair(target.placement.scale * parseOneOrTwo(text));
        // Single values are written as arrays of one number, with `visible` as 0 or 1.
        if (property == "rotation") return numbers({parseNumber(text)});
        if (property == "opacity") return numbers({double(parseByte(text))});
        if (property == "visible") return numbers({double(parseBoolean(text))});
        if (property == "color") return colour(parseColour(text));
        // The lookup fails if this kind of node has no picture to change.
        if (property == "picture") return value(attributeOf(target.node, property), text);
        fail("'{}' cannot be animated", property);
    }

    // Copies the characters into the document's memory, so the argument may be a temporary.
    Json string(const std::string& text) { return {text.c_str(), document_.GetAllocator()}; }
    Json pair(Pair pair) { return numbers({pair.x, pair.y}); }
    // Splits 0xRRGGBB, so 0xff8000 becomes 255, 128, 0. The top part is not masked, so no bits may
    // be set above these 24.
    Json colour(Colour rgb) {
        return numbers({double(rgb >> 16), double(rgb >> 8 & 0xff), double(rgb & 0xff)});
    }

    /// Rounded, so that the noise of the arithmetic does not show in the file.
    static Json number(double value) {
        // Six decimals are kept, so 0.1 + 0.2 is written as 0.3 and 2.0000001 as 2.
        const double rounded = std::round(value * 1e6) / 1e6;
        // Whole values become integers to be written as 2 and not 2.0; the limit keeps the
        // conversion within the range of an int.
        const bool whole = rounded == std::trunc(rounded) && std::abs(rounded) < 1e9;
        return whole ? Json(int(rounded)) : Json(rounded);
    }

    Json numbers(const std::vector<double>& values) {
        Json array(rapidjson::kArrayType);
        for (const double value : values) append(array, number(value));
        return array;
    }

    // Items are passed by value and moved in, because a rapidjson value cannot be copied
    // implicitly.
    void append(Json& array, Json item) { array.PushBack(item, document_.GetAllocator()); }

    // Does not replace a member of the same name, so callers must set each name once.
    void set(Json& object, const std::string& name, Json item) {
        object.AddMember(string(name), item, document_.GetAllocator());
    }

    const SceneContext& context_;
    Errors& errors_;
    // Its allocator holds the strings and arrays of all the values made here, so it has to live as
    // long as they do.
    rapidjson::Document document_;
    Json clips_{rapidjson::kObjectType};
    Json tracks_{rapidjson::kArrayType};
    // The highest frame that a clip or key reaches; 0 without a timeline.
    int length_ = 0;
};

}  // namespace

// Faults go first into a list of this scene's own, so that those already in context.errors do not
// make it fail. They are then passed on, and the first is also thrown.
std::string compileScene(const fs::path& file, const SceneContext& context) {
    Errors errors;
    std::string json;
    // Also catches what ends the compilation outright, such as a wrong outermost element.
    errors.attempt(
        {file}, [&] { json = Compiler(context, errors).compile(readScene(file, context.subtrees, errors)); });
    const auto messages = errors.messages();
    if (messages.empty()) return json;
    for (const auto& message : messages) context.errors.add(message);
    throw SourceError(messages.front());
}

}  // namespace bake
