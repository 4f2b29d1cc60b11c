#pragma once
// Times of a window run's start, for scripts/bench-start: with
// TOVRIKA_LAUNCHED_AT set to the wall-clock time the program was launched (in
// seconds, as bash's $EPOCHREALTIME gives it), the run prints one line on
// standard error once its first frame is swapped:
//   first frame: 96.4 ms (start 9.2, pictures ahead 1.4, video 8.1, window 44.0, GL context
//   3.5, renderer 8.2, first scene 0.3, frame and swap 21.7)
// Without the variable nothing is measured or printed.

#include <string>

namespace engine {

class LaunchTimes {
  public:
    LaunchTimes();
    bool measuring() const { return launchedAt_ > 0; }
    // Marks the end of a step; the steps are named in the order marked.
    void mark(const char* step);
    // Marks the first swap and prints the line (once).
    void firstFrameShown();

  private:
    static double now();
    double launchedAt_ = 0;
    double last_ = 0;
    std::string steps_;
    bool printed_ = false;
};

}  // namespace engine
