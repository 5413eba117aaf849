/*
 * Reads a scene file into a tree of elements and puts subtrees in the place of its includes.
 * `Includer::read` converts a whole file and then resolves it; an include reads its subtree
 * through `read` again, so subtrees may nest. The changes listed inside the include are applied
 * last, to a subtree whose own includes are already resolved. Failures within an include go
 * through the shared `errors_`, so that the rest of the scene is still read.
 */
#include "scenes/element.h"

#include <algorithm>

#include "core/words.h"
#include "core/xml.h"

namespace bake {
namespace {

Element convert(const XmlFile& file, pugi::xml_node node) {
    Element element{node.name(), file.locate(node)};
    for (const auto attribute : node.attributes()) {
        // `emplace` leaves an existing entry alone and reports false, which is how a repeated
        // attribute is noticed.
        if (!element.attributes.emplace(attribute.name(), attribute.value()).second) {
            throw SourceError(element.source, fmt::format("'{}' is given twice", attribute.name()));
        }
    }
    for (const auto child : node.children()) {
        if (child.type() != pugi::node_element)
            throw SourceError(element.source, "stray text inside the element");
        element.children.push_back(convert(file, child));
    }
    return element;
}

/// A node and its parent.
struct Found {
    // Both members point into the tree, so they hold only until the parent's children are added to
    // or removed.
    Element* parent;
    std::vector<Element>::iterator node;
};

// Walks down one level per name: "panel/title" is the child `title` of the root's child `panel`.
// The root itself has no place in the path, and of siblings with the same name the first is taken.
Found findByPath(Element& root, const std::string& path) {
    Found found{};
    Element* parent = &root;
    for (const auto& name : split(path, '/')) {
        const auto isNamed = [&](const Element& child) {
            return child.has("name") && child.get("name") == name;
        };
        found = {parent, std::ranges::find_if(parent->children, isNamed)};
        if (found.node == parent->children.end()) fail("the subtree has no node '{}'", path);
        parent = &*found.node;
    }
    return found;
}

/// Lays the attributes of `change`, all but the one that says what is changed, over those of `node`.
void replaceAttributes(Element& node, const Element& change, const std::string& address) {
    // `x` and `y` exclude `at`, as `key` excludes `text`, so the old spelling must go before the
    // new one is laid over it. A node with at="10 20" that is given x="5" keeps only the x.
    if (change.has("x") || change.has("y")) node.attributes.erase("at");
    if (change.has("at"))
        std::erase_if(node.attributes, [](auto& old) { return old.first == "x" || old.first == "y"; });
    if (change.has("key")) node.attributes.erase("text");
    if (change.has("text")) node.attributes.erase("key");
    for (const auto& [name, value] : change.attributes) {
        if (name != address) node.attributes[name] = value;
    }
    // Later errors about this node point to the change, not to the subtree's file.
    node.source = change.source;
}

/// Puts subtrees in the place of includes.
class Includer {
public:
    Includer(const fs::path& subtrees, Errors& errors) : subtrees_(subtrees), errors_(errors) {}

    // `includers` is the chain of files from the scene down to this one. It is passed by value, so
    // a subtree may be included twice side by side, but not inside itself.
    Element read(const fs::path& path, std::vector<fs::path> includers) {
        if (std::ranges::count(includers, path)) fail("{} includes itself", path.string());
        includers.push_back(path);
        const XmlFile file(path);
        Element root = convert(file, file.root());
        resolve(root, includers);
        return root;
    }

private:
    void resolve(Element& element, const std::vector<fs::path>& includers) {
        // Children come first, so includes among the changes are already replaced when those
        // changes are applied.
        for (Element& child : element.children) resolve(child, includers);
        if (element.kind != "include") return;
        // `include` builds its result apart from `element`, which it still reads as the request;
        // only then is it overwritten.
        const bool included = errors_.attempt(element.source, [&] { element = include(element, includers); });
        // An empty node stands in for an include that failed, so no `include` is left in the tree.
        if (!included) element = {"node", element.source};
    }

    Element include(const Element& request, const std::vector<fs::path>& includers) {
        const fs::path path = subtrees_ / (request.get("subtree") + ".xml");
        if (!fs::is_regular_file(path)) fail("there is no subtree '{}'", request.get("subtree"));
        Element root = read(path, includers);
        replaceAttributes(root, request, "subtree");
        // In source order, so a `set` can address a node that an earlier change added. Each is
        // attempted separately, and one that fails does not stop the next.
        for (const Element& change : request.children)
            errors_.attempt(change.source, [&] { apply(root, change); });
        return root;
    }

    static void apply(Element& root, const Element& change) {
        if (change.kind == "set") {
            Element& node = *findByPath(root, change.get("node")).node;
            replaceAttributes(node, change, "node");
            // Added behind the children that the node already has, none of which is replaced.
            node.children.insert(node.children.end(), change.children.begin(), change.children.end());
        } else if (change.kind == "drop") {
            change.allowOnly({"node"});
            const auto [parent, node] = findByPath(root, change.get("node"));
            parent->children.erase(node);
        } else {
            // Anything but `set` and `drop` is a new node, added as the last child of the
            // subtree's root.
            root.children.push_back(change);
        }
    }

    const fs::path& subtrees_;
    Errors& errors_;
};

}  // namespace

const std::string& Element::get(const std::string& name) const {
    const auto found = attributes.find(name);
    if (found == attributes.end()) fail("<{}> needs '{}'", kind, name);
    return found->second;
}

void Element::allowOnly(const std::vector<std::string>& names) const {
    for (const auto& [name, value] : attributes) {
        if (!std::ranges::count(names, name)) fail("<{}> has no attribute '{}'", kind, name);
    }
}

Element readScene(const fs::path& file, const fs::path& subtrees, Errors& errors) {
    // A failure in the scene file itself, outside any include, is thrown to the caller.
    return Includer(subtrees, errors).read(file, {});
}

}  // namespace bake
