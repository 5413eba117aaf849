/*
 * Checks a particle system loaded from a plist that the fixture writes out of a map of numbers, so
 * a test names just the values it depends on. The tests move the engine's time on, then count the
 * live particles or read single pixels.
 */
#include "engine/particles/particle_system.h"

#include "engine/files/resources.h"
#include "support/engine_test.h"

namespace {

struct ParticlesTest : EngineTest {
    ParticleSystem& addParticles(const std::map<std::string, std::string>& numbers) {
        std::string entries = "<key>textures</key><array><string>" +
                              addPicture("dot.png", Image(8, 8, kRed)) + "</string></array>";
        for (const auto& [key, value] : numbers)
            entries += "<key>" + key + "</key><array><real>" + value + "</real></array>";
        resources.write("test.plist", "<plist><dict>" + entries + "</dict></plist>");
        return scene().add<ParticleSystem>("test.plist");
    }
};

TEST_F(ParticlesTest, EmitsForItsDurationThenRests) {
    auto& particles = addParticles({{"burst", "5"}, {"rate", "60"}, {"duration", "0.5"}, {"life", "1"}});
    wait(0.75);
    // The burst of 5 and half a second at 60 a second make 35; at 0.75 seconds no particle has
    // reached its life of 1 second.
    EXPECT_NEAR(particles.count(), 35, 1);
    wait(1);
    EXPECT_TRUE(particles.isFinished());
    particles.setDuration(ParticleSystem::kEndless);
    wait(5);
    EXPECT_NEAR(particles.count(), 60, 1);

    const Ref<> remembered = particles;
    particles.setRemovesItself(true);
    particles.setDuration(0);
    wait(1.1);
    EXPECT_FALSE(remembered);
}

TEST_F(ParticlesTest, ParticlesFlyOnFromWhereTheyWereBorn) {
    auto& particles =
        addParticles({{"burst", "1"}, {"life", "2"}, {"angle", "90"}, {"speed", "100"}, {"size", "10"}});
    particles.setPosition({50, 20});
    step();
    particles.setPosition({150, 20});
    step(59);
    // Born at x 50, the particle climbs about 100 in a second, from 20 to 120; one tied to its
    // emitter would show at x 150.
    EXPECT_EQ(shownAt(50, 120), kRed);
    EXPECT_EQ(shownAt(150, 120), kClear);
}

TEST_F(ParticlesTest, ABrokenFileIsReportedAndEmitsNothing) {
    resources.write("broken.plist", "<plist><dict><key>burst");
    const auto& particles = scene().add<ParticleSystem>("broken.plist");
    step();
    EXPECT_TRUE(particles.isFinished());
    EXPECT_THAT(engine().resources().faults(), ElementsAre("broken.plist"));
}

}  // namespace
