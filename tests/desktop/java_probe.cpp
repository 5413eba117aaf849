// Calls the Java layer as the game does, so that tests can try it in any environment:
//   thimble-java-probe getLanguage onApp=https://example.com onExit
// The answers of the "get" methods go to standard output. "photo" writes the file last named by Java, and
// "until:PATH" waits for PATH to be there, for what Java does on a thread of its own after a call.

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "desktop/java_machine.h"
#include "engine/java/jni_bridge.h"
#include "support/eventually.h"

int main(int argc, char** argv) {
    constexpr const char* kHelper = "org/stagekit/lib/StagekitHelper";
    const desktop::JavaMachine machine({.onQuit = [] { fmt::print("quit\n"); }});
    engine::JniBridge java(machine.get());

    std::string answer;
    for (const std::string step : std::span(argv, argc).subspan(1)) {
        constexpr std::string_view kUntil = "until:";
        if (step.starts_with(kUntil)) {
            const std::filesystem::path file = step.substr(kUntil.size());
            if (!eventually([&] { return std::filesystem::exists(file); })) return 1;
        } else if (const size_t equals = step.find('='); equals != std::string::npos) {
            if (!java.callVoid(kHelper, step.substr(0, equals).c_str(), step.substr(equals + 1))) return 1;
        } else if (step.starts_with("get")) {
            const engine::JavaText got = java.callString(kHelper, step.c_str());
            if (!got.answered()) return 1;
            answer = got.text;
            fmt::print("{}\n", answer);
        } else if (step == "photo") {
            std::ofstream(answer) << "photo";
        } else if (!java.callVoid(kHelper, step.c_str())) {
            return 1;
        }
    }
}
