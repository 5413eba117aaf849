/*
 * Turns keyframe tracks into an action that sets node properties as its progress runs. For a given
 * root, each track's way is resolved to a node once. Every progress value then becomes a frame
 * number, at which each track that found its node is interpolated and applied. The runs share one
 * read-only copy of the tracks.
 */
#include "engine/actions/timeline.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

constexpr float kFramesPerSecond = 60;
/// A key that is this near counts as reached.
constexpr float kSlack = 1e-3f;

Node* follow(Node& root, const std::vector<int>& way) {
    Node* node = &root;
    for (const int place : way) {
        const auto children = node->children();
        if (place < 0 || static_cast<size_t>(place) >= children.size()) return nullptr;
        node = children[place];
    }
    return node;
}

void apply(const Track& track, Node& node, float frame) {
    // Before the first key both ends are that key, and after the last both are the last, so the
    // value holds there. The track needs at least one key, which `playTracks` ensures.
    const auto next =
        std::ranges::find_if(track.keys, [&](const auto& key) { return key.frame > frame + kSlack; });
    const Track::Key& from = next == track.keys.begin() ? *next : *(next - 1);
    const Track::Key& to = next == track.keys.end() ? from : *next;
    // Between keys at 10 and 20, frame 15 passes 0.5 to the ease of the later key. Equal frames
    // give 0 instead of a division by zero.
    const float t = to.frame > from.frame ? to.ease((frame - from.frame) / (to.frame - from.frame)) : 0;
    const auto number = [&](size_t index) { return std::lerp(from.numbers[index], to.numbers[index], t); };
    // Clamped before the cast, as an ease that overshoots could leave the range of a byte.
    const auto byte = [&](size_t index) {
        return static_cast<std::uint8_t>(std::clamp(number(index), 0.0f, 255.0f));
    };
    switch (track.property) {
        case Track::Property::Position: node.setPosition({number(0), number(1)}); break;
        case Track::Property::Scale: node.setScale({number(0), number(1)}); break;
        case Track::Property::Rotation: node.setRotation(number(0)); break;
        case Track::Property::Opacity: node.setOpacity(byte(0)); break;
        case Track::Property::Color: node.setColor({byte(0), byte(1), byte(2)}); break;
        case Track::Property::Visible: node.setVisible(from.numbers[0] != 0); break;
        case Track::Property::Picture:
            if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setPicture(from.picture);
            break;
        case Track::Property::Unknown: break;
    }
}

}  // namespace

Action playTracks(std::vector<Track> tracks, float fromFrame, float toFrame, float speed) {
    std::erase_if(tracks, [](const Track& track) { return track.keys.empty(); });
    const auto shared = std::make_shared<const std::vector<Track>>(std::move(tracks));
    // From 0 to 30 at speed 1 takes half a second; an empty or backward range still lasts one
    // frame.
    const float seconds = std::max(1.0f, toFrame - fromFrame) / (kFramesPerSecond * speed);
    return tween(seconds, {}, [=](Node& root) {
        std::vector<Ref<>> nodes;
        // A way that leads nowhere still adds an entry, so nodes and tracks share one index.
        for (const Track& track : *shared) nodes.emplace_back(follow(root, track.node));
        return [=](float progress) {
            for (size_t index = 0; index < nodes.size(); ++index) {
                if (nodes[index])
                    apply((*shared)[index], *nodes[index], std::lerp(fromFrame, toFrame, progress));
            }
        };
    });
}

}  // namespace engine
