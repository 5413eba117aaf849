#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How a call of the Java layer went. A method that throws has failed, and so has one that could not be
/// called at all; only a class or method that the Java layer does not have is missing.
enum class JavaCall { Missing, Failed, Answered };

/// What a Java method that gives a text came back with.
struct JavaText {
    JavaCall call = JavaCall::Missing;
    /// Only when answered; a null string gives the empty text.
    std::string text;

    bool answered() const { return call == JavaCall::Answered; }
};

/// Calls static methods of the Java layer. A class is named as in "org/example/Helper"; texts are UTF-8.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    /// False when the class or method is missing, or when the method threw.
    virtual bool callVoid(const char* className, const char* method) = 0;
    virtual bool callVoid(const char* className, const char* method, std::string_view argument) = 0;
    virtual JavaText callString(const char* className, const char* method) = 0;
};

}  // namespace engine
