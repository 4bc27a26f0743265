/*
 * Keeps the given flags in one process-wide map, where setting a flag again replaces its value.
 * Value returns nullopt for an absent flag but "" for one given without a value.
 */
#include "engine/core/CommandLine.h"

namespace engine {

namespace {
std::map<std::string, std::string>& Flags() {
    static std::map<std::string, std::string> f;
    return f;
}
}  // namespace

void CommandLine::Set(const std::string& flag, const std::string& value) {
    Flags()[flag] = value;
}
bool CommandLine::Has(const std::string& flag) {
    return Flags().count(flag) > 0;
}
std::optional<std::string> CommandLine::Value(const std::string& flag) {
    auto it = Flags().find(flag);
    if (it == Flags().end()) return std::nullopt;
    return it->second;
}
void CommandLine::Clear() {
    Flags().clear();
}

}  // namespace engine
