// SceneChanges: a scene's change counter for everything that layout and drawing depend on, so
// that the scene's UI can tell a frame in which nothing changed and skip its layout, drawing and
// present. Each scene has its own (Scene::Changes()); UI thread only.
#pragma once

#include <cstdint>

namespace engine {

// Whoever changes state that the UI lays out or draws marks the scene changed once: the widgets'
// setters (colour, tint, shown, text, picture, toggle state, scroll and pager positions), the
// scene's tree edits (active flags, children added, moved or destroyed, components added) and the
// UI's own inputs (events, window size, safe area, layout direction). Components do it with
// MarkSceneChanged(), scene objects with MarkChanged(); outside a scene nothing is counted, and
// adding an object to a scene marks it. A new widget field needs one call in its setter; a setter
// that keeps the value should not call it, so that per-frame writes of the same value (transition
// effects) leave the frame idle. Authored fields written directly at run time must be followed by
// a mark. Layout rectangles need no call: the UI compares each active node's rectangle with the
// one it laid out.
class SceneChanges {
  public:
    void MarkDirty() {
        if (paused == 0)
            ++revision;
    }
    // Rises on every MarkDirty() outside a Pause. Never 0, so 0 can stand for "no revision".
    std::uint64_t Revision() const { return revision; }

    // While one is alive, MarkDirty() does nothing: the UI's own layout and drawing write what
    // they compute from the state, which is no change of the state.
    class Pause {
      public:
        explicit Pause(SceneChanges& paused) : changes(paused) { ++changes.paused; }
        ~Pause() { --changes.paused; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

      private:
        SceneChanges& changes;
    };

  private:
    std::uint64_t revision = 1;
    int paused = 0;
};

}  // namespace engine
