/*
 * Cuts groups out of an SVG drawing as markup of their own, and exchanges colours in such markup.
 * Loading a drawing indexes its elements by id and collects its style sheets. Drawing::cut
 * resolves the ids and hands the elements to a Cutter, which writes them and notes each element
 * they refer to. Those are written into the definitions, where they can lead to further ones. A
 * Cutter gathers state as it writes, so each cut gets a new one.
 */
#include "pictures/drawing.h"

#include <algorithm>

namespace bake {
namespace {

using Names = std::initializer_list<std::string_view>;

bool isOneOf(std::string_view name, Names names) { return std::ranges::find(names, name) != names.end(); }

/// Elements that hold shapes without showing them. On the way to a wanted group they count as plain groups.
bool isContainer(pugi::xml_node element) {
    return isOneOf(element.name(), {"defs", "symbol", "clipPath", "mask", "pattern"});
}

/// Vector editors leave their own elements and attributes in a file, under a prefix.
bool belongsToEditor(std::string_view name) {
    // Namespace declarations are dropped as well, so a cut has to be placed in a document that
    // declares them, as the one behind Canvas::drawSvg does.
    return name.starts_with("xmlns") ||
           (name.find(':') != std::string::npos && !isOneOf(name, {"xlink:href", "xml:space"}));
}

bool isLink(std::string_view attribute) { return attribute == "href" || attribute == "xlink:href"; }

std::string_view linkOf(pugi::xml_node element) {
    return element.attribute(element.attribute("href") ? "href" : "xlink:href").value();
}

bool hidesElement(std::string_view declaration) {
    // Splitting at spaces and colons makes "display:none" and " display : none" the same two
    // words.
    const auto parts = words(declaration, " :");
    return parts.size() == 2 && parts[0] == "display" && parts[1] == "none";
}

bool isSwitchedOff(pugi::xml_node element) {
    return std::string_view(element.attribute("display").value()) == "none" ||
           std::ranges::any_of(words(element.attribute("style").value(), ";"), hidesElement);
}

// Groups that are asked for, and those around them, are written without the isLeftOut test, so
// they can be switched off in the file. Removing the declaration lets them show. The others are
// kept, each closed by ';'.
std::string switchedOn(std::string_view style) {
    std::string kept;
    for (const auto& declaration : words(style, ";")) {
        if (!hidesElement(declaration)) kept += declaration + ';';
    }
    return kept;
}

/// The drawing's page as an element that moves nothing and cuts nothing off, but gives percentages their
/// meaning.
std::string openPage(pugi::xml_node root) {
    // Without a viewBox, the width and height count from 0, with 100 for a missing one. Giving the
    // same numbers as size and as viewBox keeps the scale at 1.
    const Box page = root.attribute("viewBox") ? parseBox(root.attribute("viewBox").value())
                                               : Box{0, 0, root.attribute("width").as_double(100),
                                                     root.attribute("height").as_double(100)};
    return fmt::format(
        R"(<svg x="{0}" y="{1}" width="{2}" height="{3}" viewBox="{0} {1} {2} {3}" style="overflow:visible">)",
        page.x, page.y, page.width, page.height);
}

}  // namespace

/// Writes out one cut, following its references.
class Drawing::Cutter {
public:
    // `hidden_` holds views of the caller's strings, so `hidden` must outlive the Cutter.
    Cutter(const Drawing& drawing, const std::vector<std::string>& hidden)
        : drawing_(drawing), hidden_(hidden.begin(), hidden.end()) {}

    std::string cut(const std::vector<pugi::xml_node>& groups) {
        const pugi::xml_node root = drawing_.file_.root();
        std::string head = openPage(root);
        // The root becomes a plain group, so that its fill or style still reaches the shapes. The
        // attributes left out describe the page, which openPage has already written.
        open(head, root, "g", {"x", "y", "width", "height", "viewBox", "preserveAspectRatio", "version"});
        for (const auto sheet : drawing_.styleSheets_) write(head, sheet, "style");

        // The body is kept apart because writing it fills `referenced_`, yet the definitions have
        // to stand before it.
        std::string body;
        if (groups.empty()) writeChildren(body, root);
        for (const auto group : groups) writeInPlace(body, group);

        // The definitions come first: of two elements with one id the first counts, and these are complete.
        head += "<defs>";
        // NOLINTNEXTLINE(modernize-loop-convert): writing one may add more.
        for (std::size_t i = 0; i < referenced_.size(); ++i)
            write(head, referenced_[i], referenced_[i].name());
        return head + "</defs>" + body + "</g></svg>";
    }

private:
    // For wanted groups and their ancestors only: a wanted clipPath would show nothing under its
    // own name. Referenced elements keep theirs, since a clip-path needs a real clipPath.
    static const char* shownName(pugi::xml_node element) {
        return isContainer(element) ? "g" : element.name();
    }

    // Opens the ancestors from the outside in, so that their transforms and inherited styles
    // apply, and closes them in reverse. For root > a > b > group the list is {b, a} and the
    // result is a around b around the group. The siblings are not written.
    void writeInPlace(std::string& out, pugi::xml_node group) {
        std::vector<pugi::xml_node> ancestors;
        for (auto above = group.parent(); above && above != drawing_.file_.root(); above = above.parent()) {
            ancestors.push_back(above);
        }
        // The root's parent is the document node, which the loop has just collected, so this must
        // return before the ancestors are opened.
        if (group == drawing_.file_.root()) return writeChildren(out, group);
        for (auto above = ancestors.rbegin(); above != ancestors.rend(); ++above)
            open(out, *above, shownName(*above));
        write(out, group, shownName(group));
        for (const auto above : ancestors) out += fmt::format("</{}>", shownName(above));
    }

