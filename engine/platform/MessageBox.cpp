/*
 * Records each box shown and, when a presenter is set, hands it the box as well. The record grows
 * until take empties it.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
std::vector<MessageBox::Entry>& shown() {
    static std::vector<MessageBox::Entry> v;
    return v;
}
std::function<void(const MessageBox::Entry&)>& presenter() {
    static std::function<void(const MessageBox::Entry&)> p;
    return p;
}
}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    Entry e{title, text};
    shown().push_back(e);
    if (presenter()) presenter()(e);
}

void MessageBox::setPresenter(std::function<void(const Entry&)> p) {
    presenter() = std::move(p);
}

std::vector<MessageBox::Entry> MessageBox::take() {
    std::vector<Entry> out;
    // Swapping with an empty vector hands over the entries and clears the record in one step.
    out.swap(shown());
    return out;
}

}  // namespace engine
