/*
 * Decodes pictures on one worker thread and hands them over by path. request() puts a path in both
 * order_ and queue_; run() moves it from queue_ to busy_, decodes it with the mutex released, then
 * stores the outcome in results_. A path stays in order_ until it is taken or cleared, so order_
 * is the record of what is still wanted. One mutex guards this state: wake_ signals new work or
 * shutdown, and done_ signals that a decoding has ended.
 */
#include "engine/render/gl/PictureDecoder.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/render/gl/GLTextures.h"

namespace engine::gl {

PictureDecoder::PictureDecoder() {
    // The image library initialises on this thread, before the worker uses it.
    DecodedPicture warm;
    loadPicture("", warm.width, warm.height, warm.rgba, warm.error);
    worker_ = std::thread([this] { run(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that the worker cannot test the flag, miss the wake-up and then
        // sleep for good. It finishes the picture in hand and leaves queued ones undecoded.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void PictureDecoder::request(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::find(order_.begin(), order_.end(), path) != order_.end()) return;
        order_.push_back(path);
        queue_.push_back(path);
    }
    wake_.notify_one();
}

bool PictureDecoder::requested(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(order_.begin(), order_.end(), path) != order_.end();
}

void PictureDecoder::run() {
#ifdef __linux__
    // Below the frame's own threads (and the GL driver's): decoding ahead
    // must not make the frames it runs beside late.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        busy_ = queue_.front();
        queue_.pop_front();
        // A copy, because the decoding runs without the lock and busy_ is emptied before the path
        // is looked up again.
        const std::string path = busy_;
        lock.unlock();
        DecodedPicture p;
        p.ok = loadPicture(path, p.width, p.height, p.rgba, p.error);
        lock.lock();
        busy_.clear();
        // Kept only while still wanted (clear() may have forgotten it).
        if (std::find(order_.begin(), order_.end(), path) != order_.end())
            results_[path] = std::move(p);
        done_.notify_all();
    }
}

bool PictureDecoder::takeIfReady(const std::string& path, DecodedPicture& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = results_.find(path);
    if (it == results_.end()) return false;
    out = std::move(it->second);
    results_.erase(it);
    // The search cannot come up empty: a result is stored only while its path is in order_, and
    // the two are erased together.
    order_.erase(std::find(order_.begin(), order_.end(), path));
    return true;
}

std::vector<std::string> PictureDecoder::ready() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const std::string& p : order_)
        if (results_.count(p)) out.push_back(p);
    return out;
}

DecodedPicture PictureDecoder::take(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto queued = std::find(queue_.begin(), queue_.end(), path);
    const bool asked = std::find(order_.begin(), order_.end(), path) != order_.end();
    if (!asked || queued != queue_.end()) {
        // Not started: decode it here rather than wait behind others.
        if (queued != queue_.end()) queue_.erase(queued);
        auto o = std::find(order_.begin(), order_.end(), path);
        if (o != order_.end()) order_.erase(o);
        lock.unlock();
        DecodedPicture p;
        p.ok = loadPicture(path, p.width, p.height, p.rgba, p.error);
        return p;
    }
    // Asked for but no longer queued means being decoded or already finished. A failed decoding
    // ends the wait too, as it is stored with ok false.
    done_.wait(lock, [&] { return results_.count(path) > 0; });
    DecodedPicture p = std::move(results_[path]);
    results_.erase(path);
    order_.erase(std::find(order_.begin(), order_.end(), path));
    return p;
}

void PictureDecoder::waitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && busy_.empty(); });
}

void PictureDecoder::clear() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    // Emptied before the wait, which lets go of the mutex: the worker then finds its path gone and
    // drops the picture.
    order_.clear();
    done_.wait(lock, [this] { return busy_.empty(); });
    results_.clear();
}

}  // namespace engine::gl
