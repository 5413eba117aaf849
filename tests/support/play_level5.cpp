/*
 * Plays level 5, where make-up is chosen from a case with several pages. turnToTool brings a
 * tool's page into view, chooseMakeUp picks an item from its list, and brushes are then drawn over
 * their layer of the face by paintAllOver. Things that are put on, such as hair or earrings, need
 * no brushing. Taps on the case wait for caseAtRest, because both the case and its pages slide.
 */
#include "support/play_level5.h"

#include <fmt/core.h>

#include "game/framework/move_tool_view.h"

namespace {

/// The case, once it has risen and its pages are at rest.
MoveToolView& caseAtRest(Player& player) {
    // Climbs from the drawer to the view that owns it. The cast to a reference throws if another
    // kind of node stands there.
    auto& bar = dynamic_cast<MoveToolView&>(*player.node("drawer").parent()->parent());
    player.waitFor({"the make-up case to come to rest", [&] {
                        // The case and its row of pages move separately, so both must be still, or
                        // a tap could miss a tool that is sliding by.
                        return bar.isVisible() && !bar.hasActions() &&
                               !bar.getUINode()->part("tool").hasActions();
                    }});
    return bar;
}

std::string ofSet(std::string_view tool, int set) {
    // The first set carries no number: "jiemao" with set 1 stays as it is, and with set 2 becomes
    // "jiemao2".
    return set == 1 ? std::string(tool) : fmt::format("{}{}", tool, set);
}

void putOn(Player& player, std::string_view tool, int item) {
    // An item of 0 leaves out the tool altogether; paintOn has no such way out and needs a real
    // item number.
    if (item == 0) return;
    chooseMakeUp(player, tool, item);
    player.wait(0.4);
    player.shot(tool);
}

void paintOn(Player& player, std::string_view tool, int item) {
    chooseMakeUp(player, tool, item);
    paintAllOver(player, tool);
}

}  // namespace

Node& turnToTool(Player& player, std::string_view tool) {
    MoveToolView& bar = caseAtRest(player);
    for (int page = 1; page <= bar.getMaxPage(); ++page) {
        // Tools are looked up by page in the tree, also on pages that are out of sight, so the
        // target page is known before the first turn.
        Node* found = bar.getUINode()->child(fmt::format("tool/tool{}/{}", page, tool));
        if (!found) continue;
        // From page 1 to a tool on page 3 this makes two taps on "right". The case must rest after
        // each, before its arrows are used again.
        for (int turns = std::abs(page - bar.getCurrentPage()); turns > 0; --turns) {
            player.tap(bar.getUINode()->part(page > bar.getCurrentPage() ? "right" : "left"));
            caseAtRest(player);
        }
        return *found;
    }
    throw std::runtime_error(fmt::format("the make-up case has no \"{}\"", tool));
}

void chooseMakeUp(Player& player, std::string_view tool, int item) {
    player.tap(turnToTool(player, tool));
    player.tap(player.listItem(item));
}

Player::Drag pickUpBrush(Player& player, std::string_view tool) {
    Player::Drag finger = player.drag(turnToTool(player, tool));
    finger.by({0, 70 * ScreenManager::getScreenSmallScale()});
    player.wait(0.6);
    return finger;
}

void paintAllOver(Player& player, std::string_view tool) {
    // The tool must be one with a brush and a layer, which holds for those that paintOn is called
    // with.
    const Brush& brush = *findMakeUpTool(tool)->brush;
    const Node& layer = player.node(brush.layer->path);
    const Size size = layer.size();
    // With a radius of 20 the rows lie 30 apart, closer than the 40 a brush of that radius spans.
    // On a layer 100 high they come at 0, 30, 60, 90 and 120, the last one past the edge, so that
    // no strip is left out.
    const float rowGap = 1.5f * static_cast<float>(brush.layer->radius);
    Player::Drag finger = pickUpBrush(player, tool);
    const auto brushTo = [&](float x, float y) { finger.tipTo(layer.toWorld({x, y}), brush.point); };
    for (int row = 0; static_cast<float>(row) * rowGap < size.height + rowGap; ++row) {
        const float y = static_cast<float>(row) * rowGap;
        brushTo(row % 2 == 0 ? 0 : size.width, y);
        brushTo(row % 2 == 0 ? size.width : 0, y);
    }
    // Back onto the layer, so that the picture shows the brush over the face and not at the end of
    // its last row.
    brushTo(size.width * 0.75f, size.height / 2);
    player.shot(tool);
    finger.release();
}

void playLevel5(Player& player, const MakeUpChoices& choices) {
    const MoveToolView& bar = caseAtRest(player);
    player.shot("bare-face");
    putOn(player, "tongkong", choices.pupils);
    paintOn(player, "yanxian", choices.eyeliner);
    paintOn(player, "yanying", choices.eyeShadow);
    paintOn(player, ofSet("jiemao", choices.lashSet), choices.lashes);
    paintOn(player, ofSet("meimao", choices.browSet), choices.brows);
    paintOn(player, "kouhong", choices.lipstick);
    paintOn(player, "saihong", choices.blush);
    putOn(player, "toufa", choices.hair);
    putOn(player, "toushi", choices.headwear);
    putOn(player, "erhuan", choices.earrings);
    putOn(player, "xianglian", choices.necklace);
    // With both hair and headwear picked, the list's button ends the level. If either is 0, as
    // both are by default in GameChoices, the case's own button does.
    if (choices.hair != 0 && choices.headwear != 0) {
        player.confirmList();
    } else {
        player.tap(bar.getUINode()->part("btn_ok"));
    }
    player.waitForConfetti();
    player.wait(1);
    player.shot("made-up");
}
