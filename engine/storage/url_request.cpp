/*
 * Downloads one URL into memory with libcurl on a worker thread for each request. Send configures
 * an easy handle, adds it to a multi handle and starts the worker, which loops in Transfer::Run
 * until the transfer ends or `cancel` is set. Finish then publishes the outcome under the mutex
 * and wakes WaitUntilDone; the accessors read it under the same mutex. Release, also called by the
 * destructor, sets `cancel`, wakes and joins the worker, and only then frees the multi handle. A
 * request is sent at most once.
 */
#include "engine/storage/url_request.h"

#include "engine/log/log.h"
#include "engine/storage/shared_library.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// libcurl and the two dozen libraries it needs (TLS, HTTP/2, LDAP, Kerberos, ...) are loaded on
// the first request, not at start: most runs never download anything, and loading them at start
// was a large part of the time to the first frame. The functions used are looked up once.
struct CurlLibrary {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    const char* (*multi_strerror)(CURLMcode) = nullptr;
    std::string error;  // why the library is not usable; empty when it is

    // Find records only the first failure, so after these calls `error` names either the missing
    // library or the first missing function. The local SharedLibrary may go at the end of the
    // constructor, because its handle is never closed and the pointers stay valid.
    CurlLibrary() {
        SharedLibrary library("libcurl.so.4", "libcurl");
        library.Find(global_init, "curl_global_init");
        library.Find(easy_init, "curl_easy_init");
        library.Find(easy_setopt, "curl_easy_setopt");
        library.Find(easy_getinfo, "curl_easy_getinfo");
        library.Find(easy_cleanup, "curl_easy_cleanup");
        library.Find(easy_strerror, "curl_easy_strerror");
        library.Find(multi_init, "curl_multi_init");
        library.Find(multi_add_handle, "curl_multi_add_handle");
        library.Find(multi_remove_handle, "curl_multi_remove_handle");
        library.Find(multi_perform, "curl_multi_perform");
        library.Find(multi_poll, "curl_multi_poll");
        library.Find(multi_wakeup, "curl_multi_wakeup");
        library.Find(multi_info_read, "curl_multi_info_read");
        library.Find(multi_cleanup, "curl_multi_cleanup");
        library.Find(multi_strerror, "curl_multi_strerror");
        error = library.Error();
        // curl_global_init is not safe to run twice or alongside other curl calls: it runs here,
        // once, and is never undone (the process ends with it).
        if (error.empty() && global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl could not be initialised";
        }
    }
};

// The library, loaded on first use by whichever thread asks first (a static's initialisation is
// thread-safe).
const CurlLibrary& Curl() {
    static const CurlLibrary library;
    return library;
}

// Loopback addresses never go through a proxy, whatever the environment says; the user's own
// exceptions are kept.
std::string NoProxyList() {
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            list += ',';
            list += value;
            break;
        }
    }
    return list;
}

}  // namespace

