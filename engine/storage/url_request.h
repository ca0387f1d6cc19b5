// A URL-style GET into an in-memory buffer (http, https, file://) over libcurl. The transfer runs
// on a worker thread of its own; Send, WaitUntilDone, Release and the destructor belong to the
// owning thread (the UI thread), the read accessors may be called from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

enum class UrlResult {
    InProgress,           // not sent yet, or still running
    Success,              // the whole body arrived (file://: the whole file was read)
    ConnectionError,      // no answer: bad address, refused, timed out, missing file, released
    ProtocolError,        // the server answered with an HTTP status of 400 or more
    DataProcessingError,  // an answer arrived but could not be kept (too large, bad encoding)
};

const char* ToString(UrlResult result);

class UrlRequest {
  public:
    // Bodies above this size end the transfer with DataProcessingError rather than exhausting
    // memory on a bad or hostile answer.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{512} << 20;

    explicit UrlRequest(std::string url, std::size_t maxBytes = kDefaultMaxBytes);
    // Release().
    ~UrlRequest();
    UrlRequest(const UrlRequest&) = delete;
    UrlRequest& operator=(const UrlRequest&) = delete;

    // Starts the transfer on its worker thread and returns at once. Only the first call starts
    // one; later calls, and calls after Release(), are logged and ignored. Other schemes than
    // http, https and file are refused by the transfer (ConnectionError), and redirects may lead
    // only to http or https, so an answer from the network can never read a local file.
    void Send();

    // True once the transfer has ended in any way (also when released while running).
    bool IsDone() const;
    // The share of the body received, 0 to 1; 0 while the size is unknown, 1 once successful.
    float Progress() const;
    // InProgress until done.
    UrlResult Result() const;
    // What went wrong, for the log; empty while running and on success.
    std::string Error() const;
    // The HTTP status of the last answer; 0 for file:// and when no answer came.
    long StatusCode() const;
    // The body once the result is Success; empty before and for every other result, so an error
    // page is never taken for the data asked for. The reference stays valid until destruction.
    const std::string& ReceivedBytes() const;

    // Blocks the calling thread until the transfer has ended. Returns at once when nothing was
    // sent. Timeouts (30 s to connect, 60 s without a byte) bound the wait.
    void WaitUntilDone();

    // Cancels a running transfer and joins its thread; a transfer that had not ended becomes done
    // with ConnectionError. Safe to call more than once; the outcome of a finished transfer stays
    // readable, and the request cannot be sent afterwards.
    void Release();

    const std::string& Url() const { return url; }

  private:
    struct Transfer;

    std::string url;
    std::size_t maxBytes;
    std::unique_ptr<Transfer> transfer;
};

}  // namespace engine
