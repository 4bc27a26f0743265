#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// Our seam to the phone's platform classes, shaped like the engine's Java bridge: classes
// by name, static fields and calls, and instance calls on the objects they return. The
// Android build supplies a JNI implementation; the desktop has none.
class JavaObject;
using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, int, int64_t, std::string,
                               std::vector<int64_t>, std::vector<int>, JavaObjectRef>;
using JavaArgs = std::vector<JavaValue>;

class JavaObject {
  public:
    virtual ~JavaObject() = default;
    virtual JavaObjectRef CallObject(const std::string& method, const JavaArgs& args) = 0;
    virtual void Call(const std::string& method, const JavaArgs& args) = 0;
};

class JavaClass {
  public:
    virtual ~JavaClass() = default;
    virtual JavaObjectRef GetStaticObject(const std::string& field) = 0;
    virtual JavaObjectRef CallStaticObject(const std::string& method, const JavaArgs& args) = 0;
};

class JavaBridge {
  public:
    virtual ~JavaBridge() = default;
    virtual std::shared_ptr<JavaClass> FindClass(const std::string& className) = 0;
    // The device's operating-system description, e.g. "Android OS 10 / API-29 (QP1A)".
    virtual std::string OperatingSystem() const = 0;
};