const char* ToString(UrlResult result) {
    switch (result) {
        case UrlResult::InProgress:
            return "InProgress";
        case UrlResult::Success:
            return "Success";
        case UrlResult::ConnectionError:
            return "ConnectionError";
        case UrlResult::ProtocolError:
            return "ProtocolError";
        case UrlResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

// Everything one download needs, split by who may touch it. It is kept behind a pointer, so its
// address stays fixed for curl's callbacks and the worker, which hold on to it.
struct UrlRequest::Transfer {
    static constexpr const char* kReleased = "request released before it was done";

    // Set by the owning thread only.
    bool sent = false;
    // Set by the first Release, even when nothing was sent; Send does nothing from then on.
    bool released = false;
    std::thread worker;
    // Used by the worker while it runs and freed by Release after the join, because Release also
    // needs it to wake the worker.
    CURLM* multi = nullptr;

    // Shared with the worker.
    std::atomic<bool> cancel{false};
    std::atomic<float> progress{0.0f};

    // The worker's own while running.
    CURL* easy = nullptr;
    std::string buffer;
    std::size_t maxBytes = 0;
    // Tells a write error caused by the size limit from one caused by `cancel`; curl reports both
    // as CURLE_WRITE_ERROR.
    bool overflowed = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string noProxy;

    // Guarded by `mutex`; final once `done` is set.
    mutable std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    UrlResult result = UrlResult::InProgress;
    std::string error;
    long status = 0;
    std::string received;

    // Publishes all parts of the outcome under one lock, so a reader who sees `done` also sees the
    // matching result, text, status and bytes. Called by the worker, or by Send when no worker
    // could be started.
    void Finish(UrlResult outcome, std::string text, long code, std::string bytes) {
        {
            std::lock_guard lock(mutex);
            result = outcome;
            error = std::move(text);
            status = code;
            received = std::move(bytes);
            done = true;
        }
        doneChanged.notify_all();
    }

    // Called by curl on the worker thread with each piece of the body. Returning
    // CURL_WRITEFUNC_ERROR makes curl end the transfer.
    static size_t OnData(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        size_t bytes = size * count;
        if (transfer->cancel.load(std::memory_order_relaxed))
            return CURL_WRITEFUNC_ERROR;
        // The buffer never grows past maxBytes, so the subtraction cannot wrap, as a sum of sizes
        // could. With a limit of 100 and 90 bytes held, 10 more are taken and 11 are refused.
        if (bytes > transfer->maxBytes - transfer->buffer.size()) {
            transfer->overflowed = true;
            return CURL_WRITEFUNC_ERROR;
        }
        if (transfer->buffer.empty()) {
            // One allocation for a body of announced size, instead of repeated growth.
            curl_off_t announced = -1;
            // The announced size is only a hint: it is capped at maxBytes, and a compressed body
            // may unpack to more, in which case append grows the buffer.
            if (Curl().easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                                    &announced) == CURLE_OK &&
                announced > 0)
                transfer->buffer.reserve(static_cast<std::size_t>(
                    std::min<curl_off_t>(announced, static_cast<curl_off_t>(transfer->maxBytes))));
        }
        transfer->buffer.append(data, bytes);
        return bytes;
    }

    static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(self);
        // `total` is 0 while the size is unknown; progress then stays where it was until Run sets
        // it to 1 on success.
        if (total > 0) {
            float share = static_cast<float>(static_cast<double>(now) / static_cast<double>(total));
            transfer->progress.store(share < 1.0f ? share : 1.0f, std::memory_order_relaxed);
        }
        // A non-zero return aborts the transfer, which lets a cancel take hold even while no data
        // arrives.
        return transfer->cancel.load(std::memory_order_relaxed) ? 1 : 0;
    }

    void Configure(const std::string& address) {
        Curl().easy_setopt(easy, CURLOPT_URL, address.c_str());
        // The first address may be a file: URL, but a redirect may lead only to http or https.
        Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // Keeps curl from using signals for its timeouts, which does not suit a program with
        // several threads.
        Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
        Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        Curl().easy_setopt(easy, CURLOPT_USERAGENT, "modshelf");
        Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
        // There is no limit on the total time, so a large download may take as long as it needs;
        // it fails only when it stays below 1 byte per second for 60 seconds.
        Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
        // Lets curl fail early when the announced size is already too large. OnData still counts,
        // for bodies with no announced size or that grow when unpacked.
        Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        Curl().easy_setopt(easy, CURLOPT_BUFFERSIZE, 8L * 1024L * 1024L);
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
        Curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        Curl().easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    }

    // The worker thread: drives the multi handle until the transfer ends or is cancelled.
    // curl_multi_poll lets Release() wake it at once instead of waiting for the next timeout.
    void Run() {
        CURLcode code = CURLE_OK;
        bool ended = false;
        int running = 1;
        while (!ended) {
            CURLMcode step = Curl().multi_perform(multi, &running);
            if (step != CURLM_OK) {
                // `ended` stays false here, which leads to the branch below that finds `done`
                // already set and keeps this message.
                Finish(UrlResult::ConnectionError, Curl().multi_strerror(step), 0, {});
                break;
            }
            int queued = 0;
            // The transfer's own result comes only through this message queue; multi_perform
            // reports just the state of the multi handle.
            while (CURLMsg* message = Curl().multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    code = message->data.result;
                    ended = true;
                }
            }
            if (ended || running == 0) {
                ended = true;
                break;
            }
            if (cancel.load())
                break;
            // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup
            // sent just before the call is not lost: it makes the poll return at once.
            Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
            if (cancel.load())
                break;
        }
        long httpStatus = 0;
        // Has to be read before easy_cleanup frees the handle. The easy handle is also taken out
        // of the multi handle before it is freed, as curl requires.
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &httpStatus);
        Curl().multi_remove_handle(multi, easy);
        Curl().easy_cleanup(easy);
        easy = nullptr;
        if (!ended) {
            // Cancelled, or the multi handle failed and the outcome is already set.
            {
                // The lock covers only this check and is let go before Finish, which locks the
                // same mutex and would otherwise deadlock.
                std::lock_guard lock(mutex);
                if (done)
                    return;
            }
            Finish(UrlResult::ConnectionError, kReleased, httpStatus, {});
            return;
        }
        // A transfer that ended on its own just as Release() came keeps its real outcome.
        bool abortedByUs =
            code == CURLE_ABORTED_BY_CALLBACK || (code == CURLE_WRITE_ERROR && !overflowed);
        // Both conditions are needed: the code shows that a callback stopped the transfer, and
        // `cancel` that Release asked for it.
        if (abortedByUs && cancel.load()) {
            Finish(UrlResult::ConnectionError, kReleased, httpStatus, {});
            return;
        }
        if (code != CURLE_OK) {
            // curl's error buffer usually says more than the general text for the code, but it may
            // be empty. It belongs to Transfer, so it outlives the easy handle.
            std::string text = errorText[0] != '\0' ? errorText : Curl().easy_strerror(code);
            bool dataFault =
                overflowed || code == CURLE_FILESIZE_EXCEEDED || code == CURLE_BAD_CONTENT_ENCODING;
            if (overflowed || code == CURLE_FILESIZE_EXCEEDED) {
                text = "answer larger than " + std::to_string(maxBytes) + " bytes";
            }
            Finish(dataFault ? UrlResult::DataProcessingError : UrlResult::ConnectionError,
                   std::move(text), httpStatus, {});
            return;
        }
        // curl counts an HTTP error page as a completed transfer, so a 404 arrives here with
        // CURLE_OK; its body is dropped. A file: transfer has status 0 and passes.
        if (httpStatus >= 400) {
            Finish(UrlResult::ProtocolError, "HTTP " + std::to_string(httpStatus), httpStatus, {});
            return;
        }
        // Set before Finish, so whoever sees the request done also reads full progress.
        progress.store(1.0f);
        Finish(UrlResult::Success, {}, httpStatus, std::move(buffer));
    }
};

