// A component that records each lifecycle step it receives, so tests check orders as lists.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine::testing {

struct StepLog {
    std::vector<std::string> steps;
    void Clear() { steps.clear(); }
};

class Recorder : public Component {
  public:
    std::string label;
    StepLog* log = nullptr;

  protected:
    void Note(const char* step) {
        if (log != nullptr)
            log->steps.push_back(label + ":" + step);
    }
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDestroy() override { Note("destroy"); }
};

}  // namespace engine::testing
