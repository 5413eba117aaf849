#pragma once

#include <memory>

#include "engine/engine.h"

namespace game {

/// The game is written in the engine's words.
using namespace engine;

/// Gives a class its one instance, made on first use. It belongs to the run: a new engine gets a new one.
template <class T>
class Singleton {
public:
    static T& getInstance() {
        static std::weak_ptr<T> instance;
        if (const auto known = instance.lock()) return *known;
        const auto made = std::make_shared<T>();
        instance = made;
        Engine::current().keepForRun(made);
        if constexpr (requires { made->init(); }) made->init();
        return *made;
    }
};

}  // namespace game
