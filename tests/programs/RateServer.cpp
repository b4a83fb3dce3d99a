// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "RateServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace ombrix::testing {

RateServer::RateServer() : RateServer(std::string()) {}

// Forks a python3 child running rates_server.py on the rates fixtures, adding the proxy log as a
// third argument when one is given. It then blocks until the child's first line of output, which
// is read as the port. If either pipe fails, pid_ and stdin_ stay -1 and port_ stays 0, so Url
// returns an empty string.
RateServer::RateServer(const std::string& proxyLog) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        // The read end of `in` becomes the child's stdin and the write end of `out` its stdout.
        // All four pipe ends are then closed, so the parent's stdin_ is the only writer that keeps
        // the server's input open.
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]})
            close(fd);
        const std::string script =
            std::string(OMBRIX_SOURCE_DIR) + "/tests/programs/rates_server.py";
        const std::string fixtures = std::string(OMBRIX_FIXTURES) + "/rates";
        if (proxyLog.empty())
            execlp("python3", "python3", script.c_str(), fixtures.c_str(), nullptr);
        else
            execlp("python3", "python3", script.c_str(), fixtures.c_str(), proxyLog.c_str(),
                   nullptr);
        // Reached only when execlp fails; _exit leaves without running the parent's copied
        // destructors or flushing its buffers.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c = 0;
    // Reads one byte at a time up to the newline or end of file. If the child dies silently, line
    // stays empty, atoi gives 0 and the server counts as not started.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    port_ = std::atoi(line.c_str());
}

RateServer::~RateServer() {
    // Closing the server's input is what ends it. waitpid then reaps the child, so destruction
    // blocks until the server has exited.
    if (stdin_ >= 0)
        close(stdin_);
    if (pid_ > 0)
        waitpid(pid_, nullptr, 0);
}

std::string RateServer::Url(const std::string& path) const {
    return port_ > 0 ? "http://127.0.0.1:" + std::to_string(port_) + "/" + path : std::string();
}

std::string ClosedPortUrl(const std::string& path) {
    // The port the system hands out and takes back: nobody listens there now.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is still zero from the value-initialisation, so bind lets the system pick a free
    // loopback port, and getsockname writes that port back into address.
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(fd);
    // Without a port handed out, port 1: no test machine serves there.
    if (!bound)
        address.sin_port = htons(1);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/" + path;
}

} // namespace ombrix::testing
