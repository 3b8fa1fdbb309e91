/*
 * Keeps a process-wide map from class name to factory, through which field scripts can be added,
 * replaced, removed and created by name.
 */
#include "game/FieldScript.h"

#include <map>

namespace {

std::map<std::string, FieldScripts::Factory>& registry() {
    static std::map<std::string, FieldScripts::Factory> r;
    return r;
}

}  // namespace

void FieldScripts::add(const std::string& className, Factory factory) { registry()[className] = std::move(factory); }

void FieldScripts::remove(const std::string& className) { registry().erase(className); }

// An unknown name gives null, so the caller must check the result; both callbacks are handed on to
// the factory.
std::unique_ptr<FieldScript> FieldScripts::create(const std::string& className, FieldScript::HintCallback hint,
                                                  FieldScript::PhotoHintCallback photoHint) {
    auto it = registry().find(className);
    if (it == registry().end()) return nullptr;
    return it->second(std::move(hint), std::move(photoHint));
}