    void write(std::string& out, pugi::xml_node element, const char* name) {
        open(out, element, name);
        writeChildren(out, element);
        out += fmt::format("</{}>", name);
    }

    void writeChildren(std::string& out, pugi::xml_node parent) {
        for (const auto child : parent.children()) {
            if (child.type() != pugi::node_element) {
                // The text of a style sheet can hold url(#id) too, and what it names must come
                // along.
                followUrls(child.value(), parent);
                out += escapeXml(child.value());
            } else if (!isLeftOut(child)) {
                write(out, child, child.name());
            }
        }
    }

    bool isLeftOut(pugi::xml_node element) const {
        // Nothing is lost here: elements of defs that are in use come back through `referenced_`,
        // and cut has already written the style sheets.
        if (isOneOf(element.name(), {"defs", "style", "title", "desc", "metadata"})) return true;
        if (belongsToEditor(element.name()) || isSwitchedOff(element)) return true;
        if (hidden_.contains(element.attribute("id").value())) return true;
        // A hidden group's copies go with it, but its shape may still cut others.
        const std::string_view link = linkOf(element);
        return link.starts_with('#') && hidden_.contains(link.substr(1)) && !isContainer(element.parent());
    }

    void open(std::string& out, pugi::xml_node element, const char* name, Names omitted = {}) {
        (out += '<') += name;
        for (const auto attribute : element.attributes()) {
            const std::string_view key = attribute.name();
            const std::string_view value = attribute.value();
            // Skipping comes before following, so a link in an editor's attribute neither pulls in
            // an element nor fails.
            if (key == "display" || belongsToEditor(key) || isOneOf(key, omitted)) continue;
            if (isLink(key)) follow(value, element);
            followUrls(value, element);
            out += fmt::format(R"( {}="{}")", key, escapeXml(key == "style" ? switchedOn(value) : value));
        }
        out += '>';
    }

    // Takes every url( in the value, with or without quotes: "url(#a) url('#b')" follows #a and
    // #b. Dropping the prefix moves the search forward on each round.
    void followUrls(std::string_view value, pugi::xml_node user) {
        for (auto at = value.find("url("); at != std::string::npos; at = value.find("url(")) {
            value.remove_prefix(at + 4);
            for (const auto& link : words(value.substr(0, value.find(')')), " '\"")) follow(link, user);
        }
    }

    void follow(std::string_view link, pugi::xml_node user) {
        if (link.starts_with("data:")) return;
        // A link without '#' is looked up as an empty id, which index never stores, so a link to
        // another file ends in the error below.
        const auto target = drawing_.elements_.find(link.starts_with('#') ? link.substr(1) : "");
        if (target == drawing_.elements_.end()) {
            throw SourceError(drawing_.file_.locate(user), fmt::format("'{}' is not in this drawing", link));
        }
        // Each target is queued once, so elements that refer to each other do not keep the loop in
        // cut going for ever.
        if (seen_.insert(target->first).second) referenced_.push_back(target->second);
    }

    const Drawing& drawing_;
    std::set<std::string_view> hidden_;
    std::set<std::string_view> seen_;
    // Grows while cut walks through it, so it is read by index; push_back would invalidate
    // iterators.
    std::vector<pugi::xml_node> referenced_;
};

Drawing::Drawing(const fs::path& file) : file_(file) {
    if (std::string_view(file_.root().name()) != "svg") throw SourceError({file}, "is not an SVG drawing");
    index(file_.root());
}

void Drawing::index(pugi::xml_node element) {
    const std::string_view id = element.attribute("id").value();
    // emplace keeps the first element of an id. A repeated id is only noted here: group refuses
    // it, while follow goes on with the first.
    if (!id.empty() && !elements_.emplace(id, element).second) ambiguousIds_.insert(id);
    if (std::string_view(element.name()) == "style") styleSheets_.push_back(element);
    for (const auto child : element.children()) index(child);
}

pugi::xml_node Drawing::group(const std::string& id) const {
    const auto found = elements_.find(id);
    if (found == elements_.end()) fail("{} has no group '{}'", file_.locate(file_.root()).file, id);
    if (ambiguousIds_.contains(id)) {
        throw SourceError(file_.locate(found->second),
                          fmt::format("the id '{}' is given again further down", id));
    }
    return found->second;
}

std::string Drawing::cut(const std::vector<std::string>& groups,
                         const std::vector<std::string>& hidden) const {
    // Called only for its errors, so that a misspelt name to hide is reported instead of having no
    // effect.
    for (const auto& id : hidden) group(id);
    std::vector<pugi::xml_node> wanted;
    wanted.reserve(groups.size());
    for (const auto& id : groups) wanted.push_back(group(id));
    return Cutter(*this, hidden).cut(wanted);
}

std::string recolour(std::string markup, const Recolouring& recolouring) {
    if (recolouring.empty()) return markup;
    const std::string_view text = markup;
    for (auto at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        // An id can look like a colour, as in url(#aabbcc) or href="#aabbcc". Those must stay, or
        // the reference would lose its target.
        const bool isReference =
            text.substr(0, at).ends_with("url(") || text.substr(0, at).ends_with("href=\"");
        if (isReference || !startsWithColour(text.substr(at))) continue;
        const auto change = recolouring.find(parseColour(text.substr(at, 7)));
        // Six digits replace six, so `text` and the positions stay valid; without the padding
        // 0x00ff00 would write only "ff00". The search goes on behind this '#', so a new colour is
        // not changed again and two colours can trade places.
        if (change != recolouring.end()) fmt::format_to(&markup[at + 1], "{:06x}", change->second);
    }
    return markup;
}

}  // namespace bake
