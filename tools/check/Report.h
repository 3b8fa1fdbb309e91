#pragma once
// What the rules find: one entry a fault, printed as one line
//
//   textfile/scenarioData.txt:12: group TUTORIAL, block scenario_1: message [content/episodes/TUTORIAL/scenario.tsv:7]
//
// with the packaged file and line first, the place inside it, and the source it was baked
// from when known. Warnings are printed the same way with "warning: " before the message
// and do not fail the check. The same line is reported once.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Package.h"

namespace check {

struct Fault {
    std::string file;   // packaged file, relative to the package
    int line = 0;       // 0 when the fault belongs to the whole file
    std::string place;  // "group TUTORIAL, block scenario_1", "episode TUTORIAL"...
    std::string message;
    std::optional<Source> source;
    bool warning = false;
    std::string rule;  // the rule that found it
    [[nodiscard]] std::string text() const;
};

class Report {
public:
    void add(Fault f);
    [[nodiscard]] const std::vector<Fault>& faults() const { return faults_; }
    [[nodiscard]] int errorCount() const;
    [[nodiscard]] int warningCount() const;
    std::string rule;  // set by the runner before each rule

private:
    std::vector<Fault> faults_;
    std::set<std::string> seen_;
};

}  // namespace check
