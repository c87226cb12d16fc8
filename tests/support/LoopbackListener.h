#pragma once
// A listening socket on 127.0.0.1 with a port of the system's choice, for the tests of
// the remote log's client. Tests never talk to any other address.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

struct LoopbackListener {
    int fd = -1;
    uint16_t port = 0;

    explicit LoopbackListener(int backlog = 8)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, backlog);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackListener() { ::close(fd); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Everything one accepted connection carries until its writer closes it; none when
    // no connection comes within `waitMs`.
    std::optional<std::string> readOneConnection(int waitMs = 2000) const
    {
        pollfd p {fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return std::nullopt;
        int c = ::accept(fd, nullptr, nullptr);
        if (c < 0)
            return std::nullopt;
        std::string bytes;
        char buffer[4096];
        for (;;) {
            pollfd q {c, POLLIN, 0};
            if (::poll(&q, 1, waitMs) <= 0)
                break;
            ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(c);
        return bytes;
    }
};
