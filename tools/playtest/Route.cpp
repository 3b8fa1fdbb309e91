/*
 * Turns a route file into checked RouteStep values and puts a step back into words. loadRoute
 * parses the YAML, checks its outline and passes each entry to readStep, which settles the step's
 * kind first because the kind decides how the value is read. Errors inside a step are thrown
 * without any location; loadRoute catches them and adds the file and step number.
 */
#include "Route.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <stdexcept>

namespace playtest {

namespace {

// The one list of keys that can name a step's kind. A new kind needs a row here, a case in
// describe, and a case in readStep unless its value is a plain number from 1.
constexpr struct {
    const char* key;
    RouteStep::Kind kind;
} kKinds[] = {{"talk", RouteStep::Kind::Talk}, {"mob", RouteStep::Kind::Mob},   {"event", RouteStep::Kind::Event},
              {"bump", RouteStep::Kind::Bump}, {"walk", RouteStep::Kind::Walk}, {"warp", RouteStep::Kind::Warp}};

RouteStep readStep(const YAML::Node& s) {
    RouteStep step;
    const char* found = nullptr;
    for (const auto& k : kKinds) {
        // Goes through every key even after a match, so a step with both talk and mob is rejected
        // and neither is silently preferred.
        if (!s[k.key]) continue;
        if (found) throw std::runtime_error(fmt::format("both {} and {} in one step", found, k.key));
        found = k.key;
        step.kind = k.kind;
    }
    if (!found) throw std::runtime_error("the step says neither talk, mob, event, bump, walk nor warp");
    const YAML::Node v = s[found];
    switch (step.kind) {
        case RouteStep::Kind::Bump:
            step.tag = v.as<std::string>();
            break;
        case RouteStep::Kind::Walk:
            if (!v.IsSequence() || v.size() != 2) throw std::runtime_error("walk takes [X, Y]");
            step.cell = {v[0].as<int>(), v[1].as<int>()};
            break;
        // Talk, mob, event and warp share this branch: each takes one number, and 0 or less is
        // refused.
        default:
            step.number = v.as<int>();
            if (step.number < 1) throw std::runtime_error(fmt::format("{} counts from 1", found));
            break;
    }
    if (s["item"]) step.item = s["item"].as<int>();
    if (s["choose"]) {
        if (!s["choose"].IsSequence()) throw std::runtime_error("choose takes a list of answers");
        // Answers keep the order of the list, so [2, 1] stays 2 and then 1.
        for (const auto& a : s["choose"]) {
            const int answer = a.as<int>();
            if (answer < 1) throw std::runtime_error("answers count from 1");
            step.choose.push_back(answer);
        }
    }
    if (s["note"]) step.note = s["note"].as<std::string>();
    return step;
}

}  // namespace

Route loadRoute(const std::filesystem::path& file) {
    const std::string name = file.string();
    YAML::Node root;
    try {
        root = YAML::LoadFile(name);
    } catch (const YAML::Exception& e) {
        // yaml-cpp's own message need not say which file failed, so the name is put in front.
        throw std::runtime_error(name + ": " + e.what());
    }
    Route r;
    if (!root["episode"] || !root["steps"] || !root["steps"].IsSequence())
        throw std::runtime_error(name + ": a route needs `episode` and a list of `steps`");
    r.episode = root["episode"].as<std::string>();
    int n = 0;
    for (const auto& s : root["steps"]) {
        // Counted before the step is read, so the first entry is reported as step 1.
        ++n;
        try {
            r.steps.push_back(readStep(s));
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("{}: step {}: {}", name, n, e.what()));
        }
    }
    return r;
}

// Gives only the kind and its value; item, choose and note are left out.
std::string describe(const RouteStep& s) {
    switch (s.kind) {
        case RouteStep::Kind::Talk:
            return fmt::format("talk {}", s.number);
        case RouteStep::Kind::Mob:
            return fmt::format("mob {}", s.number);
        case RouteStep::Kind::Event:
            return fmt::format("event {}", s.number);
        case RouteStep::Kind::Bump:
            return "bump " + s.tag;
        case RouteStep::Kind::Walk:
            return fmt::format("walk {},{}", s.cell.x, s.cell.y);
        case RouteStep::Kind::Warp:
            return fmt::format("warp {}", s.number);
    }
    // Reached only by a kind outside the enumerators.
    return "?";
}

}  // namespace playtest