UrlRequest::UrlRequest(std::string url_, std::size_t maxBytes_)
    : url(std::move(url_)), maxBytes(maxBytes_), transfer(std::make_unique<Transfer>()) {}

UrlRequest::~UrlRequest() {
    Release();
}

void UrlRequest::Send() {
    Transfer& t = *transfer;
    if (t.released || t.sent) {
        log::Warning("UrlRequest: " + url + " was already sent or released; Send ignored");
        return;
    }
    t.sent = true;
    // The first request in the process loads libcurl here, on the caller's thread. After a failed
    // load the function pointers may be null, so nothing further may be called.
    if (const std::string& why = Curl().error; !why.empty()) {
        t.Finish(UrlResult::ConnectionError, why, 0, {});
        return;
    }
    t.easy = Curl().easy_init();
    t.multi = Curl().multi_init();
    if (t.easy == nullptr || t.multi == nullptr) {
        // Only the easy handle is freed here; a multi handle that was made is left for Release.
        if (t.easy != nullptr)
            Curl().easy_cleanup(t.easy);
        t.easy = nullptr;
        t.Finish(UrlResult::ConnectionError, "libcurl could not start a transfer", 0, {});
        return;
    }
    t.maxBytes = maxBytes;
    t.noProxy = NoProxyList();
    t.Configure(url);
    Curl().multi_add_handle(t.multi, t.easy);
    // Started last, so the worker sees every field set above. It may hold a plain reference
    // because Release joins it before the Transfer is destroyed.
    t.worker = std::thread([&t] { t.Run(); });
}

bool UrlRequest::IsDone() const {
    std::lock_guard lock(transfer->mutex);
    return transfer->done;
}

float UrlRequest::Progress() const {
    return transfer->progress.load();
}

UrlResult UrlRequest::Result() const {
    std::lock_guard lock(transfer->mutex);
    return transfer->result;
}

std::string UrlRequest::Error() const {
    std::lock_guard lock(transfer->mutex);
    return transfer->error;
}

long UrlRequest::StatusCode() const {
    std::lock_guard lock(transfer->mutex);
    return transfer->status;
}

// Returns a reference without copying, which works because `received` no longer changes once
// `done` is set. Before that the caller gets a shared empty string.
const std::string& UrlRequest::ReceivedBytes() const {
    static const std::string kNothing;
    std::lock_guard lock(transfer->mutex);
    return transfer->done ? transfer->received : kNothing;
}

void UrlRequest::WaitUntilDone() {
    Transfer& t = *transfer;
    // Without a Send nothing would ever set `done`, and the wait would not end.
    if (!t.sent)
        return;
    std::unique_lock lock(t.mutex);
    t.doneChanged.wait(lock, [&t] { return t.done; });
}

void UrlRequest::Release() {
    Transfer& t = *transfer;
    if (t.released)
        return;
    t.released = true;
    if (t.worker.joinable()) {
        // `cancel` has to be set before the wakeup, so that the worker finds it set when the poll
        // returns. The outcome stays readable after Release.
        t.cancel.store(true);
        Curl().multi_wakeup(t.multi);
        t.worker.join();
    }
    if (t.multi != nullptr) {
        Curl().multi_cleanup(t.multi);
        t.multi = nullptr;
    }
}

}  // namespace engine
