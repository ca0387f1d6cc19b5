// LayoutDirection: the horizontal order of a UI's layouts, kept by its UiSystem. Right to left
// mirrors every node's rectangle within its parent at layout time (authored values stay as they
// are), so rows, anchors and pivots read from the right edge.
#pragma once

namespace engine {

enum class LayoutDirection { LeftToRight, RightToLeft };

}  // namespace engine
