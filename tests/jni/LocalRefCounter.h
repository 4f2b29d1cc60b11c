#pragma once
// Counts the local references that native code makes through one thread's
// JNIEnv, and tells which of them were left behind.
//
// A JNIEnv is a pointer to the VM's function table (jni.h). The counter puts
// a copy of that table in its place for as long as it lives: the functions
// that make local references, that push and pop local frames and that delete
// references are wrapped, the rest are the VM's own. So everything called
// through that env is seen, by the test itself, by the game's JNI facility
// (which finds the same env through the VM) and by native methods the VM runs
// on that thread, whatever the VM and however it reports on its own.
//
// What a native method makes while the VM runs it from inside a call (a
// native method of the JDK's, under CallStaticVoidMethod or FindClass) dies
// with that method's frame and is not counted; a counter made inside the
// native method counts it instead. Counters nest on one env, ending in the
// reverse order they started: the newest one counts until it ends (the one
// before it still hears of deletes and local frames), then the one before it
// goes on.

#include <jni.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace testing_support {

class LocalRefCounter {
  public:
    // Starts counting on `env`, which must be the calling thread's.
    explicit LocalRefCounter(JNIEnv* env);
    // Gives `env` back the table it had.
    ~LocalRefCounter();
    LocalRefCounter(const LocalRefCounter&) = delete;
    LocalRefCounter& operator=(const LocalRefCounter&) = delete;

    // What was left behind since the start, empty when nothing was: local
    // references not deleted ("2 from NewString"), frames pushed and not
    // popped, pops without a push, frames that held more references than
    // they were pushed for.
    std::string leaks() const;
    // How many local references `function` ("NewStringUTF") made.
    int made(const std::string& function) const;
    // Local references made and not yet deleted.
    int live() const;

  private:
    struct Table {
        JNINativeInterface_ functions;  // first: env->functions points here
        LocalRefCounter* owner;
    };
    struct Frame {
        jint capacity = -1;  // not known for the frame counting started in
        std::unordered_map<jobject, const char*> refs;  // and the function that made each
        size_t peak = 0;
        const char* overflowedBy = nullptr;
    };

    static LocalRefCounter& of(JNIEnv* env);
    static void wrap(JNINativeInterface_& table);

    // Runs `call`, a VM function. An object it answers is a new local
    // reference, kept in the books unless the call came from inside another
    // one (a native method the VM ran under it).
    template <class Call>
    decltype(auto) through(const char* function, Call&& call);
    void keep(jobject ref, const char* function);
    bool forget(jobject ref);
    const char* maker(jobject ref) const;
    void deleted(jobject ref);
    void pushed(jint capacity);
    void popped(jobject result, jobject kept);
    void ensured(jint capacity);
    std::string overCapacity(const Frame& frame) const;

    JNIEnv* env_;
    const JNINativeInterface_* saved_;     // env's table before this counter
    const JNINativeInterface_* original_;  // the VM's own
    LocalRefCounter* outer_ = nullptr;     // the counter this one took over from
    Table table_;
    std::vector<Frame> frames_;
    std::map<std::string, int> made_;
    std::map<std::string, int> lostUnseen_;  // left, then freed by the VM with a frame
    std::vector<std::string> overCapacity_;  // of frames already popped
    int unmatchedPops_ = 0;
    int depth_ = 0;  // VM calls in progress on this counter
};

}  // namespace testing_support
