// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#include "RunProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace ombrix::testing {

// Starts the program with fork and execv, so `program` must be a path: it is not searched on PATH,
// and it also becomes the child's argv[0]. If any of the three pipes cannot be made, the result is
// a default ProcessResult with exit code -1 and empty texts.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, const std::vector<std::string>& environment) {
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        // In the child, the pipe ends become stdin, stdout and stderr. All six original
        // descriptors are then closed, so the only write ends of out and err left open are the
        // child's own, and the parent sees end of file once the child exits.
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // putenv runs after fork, so only the child's environment changes, and execv hands that
        // environment on to the program.
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; the caller then sees exit code 127.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // With SIGPIPE ignored, writing to a child that closed its input fails with EPIPE instead of
    // ending the test process. That failure then closes the input end below.
    std::signal(SIGPIPE, SIG_IGN);
    // A blocking write of a large input would wait for the child while the
    // child waits for us to read its output.
    fcntl(in[1], F_SETFL, fcntl(in[1], F_GETFL) | O_NONBLOCK);

    // Feed the input and drain both outputs together, so no pipe fills up.
    ProcessResult result;
    std::size_t written = 0;
    // With no input, stdin is closed at once, so the child reads end of file straight away and
    // never waits for data.
    if (input.empty())
        close(in[1]);
    bool inputOpen = !input.empty();
    bool outOpen = true, errOpen = true;
    std::array<char, 65536> buffer{};
    while (outOpen || errOpen) {
        std::vector<pollfd> fds;
        if (inputOpen)
            fds.push_back({in[1], POLLOUT, 0});
        if (outOpen)
            fds.push_back({out[0], POLLIN, 0});
        if (errOpen)
            fds.push_back({err[0], POLLIN, 0});
        // poll has no timeout. An EINTR goes round the loop again; any other poll error ends the
        // loop.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        for (const pollfd& p : fds) {
            if (p.revents == 0)
                continue;
            if (p.fd == in[1]) {
                ssize_t n = write(in[1], input.data() + written, input.size() - written);
                if (n > 0)
                    written += std::size_t(n);
                // EAGAIN means the pipe is full, so the rest waits for the next POLLOUT. Any other
                // write error, or having written every byte, closes the input end.
                const bool wouldBlock = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
                if ((n < 0 && !wouldBlock) || written == input.size()) {
                    close(in[1]);
                    inputOpen = false;
                }
                continue;
            }
            // A read of 0 (end of file) or an error after POLLHUP marks that stream closed. The
            // loop ends only when both stdout and stderr are closed.
            ssize_t n = read(p.fd, buffer.data(), buffer.size());
            std::string& sinkText = p.fd == out[0] ? result.out : result.err;
            if (n > 0) {
                sinkText.append(buffer.data(), std::size_t(n));
            } else {
                (p.fd == out[0] ? outOpen : errOpen) = false;
            }
        }
    }
    if (inputOpen)
        close(in[1]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, as the header promises.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace ombrix::testing
