// Where the app's takers of the back key stand among each other, below the engine's own overlays
// (a full-screen ad, the review sheet): the animated pages first, then the loading page, then the
// navigator's top page. UI thread only.
#pragma once

namespace BackKeyRanks {

// Every active animated page that goes back on the key; all of them react to one press.
inline constexpr int kAnimatedPages = 300;
// The loading page while it runs: the press does nothing, as start-up is under way.
inline constexpr int kLoadingPage = 200;
// The page on top of the navigator's back stack.
inline constexpr int kNavigatorPage = 100;

}  // namespace BackKeyRanks
