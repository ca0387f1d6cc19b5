// LayoutDirection: the UI-wide horizontal order of layouts. Right to left mirrors every node's
// rectangle within its parent at layout time (authored values stay as they are), so rows, anchors
// and pivots read from the right edge. UI thread only.
#pragma once

namespace engine {

class LayoutDirection {
  public:
    static bool IsRightToLeft() { return rightToLeft; }
    // Changing the direction marks the scene changed, so the next frame lays out again.
    static void SetRightToLeft(bool value);

  private:
    static inline bool rightToLeft = false;
};

}  // namespace engine
