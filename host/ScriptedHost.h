#pragma once
// The host of headless runs: records every call for the script driver, as
// engine::RecordingHostCalls does, and puts the parental gate in front of
// every external link, as the desktop host does, so that scripts and tests
// see the gate a player would see.

#include "engine/host/HostCalls.h"

namespace host {

class ScriptedHost : public engine::RecordingHostCalls {
  public:
    void callVoid(const char* classPath, const char* method) override;
};

}  // namespace host
