#pragma once

#include <gmock/gmock.h>

#include "engine/actions/actions.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "support/test_engine.h"

// Tests are written in the engine's words.
using namespace engine;  // NOLINT(google-global-names-in-headers)
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kClear{};

namespace engine {
inline void PrintTo(Vec2 v, std::ostream* out) { *out << v.x << ", " << v.y; }
inline void PrintTo(Size size, std::ostream* out) { *out << size.width << " x " << size.height; }
inline void PrintTo(Pixel p, std::ostream* out) { *out << +p.r << ' ' << +p.g << ' ' << +p.b << ' ' << +p.a; }
}  // namespace engine

MATCHER_P2(IsNear, point, tolerance, "") { return (arg - point).length() <= tolerance; }
inline auto isAt(float x, float y, float tolerance = 0.01f) { return IsNear(Vec2{x, y}, tolerance); }

MATCHER_P(LooksLike, pixel, "") {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    return near(arg.r, pixel.r) && near(arg.g, pixel.g) && near(arg.b, pixel.b) && near(arg.a, pixel.a);
}

/// Comes first among the bases, since the engine needs the folder.
struct OwnResources {
    ScratchFolder resources;
};

/// A bare engine with a window of 200 x 200, whose resources the test writes itself.
class EngineTest : public testing::Test, public OwnResources, public TestEngine {
protected:
    EngineTest() : TestEngine({200, 200}, resources.path()) {}

    std::string addPicture(const std::string& name, const Image& image) {
        // A test may give a name a new picture.
        std::filesystem::remove(resources / name);
        EXPECT_FALSE(image.savePngAsNewFile(resources / name)) << name;
        return name;
    }

    /// A square of one colour, with its bottom left corner at a point.
    static Sprite& addSquare(Node& parent, Pixel color, Vec2 corner = {}, int side = 20) {
        auto& square = parent.add<Sprite>();
        square.setImage(Image(side, side, color));
        square.setAnchor({});
        square.setPosition(corner);
        return square;
    }

    Pixel shownAt(int x, int y) { return engine().screenshot().at(x, y); }

    /// A step that writes into `events`.
    Action note(std::string event) {
        return call([this, event] { events.push_back(event); });
    }

    std::vector<std::string> events;
};
