#pragma once

#include <jni.h>

#include <limits>
#include <string>

#include "engine/java/java_bridge.h"

namespace engine {

/// The bridge to a running Java virtual machine. It looks each method up afresh, and attaches the calling
/// thread when that is not attached yet.
class JniBridge final : public JavaBridge {
public:
    explicit JniBridge(JavaVM* machine) : machine_(machine) {}

    bool callVoid(const char* className, const char* method) override;
    bool callVoid(const char* className, const char* method, std::string_view argument) override;
    JavaText callString(const char* className, const char* method) override;

private:
    JavaVM* machine_;
};

/// A null string gives the empty text; half of a surrogate pair becomes U+FFFD. Only the first `mostUnits`
/// UTF-16 units are read.
std::string toUtf8(JNIEnv* env, jstring text, jsize mostUnits = std::numeric_limits<jsize>::max());
/// A new local reference. Bytes that are not UTF-8 become U+FFFD.
jstring toJava(JNIEnv* env, std::string_view text);

}  // namespace engine
