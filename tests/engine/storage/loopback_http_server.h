// A tiny HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for request tests: fixed answers by
// path, one connection at a time, on its own thread until destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::testing {

struct CannedAnswer {
    int status = 200;
    std::string body;
    std::string extraHeaders;  // each line ending in "\r\n"
    bool stall = false;        // read the request, then never answer
};

class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(std::map<std::string, CannedAnswer> answers_)
        : answers(std::move(answers_)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener, 8) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stopping = true;
        worker.join();
        ::close(listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // How many requests have been read so far (a stalled one counts once read).
    int RequestsSeen() const { return requestsSeen.load(); }

  private:
    // Waits up to 50 ms for `fd`; false once the server is stopping.
    bool WaitReadable(int fd) {
        while (!stopping) {
            pollfd watched{fd, POLLIN, 0};
            if (::poll(&watched, 1, 50) > 0)
                return true;
        }
        return false;
    }

    void Serve() {
        while (WaitReadable(listener)) {
            int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client) {
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client))
                return;
            ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return;
            request.append(chunk, static_cast<std::size_t>(got));
        }
        ++requestsSeen;
        std::size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        auto found = answers.find(path);
        CannedAnswer answer = found != answers.end() ? found->second : CannedAnswer{404, "none"};
        if (answer.stall) {
            // Hold the connection until the client goes away or the server stops.
            while (WaitReadable(client) && ::recv(client, chunk, sizeof chunk, 0) > 0) {
            }
            return;
        }
        std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Canned\r\n" +
                            "Content-Length: " + std::to_string(answer.body.size()) + "\r\n" +
                            "Connection: close\r\n" + answer.extraHeaders + "\r\n" + answer.body;
        std::string_view rest = reply;
        while (!rest.empty()) {
            ssize_t sent = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            rest.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    std::map<std::string, CannedAnswer> answers;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requestsSeen{0};
    std::thread worker;
};

}  // namespace engine::testing
