// zarkwell-logd --port N [--host ADDRESS] [--count K]
// Listens (on 127.0.0.1 unless told otherwise) for the game's remote log: each
// connection carries one line, a 16-bit big-endian length and that many UTF-8 bytes.
// Prints each line on its own line and flushes. With --count it exits after K lines.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Peer {
    // Bytes received so far, length prefix included; TCP may deliver a line in pieces, so they
    // gather here between calls.
    std::string bytes;
};

// Returns the listening socket, or -1 after printing the reason. The host must be a numeric IPv4
// address; a name such as "localhost" is refused.
int listenOn(const char* host, int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a restarted listener bind the port while old connections are still in TIME_WAIT.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, host, &a.sin_addr) != 1) {
        std::fprintf(stderr, "zarkwell-logd: not an IPv4 address: %s\n", host);
        return -1;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
        std::fprintf(stderr, "zarkwell-logd: cannot listen on %s:%d: %s\n", host, port, std::strerror(errno));
        return -1;
    }
    return fd;
}

// True when the peer's line is complete (printed) or the peer is done.
bool readFrom(int fd, Peer& peer, long& printed)
{
    char buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n > 0)
        peer.bytes.append(buffer, static_cast<std::size_t>(n));
    if (peer.bytes.size() >= 2) {
        // The casts keep bytes of 0x80 and above from going negative where char is signed. Bytes
        // 0x01 0x2C give 256 + 44 = 300, so the line is complete once 302 bytes are held.
        std::size_t length = (static_cast<unsigned char>(peer.bytes[0]) << 8) | static_cast<unsigned char>(peer.bytes[1]);
        if (peer.bytes.size() >= 2 + length) {
            std::fwrite(peer.bytes.data() + 2, 1, length, stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            ++printed;
            return true;
        }
    }
    // Zero means the peer closed, and an unfinished line is then dropped. EINTR and EAGAIN keep
    // the peer for another round.
    return n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN);
}

}

int main(int argc, char** argv)
{
    int port = 7111;
    const char* host = "127.0.0.1";
    // A negative count means no limit; 0 ends the loop before any connection is accepted.
    long count = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--port")
            port = std::atoi(argv[i + 1]);
        else if (option == "--host")
            host = argv[i + 1];
        else if (option == "--count")
            count = std::atol(argv[i + 1]);
    }
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: zarkwell-logd --port N [--host ADDRESS] [--count K]\n");
        return 2;
    }
    // The sockets are only read, so this matters for stdout: if the reader of a pipe goes away,
    // writes fail instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    int server = listenOn(host, port);
    if (server < 0)
        return 1;
    std::map<int, Peer> peers;
    long printed = 0;
    while (count < 0 || printed < count) {
        // Rebuilt every round with the listener at index 0 and the peers from 1 on. A peer
        // accepted below is not in this list, so it is first read in the next round.
        std::vector<pollfd> fds{{server, POLLIN, 0}};
        for (const auto& [fd, peer] : peers)
            fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & POLLIN) {
            int c = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0)
                peers[c] = Peer{};
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            // Any event leads to a read, hang-ups and errors too, since recv is what tells an end
            // or failure from data. Erasing from the map is fine here because the loop walks fds,
            // not peers.
            if (fds[i].revents && readFrom(fds[i].fd, peers[fds[i].fd], printed)) {
                ::close(fds[i].fd);
                peers.erase(fds[i].fd);
            }
        }
    }
    ::close(server);
    return 0;
}
