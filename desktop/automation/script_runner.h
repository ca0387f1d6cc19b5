// ScriptRunner: executes an automation script against a ScriptHost, as a person would use the
// app. UI thread only.
#pragma once

#include <string>

#include "desktop/automation/script.h"
#include "desktop/automation/script_host.h"

namespace desktop {

struct ScriptOutcome {
    bool ok = true;
    std::string failure;  // "<script>:<line>: <command>: <what was seen>"
};

class ScriptRunner {
  public:
    explicit ScriptRunner(ScriptHost& scriptHost) : host(scriptHost) {}

    ScriptOutcome Run(const Script& script);

    // Whether `condition` holds now; `seen` tells what was found, for failure messages.
    bool Holds(const Condition& condition, std::string& seen);

  private:
    bool Execute(const Command& command, std::string& failure);
    ScriptHost& host;
};

}  // namespace desktop
