/*
 * Matches host method names against a fixed table and lets a link open only through the parental
 * gate. askToOpenLink hands the gate a callback; when that runs, the link is logged and added to a
 * list shared across the file, which takeOpenedLinks empties.
 */
#include "host/ExternalLinks.h"

#include <cstring>

#include "engine/base/Log.h"
#include "host/ParentalGate.h"

namespace host {
namespace {

constexpr const char* kLinks[] = {"showRate", "showMore", "showMail", "showFacebook",
                                  "showTwitter"};

std::vector<std::string>& opened() {
    static std::vector<std::string> links;
    return links;
}

void open(const std::string& method) {
    engine::log("Parental gate solved: link %s opened (logged only: no page on the desktop)",
                method.c_str());
    opened().push_back(method);
}

}  // namespace

bool isExternalLink(const char* method) {
    if (!method) return false;
    for (const char* link : kLinks)
        if (std::strcmp(method, link) == 0) return true;
    return false;
}

bool askToOpenLink(const std::string& method) {
    // The callback holds its own copy of the name, so it stays valid after the caller's string is
    // gone.
    if (ParentalGate::show(method, [method] { open(method); })) return true;
    engine::log("No parental gate could show; link %s not opened", method.c_str());
    return false;
}

std::vector<std::string> takeOpenedLinks() {
    std::vector<std::string> out;
    out.swap(opened());
    return out;
}

}  // namespace host
