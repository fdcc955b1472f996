#pragma once
// A peer of the link made by hand, for the tests of a peer that misbehaves: the
// link's frames (a 4-byte big-endian length, then the text) written to a bare
// loopback socket.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace rawpeer {
// A client socket connected to the loopback port, or -1.
inline int connectTo(uint16_t port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

inline void sendAll(int fd, const std::string& bytes)
{
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

// One frame of `text`; `lengthOverride` writes another length in its header.
inline std::string frame(const std::string& text, uint32_t lengthOverride = 0xFFFFFFFFu)
{
    uint32_t n =
        lengthOverride == 0xFFFFFFFFu ? static_cast<uint32_t>(text.size()) : lengthOverride;
    std::string f;
    f += static_cast<char>(n >> 24);
    f += static_cast<char>(n >> 16);
    f += static_cast<char>(n >> 8);
    f += static_cast<char>(n);
    return f + text;
}
}  // namespace rawpeer
