#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Calls static methods of the Java layer. A class is named as in "org/example/Helper"; texts are UTF-8.
/// False or nothing comes back when the class or method is missing, or when the method threw.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual bool callVoid(const char* className, const char* method) = 0;
    virtual bool callVoid(const char* className, const char* method, std::string_view argument) = 0;
    /// A null string gives the empty text.
    virtual std::optional<std::string> callString(const char* className, const char* method) = 0;
};

}  // namespace engine
