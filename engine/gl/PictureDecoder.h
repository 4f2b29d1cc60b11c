#pragma once
// Decodes picture files into RGBA on a worker thread, so that a scene's
// atlas pages are ready before it shows instead of being decoded by the
// frame that first draws them. Results are taken by path on the main thread;
// taking one that is not ready yet waits for it (or decodes it there and
// then when it was never asked for), so what a frame shows never depends on
// the worker's timing.
//
// The worker decodes a budget of pixels a frame (PNG files a band of rows
// at a time, others whole, each in a frame of its own), so that on a phone
// whose few cores also draw the frames, the scene on show keeps its pace
// while the next one's pages come in. The budget is at least framePixels,
// more when what is asked for would not be done within kReadyWithinFrames
// of being asked for, and none after that or while the main thread waits.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine::gl {

struct DecodedPicture {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // No pixel lets anything under it show (a JPEG, or a PNG whose alpha is
    // 255 everywhere): it can be drawn without blending.
    bool opaque = false;
    std::string error;
};

class PictureDecoder {
  public:
    // About four milliseconds of decoding on a cheap phone's core.
    static constexpr size_t kDefaultFramePixels = 256 * 1024;
    // Frames within which pictures asked for are decoded: a fade's darkening
    // half lasts 15, and its second half draws them.
    static constexpr unsigned long kReadyWithinFrames = 12;

    // framePixels 0: no budget (decoded as fast as the worker can).
    explicit PictureDecoder(size_t framePixels = kDefaultFramePixels);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts decoding a file (nothing when it is already asked for);
    // `pixels` is its size when the caller knows it (0: read from its header).
    void request(const std::string& path, size_t pixels = 0);
    bool requested(const std::string& path) const;
    // The decoded picture of a requested path if it is finished; false otherwise.
    bool takeIfReady(const std::string& path, DecodedPicture& out);
    // Paths whose decoding has finished, in the order they were asked for.
    std::vector<std::string> ready() const;
    // The decoded picture, waiting for the worker when needed.
    DecodedPicture take(const std::string& path);
    // Waits until every picture asked for and not taken is decoded.
    void waitAll();
    // Forgets every request (waits for the one being decoded).
    void clear();
    // A frame has started: the worker may decode another budget of pixels.
    void nextFrame();
    // Decodes without a budget until the next frame starts: before the
    // first frame (while the window opens) there is no scene on show whose
    // pace the worker could spoil.
    void hurry();
    // Pixels decoded since the decoder was made (for tests and benchmarks).
    size_t pixelsDecoded() const;
    // Waits until the worker can do nothing more in this frame: everything
    // asked for is decoded, or it waits for the next frame's budget.
    void settle();

  private:
    void run();
    // Decodes one picture on the worker, within the budget.
    DecodedPicture decode(const std::string& path, std::unique_lock<std::mutex>& lock);
    // Waits until `pixels` more may be decoded in this frame (a whole
    // picture: until it has a frame to itself); false when stopping.
    bool waitForBudget(size_t pixels, bool whole, std::unique_lock<std::mutex>& lock);
    // Pixels that may still be decoded in this frame.
    size_t allowance() const;
    // This frame's budget, from what is still to decode and when it is due.
    void updateBudget();
    // Drops a path from the requests (taken, or decoded on the spot).
    void forget(const std::string& path);
    // Marks the main thread waiting for the worker while it lives: no budget.
    struct Waiting;

    struct Request {
        unsigned long askedAt = 0;  // the frame it was asked in
        size_t pixels = 0;          // its size (0: unknown); of the busy one, what is left
    };

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> queue_;
    std::vector<std::string> order_;
    std::unordered_map<std::string, Request> requests_;
    std::unordered_map<std::string, DecodedPicture> results_;
    std::string busy_;
    bool stop_ = false;
    const size_t framePixels_;
    unsigned long frame_ = 0;
    size_t spentThisFrame_ = 0;
    size_t frameBudget_ = 0;
    Request busyRequest_;  // of the picture being decoded
    size_t decoded_ = 0;
    int waiting_ = 0;         // main-thread calls waiting for the worker: no budget meanwhile
    bool throttled_ = false;  // the worker waits for the next frame
    bool hurried_ = false;    // no budget until the next frame
    std::thread worker_;
};

}  // namespace engine::gl
