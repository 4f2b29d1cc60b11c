#pragma once
// The host calls that take the player out of the game (the store page for
// rating, the maker's other apps, mail, the two social pages), and how a
// host without a platform of its own opens them: only through the parental
// gate, and on the desktop by a log line, as there is no page to show. What
// was opened is kept for the script driver's dump, so that tests can tell a
// link that was asked for from one that was opened.

#include <string>
#include <vector>

namespace host {

// Whether the host method leaves the game.
bool isExternalLink(const char* method);
// Shows the parental gate for the link; a solved gate opens it. Returns
// false (logged) when the gate cannot show: no scene, or a gate already up.
bool askToOpenLink(const std::string& method);
// The links opened since the last call, oldest first.
std::vector<std::string> takeOpenedLinks();

}  // namespace host
