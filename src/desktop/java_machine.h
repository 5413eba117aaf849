#pragma once

#include <jni.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

/// The Java runtime that the game was built with, then that of JAVA_HOME, then the system's default.
std::vector<std::filesystem::path> usualJavaLibraries();

struct JavaSettings {
    bool simulatedAds = false;
    std::function<void()> onQuit;
    std::vector<std::filesystem::path> libraries =
        usualJavaLibraries();  // The first libjvm that loads is used.
    std::vector<std::string> extraOptions;
};

/// The embedded virtual machine with the Java layer loaded. A process can start only one, ever, and has
/// to do so before it starts other threads, because the locale and the environment change meanwhile.
class JavaMachine {
public:
    /// Throws `StartupError`.
    explicit JavaMachine(const JavaSettings& settings);
    JavaMachine(const JavaMachine&) = delete;
    JavaMachine& operator=(const JavaMachine&) = delete;
    ~JavaMachine();

    JavaVM* get() const { return machine_; }

private:
    JavaVM* machine_ = nullptr;
};

}  // namespace desktop
