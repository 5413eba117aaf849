#include "desktop/java_machine.h"

#include <dlfcn.h>

#include <clocale>
#include <cstdlib>
#include <optional>

#include "desktop/folders.h"
#include "desktop/startup_error.h"
#include "engine/java/jni_bridge.h"
#include "engine/log/log.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

using CreateMachine = decltype(&JNI_CreateJavaVM);

constexpr const char* kShellClass = "org/stagekit/lib/Shell";
constexpr const char* kMachineOptions[] = {
    "-XX:+UseSerialGC",
    "-XX:TieredStopAtLevel=1",
    "-XX:-UsePerfData",
    "-XX:+DisableAttachMechanism",  // No other process may reach into the game through a socket in /tmp.
    "-Xmx32m",
    "-Xrs",    // SIGINT and SIGTERM are ours.
    "-Xss8m",  // Java would cut the main thread's stack down to 1 MB.
    "--enable-native-access=ALL-UNNAMED",
};

std::function<void()> quitHandler;

/// Java takes the encoding of file names from the locale, and a locale that is not installed would make
/// that ASCII. It also switches the whole process to the locale, decimal comma included. So it gets a
/// UTF-8 locale to start in, and everything is put back afterwards.
class StartupLocale {
public:
    StartupLocale() : locale_(std::setlocale(LC_ALL, nullptr)) {
        if (const char* value = std::getenv("LC_ALL")) variable_ = value;
        setenv("LC_ALL", "C.UTF-8", 1);
    }

    ~StartupLocale() {
        variable_ ? setenv("LC_ALL", variable_->c_str(), 1) : unsetenv("LC_ALL");
        std::setlocale(LC_ALL, locale_.c_str());
    }

private:
    std::string locale_;
    std::optional<std::string> variable_;
};

CreateMachine loadRuntime(const std::vector<fs::path>& libraries) {
    for (const fs::path& file : libraries) {
        void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_GLOBAL);
        void* create = library ? dlsym(library, "JNI_CreateJavaVM") : nullptr;
        if (create) return reinterpret_cast<CreateMachine>(create);
    }
    throw StartupError("no Java runtime was found; install default-jre-headless, or set JAVA_HOME");
}

JavaVM* createMachine(const JavaSettings& settings, const fs::path& jar) {
    std::vector<std::string> texts(std::begin(kMachineOptions), std::end(kMachineOptions));
    texts.push_back("-Djava.class.path=" + jar.string());
    texts.push_back(fmt::format("-Dthimble.simulatedAds={}", settings.simulatedAds));
    texts.insert(texts.end(), settings.extraOptions.begin(), settings.extraOptions.end());

    std::vector<JavaVMOption> options;
    options.reserve(texts.size());
    for (std::string& text : texts) options.push_back({.optionString = text.data()});
    JavaVMInitArgs arguments{JNI_VERSION_10, static_cast<jint>(options.size()), options.data(), JNI_FALSE};

    const CreateMachine create = loadRuntime(settings.libraries);
    const StartupLocale locale;
    JavaVM* machine = nullptr;
    void* env = nullptr;
    if (create(&machine, &env, &arguments) != JNI_OK) {
        throw StartupError("the Java runtime did not start; install Java 17 or later");
    }
    return machine;
}

void quit(JNIEnv*, jclass) {
    if (quitHandler) quitHandler();
}

template <engine::log::Level level>
void writeLog(JNIEnv* env, jclass, jstring line) {
    // What the Java layer says may quote outside text, so it is cut to a line's length and made safe.
    constexpr jsize kMostUnits = 4096;
    engine::log::write(level, engine::log::escaped(engine::toUtf8(env, line, kMostUnits)));
}

template <class Function>
JNINativeMethod native(const char* name, const char* signature, Function* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

bool registerShellMethods(JavaVM* machine) {
    const JNINativeMethod methods[] = {
        native("quit", "()V", quit),
        native("debug", "(Ljava/lang/String;)V", writeLog<engine::log::Level::Debug>),
        native("warn", "(Ljava/lang/String;)V", writeLog<engine::log::Level::Warning>),
    };
    JNIEnv* env = nullptr;
    machine->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10);
    jclass shell = env->FindClass(kShellClass);
    const bool registered = shell && env->RegisterNatives(shell, methods, std::size(methods)) == JNI_OK;
    env->ExceptionClear();
    env->DeleteLocalRef(shell);
    return registered;
}

/// The very file that this process has loaded, so that Java reports to the same game.
std::string gameLibrary() {
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&engine::toUtf8), &library);
    return fs::absolute(library.dli_fname);
}

}  // namespace

std::vector<fs::path> usualJavaLibraries() {
    const fs::path inHome = "lib/server/libjvm.so";
    std::vector<fs::path> libraries = {THIMBLE_JVM_LIBRARY};
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) libraries.push_back(home / inHome);
    libraries.push_back("/usr/lib/jvm/default-java" / inHome);
    return libraries;
}

JavaMachine::JavaMachine(const JavaSettings& settings) {
    const fs::path jar = programFolder() / "thimble.jar";
    machine_ = createMachine(settings, jar);
    quitHandler = settings.onQuit;
    if (!registerShellMethods(machine_) ||
        !engine::JniBridge(machine_).callVoid(kShellClass, "loadGame", gameLibrary())) {
        machine_->DestroyJavaVM();
        throw StartupError(
            fmt::format("cannot load the Java layer {}; run ./play to build it", jar.string()));
    }
}

JavaMachine::~JavaMachine() { machine_->DestroyJavaVM(); }

}  // namespace desktop
