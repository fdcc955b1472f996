/*
 * Serves canned replies over a real loopback socket, so client code runs its own network path. The
 * constructor opens the listening socket and starts the thread, which loops in run() until the
 * destructor stops it. The test's thread and the server's share the route table and the path log
 * under one mutex, and the stop flag and request count as atomics. A route must be in place before
 * the client asks for its path, or the answer is the 404.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the tests: it answers GET requests from a
// table of paths (status line and body), every other path with "404 Not Found",
// one connection at a time on a thread of its own. Routes can be added while it
// runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer
{
public:
    struct Reply
    {
        std::string status = "200 OK";
        std::string body;
        int delayMs = 0;  // waited before answering
    };

    LocalHttpServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below for url().
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }

    ~LocalHttpServer()
    {
        // Set before the shutdown, so a thread busy with a connection ends its loop after it; the
        // join waits for that reply, its delay included.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }

    void route(const std::string& path, Reply reply)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second route for the same path replaces the first.
        routes_[path] = std::move(reply);
    }
    void route(const std::string& path, const std::string& status, const std::string& body)
    {
        route(path, Reply{status, body, 0});
    }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts connections, even those without a GET, so it can exceed the size of paths().
    int requests() const { return requests_.load(); }
    // The paths asked for, in order (as they stand in the request line).
    std::vector<std::string> paths() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }

private:
    void run()
    {
        while (!stop_)
        {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                return;
            std::string req;
            char buf[1024];
            // Reads up to the blank line that ends the headers, as one recv may bring only part of
            // them.
            while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536)
            {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            ++requests_;
            Reply reply{"404 Not Found", "no such path", 0};
            if (req.rfind("GET ", 0) == 0)
            {
                // For "GET /a HTTP/1.1" the next space is at 6, so 2 characters from 4 give "/a";
                // a query string stays part of the path.
                const std::string path = req.substr(4, req.find(' ', 4) - 4);
                // Held only while the reply is copied, so a delayed answer does not block route()
                // or paths().
                std::lock_guard<std::mutex> lock(mutex_);
                paths_.push_back(path);
                auto it = routes_.find(path);
                if (it != routes_.end())
                    reply = it->second;
            }
            if (reply.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            const std::string out = "HTTP/1.1 " + reply.status +
                                    "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                    "\r\nConnection: close\r\n\r\n" + reply.body;
            std::size_t sent = 0;
            while (sent < out.size())
            {
                // MSG_NOSIGNAL makes a client that hung up a failed send instead of a SIGPIPE that
                // would end the test program.
                const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<std::string> paths_;
    std::thread thread_;
};
