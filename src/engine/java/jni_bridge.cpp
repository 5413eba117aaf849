/*
 * Calls static Java methods through JNI and sorts each outcome into missing, failed or answered.
 * The bridge's methods hand a signature and a lambda to `callStatic`, which attaches the thread,
 * finds the method, runs the lambda and judges the result by the pending exception. Texts are
 * converted by `toJava` and `toUtf8`, one character at a time.
 */
#include "engine/java/jni_bridge.h"

#include <algorithm>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

// JNI's own "UTF" calls use a dialect of UTF-8 and may abort on other bytes, so texts cross as UTF-16.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
// From here on a character takes two units in UTF-16 and four bytes in UTF-8.
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;

bool isSurrogate(char32_t unit, char32_t range) { return unit >= range && unit < range + 0x400; }

bool isSurrogate(char32_t unit) {
    return isSurrogate(unit, kHighSurrogates) || isSurrogate(unit, kLowSurrogates);
}

// Each comparison that holds adds one: 0x41 gives 0, 0x20AC gives 2 and 0x1F600 gives 3.
int continuationBytesFor(char32_t character) {
    return (character >= 0x80) + (character >= 0x800) + (character >= kFirstPaired);
}

/// Takes the first character off a text that is not empty.
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // A continuation byte without a lead, or a byte that can start no character. It has been taken
    // off already, so the caller's loop moves on.
    if (lead < 0xC0 || lead >= 0xF8) return kReplacement;

    const int following = 1 + (lead >= 0xE0) + (lead >= 0xF0);
    // The mask keeps the lead's payload bits. For E2 82 AC two bytes follow, the mask is 0x0F, and
    // 2, 0x02 and 0x2C join to 0x20AC.
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        // The byte that breaks the sequence stays in the text and is read as the next character:
        // E2 41 gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // The length must be the shortest possible. C0 80 decodes to 0, which needs no continuation
    // byte but had one, so it is refused.
    const bool isValid = continuationBytesFor(character) == following && character <= kLastCharacter &&
                         !isSurrogate(character);
    return isValid ? character : kReplacement;
}

void appendUtf8(std::string& text, char32_t character) {
    constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
    int following = continuationBytesFor(character);
    // For 0x20AC this writes E2, and the loop then 82 and AC. `following` is already lowered when
    // the loop body uses it as the shift.
    text += static_cast<char>(kLeadBits[following] | character >> 6 * following);
    while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

JNIEnv* attach(JavaVM* machine) {
    void* env = nullptr;
    // As a daemon, the thread does not hold up the shutdown of the virtual machine. If attaching
    // fails, the null pointer is what `callStatic` checks for.
    if (machine->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED)
        machine->AttachCurrentThreadAsDaemon(&env, nullptr);
    return static_cast<JNIEnv*>(env);
}

bool isInstanceOf(JNIEnv* env, jobject object, const char* className) {
    jclass type = object ? env->FindClass(className) : nullptr;
    const bool isOfType = type && env->IsInstanceOf(object, type);
    // A failed `FindClass` leaves an exception pending, which must be gone before the caller's
    // next JNI call.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return isOfType;
}

/// Whether the exception that a lookup threw says only that the class, or a method of the class found, is
/// not there. A class that threw while it was set up is there, and has failed, also when asked again: then
/// the error has no class that was not found as its cause.
bool isMissing(JNIEnv* env, jthrowable thrown, bool hasClass) {
    // The caller must have cleared `thrown` already, since these lookups may not run with an
    // exception pending.
    if (hasClass) return isInstanceOf(env, thrown, "java/lang/NoSuchMethodError");
    if (!isInstanceOf(env, thrown, "java/lang/NoClassDefFoundError")) return false;
    jclass throwable = env->GetObjectClass(thrown);
    jmethodID causeOf = env->GetMethodID(throwable, "getCause", "()Ljava/lang/Throwable;");
    jobject cause = causeOf ? env->CallObjectMethod(thrown, causeOf) : nullptr;
    env->ExceptionClear();
    return isInstanceOf(env, cause, "java/lang/ClassNotFoundException");
}

/// Looks a static method up and lets `invoke` call it. Every local reference made meanwhile is released.
template <class Invoke>
JavaCall callStatic(JavaVM* machine, const char* className, const char* name, const char* signature,
                    Invoke invoke) {
    constexpr jint kLocalReferences = 8;
    JNIEnv* env = attach(machine);
    if (!env) return JavaCall::Failed;

    // Without a frame nothing is looked up, and the call counts as failed, never as missing.
    const bool hasFrame = env->PushLocalFrame(kLocalReferences) == JNI_OK;
    jclass owner = hasFrame ? env->FindClass(className) : nullptr;
    jmethodID method = owner ? env->GetStaticMethodID(owner, name, signature) : nullptr;
    if (method) invoke(env, owner, method);

    JavaCall call = JavaCall::Answered;
    // The exception is cleared before `isMissing` makes JNI calls of its own. Once the method was
    // found, an exception comes from the call, so even a NoSuchMethodError thrown inside it means
    // failed.
    if (jthrowable thrown = env->ExceptionOccurred()) {
        env->ExceptionClear();
        call = !method && hasFrame && isMissing(env, thrown, owner != nullptr) ? JavaCall::Missing
                                                                               : JavaCall::Failed;
    } else if (!method) {
        call = JavaCall::Failed;
    }
    // This frees `thrown` and `owner` too, so it has to come after `isMissing`. Whatever `invoke`
    // wants to keep must be copied out of Java by then.
    if (hasFrame) env->PopLocalFrame(nullptr);
    if (call != JavaCall::Answered)
        log::debug("Java method {}.{} {}", className, name,
                   call == JavaCall::Missing ? "is missing" : "failed");
    return call;
}

}  // namespace

