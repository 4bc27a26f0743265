#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/JavaBridge.h"

// A bridge double for tests: every call is recorded in order, and the objects it
// hands out are labelled so a test can see which one a call went to.
class RecordingJavaBridge : public JavaBridge {
  public:
    struct Call {
        std::string target;  // label of the class or object called
        std::string method;  // method or static field name
        JavaArgs args;
    };

    explicit RecordingJavaBridge(std::string operatingSystem);

    std::shared_ptr<JavaClass> FindClass(const std::string& className) override;
    std::string OperatingSystem() const override { return operatingSystem_; }

    const std::vector<Call>& calls() const { return log_->calls; }
    // The calls made to one method, in order.
    std::vector<Call> CallsTo(const std::string& method) const;
    void ClearCalls() { log_->calls.clear(); }

    struct Log {
        std::vector<Call> calls;
        int madeObjects = 0;
    };

  private:
    std::string operatingSystem_;
    std::shared_ptr<Log> log_;
};

// The label the double gives an object, e.g. "vibrator" or "waveform#1".
std::string RecordedLabel(const JavaObjectRef& obj);
