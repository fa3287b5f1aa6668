// A tiny HTTP server on 127.0.0.1 for one test: fixed answers by path (404 for others), a bounded number of
// requests, and it stops by itself when nothing comes for a while. Never listens anywhere else.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The constructor binds the socket and starts one thread, which serves connections one after
// another; the destructor wakes that thread through a pipe and joins it. The test thread and the
// server thread share the routes and the request list, both guarded by _mutex.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool sendLength = true;  ///< false: no Content-Length, the body ends when the connection closes
    };

    explicit LoopbackServer(int maxRequests = 8) : _maxRequests(maxRequests) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 lets the system pick a free port, which getsockname reports below.
        sockaddr_in address = loopback(0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_listen, 8) != 0) {
            // No thread is started on this path and the port stays 0.
            return;
        }
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        // Written before the thread starts and not changed later, so port() and url() read it
        // without the lock.
        _port = ntohs(address.sin_port);
        if (::pipe(_wake) != 0) return;
        // Started last, because serve() uses the listening socket and the pipe at once.
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        if (_thread.joinable()) {
            // One byte makes the read end of the pipe readable, which ends the poll in serve().
            // Without it the join could wait for the whole idle time.
            char stop = 1;
            (void)!::write(_wake[1], &stop, 1);
            // Joined before the descriptors are closed, as the thread still polls them.
            _thread.join();
        }
        for (int fd : {_listen, _wake[0], _wake[1]}) {
            if (fd >= 0) ::close(fd);
        }
    }
    // The thread holds this and the object owns its descriptors, so a copy would close them twice.
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Answers GET `path` (with its query) with `reply`; set routes before the requests come.
    void route(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(_mutex);
        _routes[path] = std::move(reply);
    }

    int port() const { return _port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    /// The paths asked for, in order.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }

    /// A loopback port nothing listens on (bound, then closed again).
    static int refusedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    static constexpr int kIdleMillis = 10000;  // stops when no request comes for this long
    // Checked before each read of up to 1024 bytes, so a head can grow to 8191 + 1024 = 9215 bytes
    // at most.
    static constexpr std::size_t kMaxHeadBytes = 8192;

    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void serve() {
        for (int served = 0; served < _maxRequests;) {
            pollfd fds[2] = {{_listen, POLLIN, 0}, {_wake[0], POLLIN, 0}};
            // Zero means the idle time ran out and a negative value is an error. A stop byte wins
            // even when a connection is waiting too.
            if (::poll(fds, 2, kIdleMillis) <= 0 || (fds[1].revents & POLLIN)) return;
            int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            answer(client);
            ::close(client);
            // A failed accept does not count, but a connection that closed without a full request
            // does.
            ++served;
        }
    }

    void answer(int client) {
        std::string head;
        char buffer[1024];
        // A request may arrive in several pieces, so reading goes on until the blank line that
        // ends the head.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHeadBytes) {
            pollfd fd = {client, POLLIN, 0};
            if (::poll(&fd, 1, kIdleMillis) <= 0) return;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            head.append(buffer, std::size_t(n));
        }
        // For "GET /a?x=1 HTTP/1.1" start is 4 and end is 10, which gives "/a?x=1".
        std::size_t start = head.find(' ') + 1, end = head.find(' ', start);
        std::string path = head.substr(start, end - start);
        Reply reply{404, "not found", true};
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _requests.push_back(path);
            // The reply is copied under the lock, so the slow sending below does not hold up
            // route() or requests().
            if (auto found = _routes.find(path); found != _routes.end()) reply = found->second;
        }
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                           (reply.status == 200 ? " OK" : " Error") + "\r\nConnection: close\r\n";
        if (reply.sendLength) text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        text += "\r\n" + reply.body;
        // send may take only part of the text, so the loop goes on from what was sent.
        for (std::size_t sent = 0; sent < text.size();) {
            // With MSG_NOSIGNAL a closed connection gives an error here instead of a SIGPIPE that
            // would end the test program.
            ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client stopped reading (a size limit)
            sent += std::size_t(n);
        }
    }

    std::map<std::string, Reply> _routes;
    int _maxRequests;
    int _listen = -1;
    int _wake[2] = {-1, -1};
    int _port = 0;
    // Mutable so that the const requests() can lock it.
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    std::thread _thread;
};
