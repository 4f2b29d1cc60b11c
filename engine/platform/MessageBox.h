#pragma once
// The platform message box. In a window it is the system's dialog; headless
// runs record it for the script driver.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class MessageBox {
  public:
    struct Entry {
        std::string title;
        std::string text;
    };
    static void show(const std::string& text, const std::string& title);
    // Replaces what show() does (the window platform installs a real dialog).
    static void setPresenter(std::function<void(const Entry&)> presenter);
    // Boxes shown since the last take.
    static std::vector<Entry> take();
};

}  // namespace engine
