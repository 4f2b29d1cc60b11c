/*
 * Books local references by swapping a JNIEnv's function table for a copy whose wrapped entries
 * report to a counter. A wrapped entry finds its counter from the table's address, calls the VM's
 * own function and then updates a stack of frames that mirrors the VM's local frames. Calls that
 * may answer a reference or run Java code go through through(), while deletes and frame calls have
 * their own handlers. depth_ keeps what happens inside a VM call out of the books, and outer_
 * passes deletes and frame changes to the counter beneath. leaks() turns the books into text
 * without changing them.
 */
#include "tests/jni/LocalRefCounter.h"

#include <algorithm>
#include <cstdarg>
#include <type_traits>

namespace testing_support {
namespace {

// The innermost counter of this thread, so that a new one on the same env
// wraps the VM's functions rather than another counter's.
thread_local LocalRefCounter* t_innermost = nullptr;

// Only 1 takes the singular: 1 gives "1 reference", while 0 and 2 give "0 references" and "2
// references".
std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

LocalRefCounter::LocalRefCounter(JNIEnv* env) : env_(env), saved_(env->functions) {
    original_ = saved_;
    // The innermost counter is an outer one only if env is using its table right now. Taking over
    // its original_ makes this counter call the VM directly, so a new reference is booked here and
    // not in the outer counter as well.
    if (t_innermost && saved_ == &t_innermost->table_.functions) {
        outer_ = t_innermost;
        original_ = outer_->original_;
    }
    // The whole table is copied first, so the entries that wrap() leaves alone lead straight to
    // the VM.
    table_.functions = *original_;
    table_.owner = this;
    wrap(table_.functions);
    // The bottom frame stands for whatever frame was current at the start. popped() never removes
    // it, so frames_.back() is valid throughout.
    frames_.emplace_back();
    // Installed last, when the table is filled, its owner is set and the bottom frame exists,
    // because a call through env may reach the books from here on.
    env_->functions = &table_.functions;
    t_innermost = this;
}

// Puts back exactly what the constructor found. If an outer counter ended before a nested one, the
// nested one would later restore a pointer into a destroyed table.
LocalRefCounter::~LocalRefCounter() {
    env_->functions = saved_;
    t_innermost = outer_;
}

// functions is the first member of Table, so the address in env->functions is also that of the
// Table around it. This holds only while env uses a counter's table, as it does when a wrapped
// entry is called.
LocalRefCounter& LocalRefCounter::of(JNIEnv* env) {
    return *reinterpret_cast<const Table*>(env->functions)->owner;
}

// depth_ is raised while the VM works, so a call that comes back through this counter from a
// native method finds it above 0 and is not booked. The result is returned by its plain name on
// purpose: with decltype(auto), parentheses around it would return a reference to a local
// variable.
template <class Call>
decltype(auto) LocalRefCounter::through(const char* function, Call&& call) {
    using Result = decltype(call());
    ++depth_;
    if constexpr (std::is_void_v<Result>) {
        call();
        --depth_;
    } else {
        Result result = call();
        --depth_;
        // Holds for jobject and the types derived from it, such as jclass and jstring. Numbers,
        // jmethodID and jfieldID pass through unbooked.
        if constexpr (std::is_convertible_v<Result, jobject>) {
            // depth_ is already lowered here, so 0 means this was the outermost call. A null
            // answer, as after a failed call, is no reference to delete.
            if (depth_ == 0 && result) {
                ++made_[function];
                keep(result, function);
            }
        }
        return result;
    }
}

void LocalRefCounter::keep(jobject ref, const char* function) {
    // A reference the VM hands out again was freed behind our back, with
    // the frame of a native method it was left in.
    for (Frame& f : frames_) {
        // A handle stands in at most one frame, because an old entry is erased before the new one
        // goes in. If a handle booked to NewString comes back from FindClass, NewString gains one
        // lost reference and FindClass gets the live entry.
        if (auto it = f.refs.find(ref); it != f.refs.end()) {
            ++lostUnseen_[it->second];
            f.refs.erase(it);
            break;
        }
    }
    // The VM makes a reference in its current local frame, which the top of frames_ mirrors.
    Frame& top = frames_.back();
    top.refs.emplace(ref, function);
    top.peak = std::max(top.peak, top.refs.size());
    // The capacity is tested for -1 before the cast, which would turn it into a huge number. For a
    // frame of 2, the third reference held at once makes 3 > 2, and the function that made it is
    // remembered; later ones don't replace it.
    if (top.capacity >= 0 && top.refs.size() > static_cast<size_t>(top.capacity) &&
        !top.overflowedBy)
        top.overflowedBy = function;
}

bool LocalRefCounter::forget(jobject ref) {
    bool found = false;
    for (auto f = frames_.rbegin(); f != frames_.rend() && !found; ++f) found = f->refs.erase(ref);
    // The outer call stands first in the ||, so it runs even when the reference was already found
    // here. Otherwise the outer counter would keep reporting a reference that is gone.
    if (outer_) found = outer_->forget(ref) || found;
    return found;
}

// Answers null for a reference this counter did not book, such as one made before it started.
const char* LocalRefCounter::maker(jobject ref) const {
    for (auto f = frames_.rbegin(); f != frames_.rend(); ++f)
        if (auto it = f->refs.find(ref); it != f->refs.end()) return it->second;
    return nullptr;
}

void LocalRefCounter::deleted(jobject ref) {
    // One this counter never saw (a native method's argument) is no concern.
    if (depth_ == 0 && ref) forget(ref);
}

// Frames pushed and popped under a nested counter are the outer one's too.
void LocalRefCounter::pushed(jint capacity) {
    // A frame pushed inside a VM call belongs to the native method running there. The same test in
    // the outer counter drops the event if that counter is itself in the middle of a call.
    if (depth_ != 0) return;
    Frame frame;
    frame.capacity = capacity;
    frames_.push_back(std::move(frame));
    if (outer_) outer_->pushed(capacity);
}

void LocalRefCounter::popped(jobject result, jobject kept) {
    if (depth_ != 0) return;
    if (outer_) outer_->popped(result, kept);
    // Looked up before the frame goes, since the entry for result usually sits in the frame about
    // to be removed.
    const char* by = result ? maker(result) : nullptr;
    // With just the bottom frame left there was no push to match, so the pop is tallied and the
    // bottom frame stays.
    if (frames_.size() == 1) {
        ++unmatchedPops_;
    } else {
        // Taken down now, because the peak and the overflowing function vanish with the frame.
        if (std::string over = overCapacity(frames_.back()); !over.empty())
            overCapacity_.push_back(over);
        frames_.pop_back();
    }
    // kept is a new handle in the frame below, booked to the function that made the original
    // object. A string from NewStringUTF is thus still reported under NewStringUTF after the pop.
    if (kept) keep(kept, by ? by : "PopLocalFrame");
}

void LocalRefCounter::ensured(jint capacity) {
    if (depth_ != 0) return;
    if (outer_) outer_->ensured(capacity);
    Frame& top = frames_.back();
    // The bottom frame's capacity is unknown and must stay -1, or keep() would start checking it
    // against a made-up limit.
    if (top.capacity < 0) return;
    // The request is for room beyond what is already held, and it never lowers the limit. A frame
    // pushed for 2 and holding 3 goes to max(2, 3 + 4) = 7 when asked for 4 more.
    top.capacity = std::max<jint>(top.capacity, static_cast<jint>(top.refs.size()) + capacity);
}

std::string LocalRefCounter::overCapacity(const Frame& frame) const {
    // keep() sets overflowedBy only when the capacity is known, so the text below never shows -1.
    if (!frame.overflowedBy) return {};
    return "a local frame pushed for " + plural(frame.capacity, "reference", "references") +
           " held " + std::to_string(frame.peak) + " (the first one over from " +
           frame.overflowedBy + ")";
}

std::string LocalRefCounter::leaks() const {
    // Starts from the references lost unseen and adds those still booked in all frames. Being a
    // std::map, it lists the functions in alphabetical order.
    std::map<std::string, int> left = lostUnseen_;
    int total = 0;
    for (const auto& [function, n] : lostUnseen_) total += n;
    for (const Frame& f : frames_)
        for (const auto& [ref, function] : f.refs) {
            ++left[function];
            ++total;
        }
    std::vector<std::string> parts;
    if (total > 0) {
        // Two strings and a class give "3 local references not deleted: 1 from FindClass, 2 from
        // NewStringUTF".
        std::string part = plural(total, "local reference", "local references") + " not deleted:";
        bool first = true;
        for (const auto& [function, n] : left) {
            part += (first ? " " : ", ") + std::to_string(n) + " from " + function;
            first = false;
        }
        parts.push_back(part);
    }
    // The bottom frame was not pushed under this counter, so it is left out of the number.
    if (frames_.size() > 1)
        parts.push_back(
            plural(static_cast<int>(frames_.size() - 1), "local frame", "local frames") +
            " pushed and not popped");
    if (unmatchedPops_ > 0)
        parts.push_back(plural(unmatchedPops_, "PopLocalFrame", "PopLocalFrames") +
                        " without a PushLocalFrame");
    parts.insert(parts.end(), overCapacity_.begin(), overCapacity_.end());
    // Frames still open come after those already popped. The loop starts at 1 because the bottom
    // frame has no known capacity to exceed.
    for (size_t i = 1; i < frames_.size(); ++i)
        if (std::string over = overCapacity(frames_[i]); !over.empty()) parts.push_back(over);
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// Deleting a reference does not lower this number. find() is used because operator[] would insert
// an entry and could not be called on a const map.
int LocalRefCounter::made(const std::string& function) const {
    auto it = made_.find(function);
    return it == made_.end() ? 0 : it->second;
}

int LocalRefCounter::live() const {
    size_t n = 0;
    for (const Frame& f : frames_) n += f.refs.size();
    return static_cast<int>(n);
}

// The VM functions a counter wraps: those that make local references, and
// those that may run Java code (a native method the VM runs under them makes
// references of its own frame).
#define TOVRIKA_COUNTED(fn)                                                   \
    table.fn = [](JNIEnv* env, auto... args) {                                \
        LocalRefCounter& c = of(env);                                         \
        return c.through(#fn, [&] { return c.original_->fn(env, args...); }); \
    }

// The C-style variadic calls go through the VM's va_list ones, in a local
// class because a lambda cannot take `...`.
#define TOVRIKA_UNPAREN(...) __VA_ARGS__
// params and names arrive in parentheses so that their commas don't split the macro's arguments.
// For NewObject the call goes to the VM's NewObjectV directly, past the wrapped NewObjectV, and is
// booked once under "NewObject". The result is held in a variable so that va_end runs before the
// return.
#define TOVRIKA_COUNTED_VARIADIC(fn, Result, params, names)                                     \
    struct fn##Counted {                                                                        \
        static Result JNICALL call(JNIEnv* env, TOVRIKA_UNPAREN params, jmethodID id, ...) {    \
            LocalRefCounter& c = of(env);                                                       \
            va_list args;                                                                       \
            va_start(args, id);                                                                 \
            Result result = c.through(                                                          \
                #fn, [&] { return c.original_->fn##V(env, TOVRIKA_UNPAREN names, id, args); }); \
            va_end(args);                                                                       \
            return result;                                                                      \
        }                                                                                       \
    };                                                                                          \
    table.fn = &fn##Counted::call
// The void calls need their own form, as there is no result to hold across va_end.
#define TOVRIKA_COUNTED_VARIADIC_VOID(fn, params, names)                                       \
    struct fn##Counted {                                                                       \
        static void JNICALL call(JNIEnv* env, TOVRIKA_UNPAREN params, jmethodID id, ...) {     \
            LocalRefCounter& c = of(env);                                                      \
            va_list args;                                                                      \
            va_start(args, id);                                                                \
            c.through(#fn, [&] { c.original_->fn##V(env, TOVRIKA_UNPAREN names, id, args); }); \
            va_end(args);                                                                      \
        }                                                                                      \
    };                                                                                         \
    table.fn = &fn##Counted::call

// Every call of a Java method, by its result type.
#define TOVRIKA_COUNTED_CALLS(Type)                 \
    TOVRIKA_COUNTED(Call##Type##MethodV);           \
    TOVRIKA_COUNTED(Call##Type##MethodA);           \
    TOVRIKA_COUNTED(CallNonvirtual##Type##MethodV); \
    TOVRIKA_COUNTED(CallNonvirtual##Type##MethodA); \
    TOVRIKA_COUNTED(CallStatic##Type##MethodV);     \
    TOVRIKA_COUNTED(CallStatic##Type##MethodA)
#define TOVRIKA_COUNTED_VARIADIC_CALLS(Type, Result)                                          \
    TOVRIKA_COUNTED_VARIADIC(Call##Type##Method, Result, (jobject obj), (obj));               \
    TOVRIKA_COUNTED_VARIADIC(CallNonvirtual##Type##Method, Result, (jobject obj, jclass cls), \
                             (obj, cls));                                                     \
    TOVRIKA_COUNTED_VARIADIC(CallStatic##Type##Method, Result, (jclass cls), (cls))

// The entries must be plain function pointers, so the lambdas capture nothing and find their
// counter through of(env) instead.
void LocalRefCounter::wrap(JNINativeInterface_& table) {
    TOVRIKA_COUNTED(DefineClass);
    TOVRIKA_COUNTED(FindClass);
    TOVRIKA_COUNTED(GetSuperclass);
    TOVRIKA_COUNTED(ToReflectedMethod);
    TOVRIKA_COUNTED(ToReflectedField);
    TOVRIKA_COUNTED(ThrowNew);
    TOVRIKA_COUNTED(ExceptionOccurred);
    TOVRIKA_COUNTED(ExceptionDescribe);
    TOVRIKA_COUNTED(NewLocalRef);
    TOVRIKA_COUNTED(AllocObject);
    TOVRIKA_COUNTED(NewObjectV);
    TOVRIKA_COUNTED(NewObjectA);
    TOVRIKA_COUNTED(GetObjectClass);
    // Looking up a member ID can initialise the class and so run its static initialiser, which is
    // why the lookups are wrapped although they answer no reference.
    TOVRIKA_COUNTED(GetMethodID);
    TOVRIKA_COUNTED(GetFieldID);
    TOVRIKA_COUNTED(GetObjectField);
    TOVRIKA_COUNTED(GetStaticMethodID);
    TOVRIKA_COUNTED(GetStaticFieldID);
    TOVRIKA_COUNTED(GetStaticObjectField);
    TOVRIKA_COUNTED(NewString);
    TOVRIKA_COUNTED(NewStringUTF);
    TOVRIKA_COUNTED(NewObjectArray);
    TOVRIKA_COUNTED(GetObjectArrayElement);
    TOVRIKA_COUNTED(NewBooleanArray);
    TOVRIKA_COUNTED(NewByteArray);
    TOVRIKA_COUNTED(NewCharArray);
    TOVRIKA_COUNTED(NewShortArray);
    TOVRIKA_COUNTED(NewIntArray);
    TOVRIKA_COUNTED(NewLongArray);
    TOVRIKA_COUNTED(NewFloatArray);
    TOVRIKA_COUNTED(NewDoubleArray);
    TOVRIKA_COUNTED(NewDirectByteBuffer);
#ifdef JNI_VERSION_9
    TOVRIKA_COUNTED(GetModule);
#endif

    TOVRIKA_COUNTED_VARIADIC(NewObject, jobject, (jclass cls), (cls));
    TOVRIKA_COUNTED_CALLS(Object);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Object, jobject);
    // From here on the results are not references. The wrapping just raises depth_ while the Java
    // method runs.
    TOVRIKA_COUNTED_CALLS(Boolean);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Boolean, jboolean);
    TOVRIKA_COUNTED_CALLS(Byte);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Byte, jbyte);
    TOVRIKA_COUNTED_CALLS(Char);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Char, jchar);
    TOVRIKA_COUNTED_CALLS(Short);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Short, jshort);
    TOVRIKA_COUNTED_CALLS(Int);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Int, jint);
    TOVRIKA_COUNTED_CALLS(Long);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Long, jlong);
    TOVRIKA_COUNTED_CALLS(Float);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Float, jfloat);
    TOVRIKA_COUNTED_CALLS(Double);
    TOVRIKA_COUNTED_VARIADIC_CALLS(Double, jdouble);
    TOVRIKA_COUNTED_CALLS(Void);
    TOVRIKA_COUNTED_VARIADIC_VOID(CallVoidMethod, (jobject obj), (obj));
    TOVRIKA_COUNTED_VARIADIC_VOID(CallNonvirtualVoidMethod, (jobject obj, jclass cls), (obj, cls));
    TOVRIKA_COUNTED_VARIADIC_VOID(CallStaticVoidMethod, (jclass cls), (cls));

    // Deleting, and local frames.
    table.DeleteLocalRef = [](JNIEnv* env, jobject ref) {
        LocalRefCounter& c = of(env);
        // The VM has freed ref by the time the books are updated, where it serves merely as a key
        // to look up.
        c.original_->DeleteLocalRef(env, ref);
        c.deleted(ref);
    };
    table.PushLocalFrame = [](JNIEnv* env, jint capacity) {
        LocalRefCounter& c = of(env);
        const jint rc = c.original_->PushLocalFrame(env, capacity);
        // A failed push made no frame in the VM, so booking one would put the two stacks out of
        // step.
        if (rc == JNI_OK) c.pushed(capacity);
        return rc;
    };
    table.PopLocalFrame = [](JNIEnv* env, jobject result) {
        LocalRefCounter& c = of(env);
        jobject kept = c.original_->PopLocalFrame(env, result);
        c.popped(result, kept);
        return kept;
    };
    table.EnsureLocalCapacity = [](JNIEnv* env, jint capacity) {
        LocalRefCounter& c = of(env);
        const jint rc = c.original_->EnsureLocalCapacity(env, capacity);
        if (rc == JNI_OK) c.ensured(capacity);
        return rc;
    };
}

}  // namespace testing_support