bool JniBridge::callVoid(const char* className, const char* method) {
    return JavaCall::Answered ==
           callStatic(machine_, className, method, "()V",
                      [](JNIEnv* env, jclass owner, jmethodID id) { env->CallStaticVoidMethod(owner, id); });
}

bool JniBridge::callVoid(const char* className, const char* method, std::string_view argument) {
    return JavaCall::Answered == callStatic(machine_, className, method, "(Ljava/lang/String;)V",
                                            [&](JNIEnv* env, jclass owner, jmethodID id) {
                                                // A null string comes with a pending exception, so
                                                // the method is not called and `callStatic` reports
                                                // a failure.
                                                if (jstring text = toJava(env, argument))
                                                    env->CallStaticVoidMethod(owner, id, text);
                                            });
}

JavaText JniBridge::callString(const char* className, const char* method) {
    JavaText answer;
    answer.call = callStatic(machine_, className, method, "()Ljava/lang/String;",
                             [&](JNIEnv* env, jclass owner, jmethodID id) {
                                 jobject text = env->CallStaticObjectMethod(owner, id);
                                 // After a throw the returned reference means nothing. The text is
                                 // converted here because the reference ends with the frame.
                                 if (!env->ExceptionCheck())
                                     answer.text = toUtf8(env, static_cast<jstring>(text));
                             });
    if (!answer.answered()) answer.text.clear();
    return answer;
}

std::string toUtf8(JNIEnv* env, jstring text, jsize mostUnits) {
    // A negative limit counts as 0.
    const jsize length = text ? std::min(env->GetStringLength(text), std::max<jsize>(mostUnits, 0)) : 0;
    if (length == 0) return {};
    std::vector<jchar> units(length);
    env->GetStringRegion(text, 0, length, units.data());

    std::string result;
    for (jsize i = 0; i < length; ++i) {
        char32_t character = units[i];
        // A pair that the limit cuts in two has no second half here, so its first half becomes
        // U+FFFD.
        if (isSurrogate(character, kHighSurrogates) && i + 1 < length &&
            isSurrogate(units[i + 1], kLowSurrogates)) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The increment skips the second
            // half.
            character = kFirstPaired + ((character - kHighSurrogates) << 10) + (units[++i] - kLowSurrogates);
        }
        appendUtf8(result, isSurrogate(character) ? kReplacement : character);
    }
    return result;
}

jstring toJava(JNIEnv* env, std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t character = takeCharacter(text);
        // `takeCharacter` returns no surrogates, so one unit is a whole character here.
        if (character < kFirstPaired) {
            units += static_cast<char16_t>(character);
        } else {
            units += static_cast<char16_t>(kHighSurrogates + ((character - kFirstPaired) >> 10));
            // 0x10000 has no bits among the lowest ten, so it need not be subtracted: 0x1F600
            // gives D83D and DE00.
            units += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
        }
    }
    // The length is passed along, so a NUL inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace engine
