/*
 * Records the call before a link method goes on to askToOpenLink(), so a link that is never opened
 * still leaves its record.
 */
#include "host/ScriptedHost.h"

#include "host/ExternalLinks.h"

namespace host {

void ScriptedHost::callVoid(const char* classPath, const char* method) {
    RecordingHostCalls::callVoid(classPath, method);
    if (isExternalLink(method)) askToOpenLink(method);
}

}  // namespace host
