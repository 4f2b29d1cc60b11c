#pragma once
// Calls from the game into its host application (static methods of host
// classes, by class path and method name). On Android they go through JNI;
// on a desktop without a JVM a local host answers; headless runs record
// them. A call the host cannot take is skipped, and a bool call then
// answers false.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class HostCalls {
  public:
    virtual ~HostCalls() = default;
    // Signature "()V".
    virtual void callVoid(const char* classPath, const char* method) = 0;
    // Signature "(Ljava/lang/String;)V"; the text is UTF-8.
    virtual void callVoidWithString(const char* classPath, const char* method,
                                    const std::string& text) = 0;
    // Signature "()Z".
    virtual bool callBool(const char* classPath, const char* method) = 0;

    static HostCalls& get();
    static void set(std::unique_ptr<HostCalls> host);
};

// Skips every call: a desktop build with no host at all.
class NoHostCalls : public HostCalls {
  public:
    void callVoid(const char*, const char*) override {}
    void callVoidWithString(const char*, const char*, const std::string&) override {}
    bool callBool(const char*, const char*) override { return false; }
};

// The scripted host of headless runs: records every call; boolean answers
// are set by the script (video availability).
class RecordingHostCalls : public HostCalls {
  public:
    struct Call {
        std::string method;
        std::string arg;
    };
    void callVoid(const char* classPath, const char* method) override;
    void callVoidWithString(const char* classPath, const char* method,
                            const std::string& text) override;
    bool callBool(const char* classPath, const char* method) override;

    void setAnswer(const std::string& method, bool value);
    std::vector<Call> take();

  private:
    std::vector<Call> calls_;
    std::vector<std::pair<std::string, bool>> answers_;
};

}  // namespace engine
