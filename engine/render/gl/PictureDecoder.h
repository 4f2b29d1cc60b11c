#pragma once
// Decodes picture files into RGBA on a worker thread, so that a scene's
// atlas pages are ready before it shows instead of being decoded by the
// frame that first draws them. Results are taken by path on the main thread;
// taking one that is not ready yet waits for it (or decodes it there and
// then when it was never asked for), so what a frame shows never depends on
// the worker's timing.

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
    std::string error;
};

class PictureDecoder {
  public:
    PictureDecoder();
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Starts decoding a file (nothing when it is already asked for).
    void request(const std::string& path);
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

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> queue_;
    std::vector<std::string> order_;
    std::unordered_map<std::string, DecodedPicture> results_;
    std::string busy_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine::gl
