/*
 * Plays the Java side by writing calls into one shared log and handing out labelled objects. A
 * chain starts at FindClass, goes on to a class's statics and then to the objects those return,
 * all pointing at the log the bridge owns. Labels come from the method, field or service name, and
 * RecordedLabel reads one back.
 */
#include "support/RecordingJavaBridge.h"

#include <utility>

namespace {
// Objects and classes hold the log weakly: the log records arguments, which may be these
// very objects, and a strong link back would keep both alive for ever.
using LogRef = std::weak_ptr<RecordingJavaBridge::Log>;

class RecordedObject : public JavaObject {
  public:
    RecordedObject(LogRef log, std::string label)
        : log_(std::move(log)), label_(std::move(label)) {}

    // getSystemService with the string "vibrator" returns an object labelled "vibrator"; without a
    // string first argument the label is "getSystemService" itself. Once the bridge and its log
    // are gone, calls still return objects but record nothing.
    JavaObjectRef CallObject(const std::string& method, const JavaArgs& args) override {
        if (auto log = log_.lock()) log->calls.push_back({label_, method, args});
        // Named after what the real platform returns, so tests read naturally.
        std::string made = method == "getSystemService" && !args.empty() &&
                                   std::holds_alternative<std::string>(args[0])
                               ? std::get<std::string>(args[0])
                           : method == "getApplicationContext" ? "context"
                                                               : method;
        return std::make_shared<RecordedObject>(log_, made);
    }
    void Call(const std::string& method, const JavaArgs& args) override {
        if (auto log = log_.lock()) log->calls.push_back({label_, method, args});
    }
    const std::string& label() const { return label_; }

  private:
    LogRef log_;
    std::string label_;
};

class RecordedClass : public JavaClass {
  public:
    RecordedClass(LogRef log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}

    JavaObjectRef GetStaticObject(const std::string& field) override {
        // A field read is logged like a call, with the field as the method and no arguments.
        if (auto log = log_.lock()) log->calls.push_back({name_, field, {}});
        return std::make_shared<RecordedObject>(log_, field);
    }
    JavaObjectRef CallStaticObject(const std::string& method, const JavaArgs& args) override {
        auto log = log_.lock();
        if (log) log->calls.push_back({name_, method, args});
        // Numbered so that two waveforms can be told apart: the first is "waveform#1", the next
        // "waveform#2". ClearCalls empties the calls but not this counter, so numbering carries on
        // after it. With the log gone the label is plain "createWaveform".
        std::string label = method == "createWaveform" && log
                                ? "waveform#" + std::to_string(++log->madeObjects)
                                : method;
        return std::make_shared<RecordedObject>(log_, label);
    }

  private:
    LogRef log_;
    std::string name_;
};
}  // namespace

RecordingJavaBridge::RecordingJavaBridge(std::string operatingSystem)
    : operatingSystem_(std::move(operatingSystem)), log_(std::make_shared<Log>()) {}

std::shared_ptr<JavaClass> RecordingJavaBridge::FindClass(const std::string& className) {
    // Any name is found, so the result is never null.
    log_->calls.push_back({"bridge", "FindClass", {className}});
    return std::make_shared<RecordedClass>(log_, className);
}

std::vector<RecordingJavaBridge::Call> RecordingJavaBridge::CallsTo(
    const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : log_->calls)
        if (c.method == method) out.push_back(c);
    return out;
}

std::string RecordedLabel(const JavaObjectRef& obj) {
    // A null reference, or an object this double did not make, gives an empty label.
    auto* r = dynamic_cast<RecordedObject*>(obj.get());
    return r ? r->label() : std::string();
}
