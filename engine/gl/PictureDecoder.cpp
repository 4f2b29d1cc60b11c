#include "engine/gl/PictureDecoder.h"

#include <algorithm>
#include <climits>

#include "engine/gl/GLTextures.h"
#include "engine/gl/PngRowReader.h"
#include "engine/render/ImageInfo.h"

namespace engine::gl {

namespace {
// Rows a PNG band holds at most, so that the worker looks at its budget often.
constexpr int kBandRows = 32;
}  // namespace

PictureDecoder::PictureDecoder(size_t framePixels) : framePixels_(framePixels) {
    // The image library initialises on this thread, before the worker uses it.
    DecodedPicture warm;
    loadPicture("", warm.width, warm.height, warm.rgba, warm.error);
    worker_ = std::thread([this] { run(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

struct PictureDecoder::Waiting {
    explicit Waiting(PictureDecoder& d) : decoder(d) {
        ++decoder.waiting_;
        decoder.wake_.notify_all();
    }
    ~Waiting() { --decoder.waiting_; }
    PictureDecoder& decoder;
};

void PictureDecoder::request(const std::string& path, size_t pixels) {
    // Its size sets the pace of the decoding.
    ImageInfo info;
    if (pixels == 0 && readImageInfo(path, info))
        pixels = static_cast<size_t>(info.width) * info.height;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::find(order_.begin(), order_.end(), path) != order_.end()) return;
        order_.push_back(path);
        queue_.push_back(path);
        requests_[path] = {frame_, pixels};
        updateBudget();
        throttled_ = false;  // until the worker has seen the new budget
    }
    wake_.notify_one();
}

void PictureDecoder::forget(const std::string& path) {
    auto o = std::find(order_.begin(), order_.end(), path);
    if (o != order_.end()) order_.erase(o);
    requests_.erase(path);
}

void PictureDecoder::updateBudget() {
    size_t pending = busy_.empty() ? 0 : busyRequest_.pixels;
    unsigned long oldest = busy_.empty() ? ULONG_MAX : busyRequest_.askedAt;
    for (const std::string& q : queue_) {
        const Request& r = requests_[q];
        pending += r.pixels;
        oldest = std::min(oldest, r.askedAt);
    }
    if (oldest == ULONG_MAX) {
        frameBudget_ = framePixels_;
        return;
    }
    // Spread evenly over the frames left before all of it is due.
    const unsigned long due = oldest + kReadyWithinFrames;
    if (frame_ >= due) {
        frameBudget_ = SIZE_MAX;
        return;
    }
    const unsigned long left = due - frame_;
    frameBudget_ = std::max(framePixels_, (pending + left - 1) / left);
}

void PictureDecoder::nextFrame() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++frame_;
        spentThisFrame_ = 0;
        updateBudget();
        throttled_ = false;  // until the worker has spent this frame's budget
        hurried_ = false;
    }
    wake_.notify_all();
}

void PictureDecoder::hurry() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hurried_ = true;
        throttled_ = false;  // until the worker has seen it
    }
    wake_.notify_all();
}

size_t PictureDecoder::pixelsDecoded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decoded_;
}

size_t PictureDecoder::allowance() const {
    if (framePixels_ == 0 || waiting_ > 0 || hurried_ || frameBudget_ == SIZE_MAX) return SIZE_MAX;
    return frameBudget_ - std::min(frameBudget_, spentThisFrame_);
}

bool PictureDecoder::waitForBudget(size_t pixels, bool whole, std::unique_lock<std::mutex>& lock) {
    auto may = [&] {
        if (stop_) return true;
        const size_t left = allowance();
        if (left == SIZE_MAX) return true;
        return whole ? spentThisFrame_ == 0 : left >= std::min(pixels, frameBudget_);
    };
    // Throttled again at every wake that leaves it short (a request may
    // have raised the budget, or not by enough).
    while (!may()) {
        throttled_ = true;
        done_.notify_all();
        wake_.wait(lock);
    }
    throttled_ = false;
    return !stop_;
}

DecodedPicture PictureDecoder::decode(const std::string& path, std::unique_lock<std::mutex>& lock) {
    DecodedPicture p;
    PngRowReader png;
    lock.unlock();
    const bool rows = png.open(path, p.error);
    lock.lock();
    if (!rows) {
        // Not a PNG that reads by rows (a JPEG, an interlaced PNG, a broken
        // file): whole, in a frame of its own.
        if (!waitForBudget(0, true, lock)) return p;
        lock.unlock();
        p.error.clear();
        p.ok = loadPicture(path, p.width, p.height, p.rgba, p.error, &p.opaque);
        lock.lock();
        const size_t pixels = static_cast<size_t>(p.width) * p.height;
        spentThisFrame_ += pixels;
        decoded_ += pixels;
        busyRequest_.pixels = 0;
        return p;
    }
    p.width = png.width();
    p.height = png.height();
    const size_t width = static_cast<size_t>(p.width);
    while (!png.done()) {
        if (!waitForBudget(width, false, lock)) return p;
        const size_t left = allowance();
        const int band = left == SIZE_MAX
                             ? kBandRows
                             : static_cast<int>(std::clamp<size_t>(left / width, 1, kBandRows));
        lock.unlock();
        const int before = png.rowsRead();
        const bool ok = png.readRows(p.rgba, band, p.error);
        lock.lock();
        const size_t pixels = static_cast<size_t>(png.rowsRead() - before) * width;
        spentThisFrame_ += pixels;
        decoded_ += pixels;
        busyRequest_.pixels -= std::min(busyRequest_.pixels, pixels);
        if (!ok) {
            p.rgba.clear();
            return p;
        }
    }
    p.ok = true;
    p.opaque = coversWhole(p.rgba);
    return p;
}

bool PictureDecoder::requested(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(order_.begin(), order_.end(), path) != order_.end();
}

void PictureDecoder::run() {
    // At the frames' own priority: the budget keeps it from making them
    // late, and a lower one could leave it short of its budget.
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        busy_ = queue_.front();
        queue_.pop_front();
        const std::string path = busy_;
        auto r = requests_.find(path);
        busyRequest_ = r != requests_.end() ? r->second : Request{frame_, 0};
        DecodedPicture p = decode(path, lock);
        if (stop_) return;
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
    forget(path);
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
        forget(path);
        lock.unlock();
        DecodedPicture p;
        p.ok = loadPicture(path, p.width, p.height, p.rgba, p.error, &p.opaque);
        return p;
    }
    {
        // Waited for: the worker decodes it without a budget.
        Waiting waiting(*this);
        done_.wait(lock, [&] { return results_.count(path) > 0; });
    }
    DecodedPicture p = std::move(results_[path]);
    results_.erase(path);
    forget(path);
    return p;
}

void PictureDecoder::waitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    Waiting waiting(*this);
    done_.wait(lock, [this] { return queue_.empty() && busy_.empty(); });
}

void PictureDecoder::settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return throttled_ || (queue_.empty() && busy_.empty()); });
}

void PictureDecoder::clear() {
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.clear();
    order_.clear();
    requests_.clear();
    {
        Waiting waiting(*this);
        done_.wait(lock, [this] { return busy_.empty(); });
    }
    results_.clear();
}

}  // namespace engine::gl
