#pragma once
// What the host application reports back to the game, whichever way it
// arrives (JNI entry points on Android, the desktop host, the script driver).

namespace host {

// A rewarded video was watched to the end; `token` is what the game sent.
void videoFinished(const char* token);
// The advertising banner loaded or failed to load.
void bannerChanged(bool loaded);

}  // namespace host
