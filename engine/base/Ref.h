#pragma once
// Intrusive reference counting. Objects start with one reference; `create()`
// functions hand that reference to the autorelease pool, which drops it at the
// end of the frame unless someone (a parent node, an action) retained it.

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

  protected:
    Ref() = default;

  private:
    unsigned refs_ = 1;
};

// Retains on construction and assignment, releases on destruction.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    ~RefPtr() { reset(nullptr); }
    void reset(T* p) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// Releases every object handed to it by autorelease(); the director drains it
// once per frame.
class AutoreleasePool {
  public:
    static void add(Ref* object);
    static void drain();
    static bool contains(const Ref* object);
};

}  // namespace engine
