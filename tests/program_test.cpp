// Tests of the program as its users see it: run as a child process, with its
// standard streams and arguments set up per case.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class In {
    null,    // /dev/null
    text,    // a pipe holding a few lines, then end of file
    endless, // a pipe that stays open and never delivers anything
    closed,
};

enum class Out {
    pipe,
    packets, // a SOCK_SEQPACKET socket: every write arrives as one packet
    full,    // /dev/full: every write fails with ENOSPC
    closed,
};

struct Options {
    std::vector<std::string> args = {};
    In in = In::null;
    Out out = Out::pipe;
    bool stderrClosed = false;
};

struct Result {
    int exitCode = -1; // -1 unless the child exited normally
    bool timedOut = false;
    std::vector<std::string> outReads; // standard output, one entry per read
    std::string out;
    std::string err;
};

void fail(const char* what)
{
    perror(what);
    std::abort();
}

// Runs sum-demo with the given set-up and collects what it writes. A child that
// is still running after a few seconds is killed and reported as timed out.
Result run(const Options& opts)
{
    std::vector<std::string> argv_strings{SUM_DEMO_EXE};
    argv_strings.insert(argv_strings.end(), opts.args.begin(), opts.args.end());
    std::vector<char*> argv;
    for (auto& a : argv_strings) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    int inPipe[2] = {-1, -1};
    if ((opts.in == In::text || opts.in == In::endless) && pipe2(inPipe, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    if (opts.in == In::text) {
        const std::string input = "some input\nthe program must not read\n";
        if (write(inPipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
            fail("write");
        }
        close(inPipe[1]);
        inPipe[1] = -1;
    }

    int outPipe[2] = {-1, -1};
    if (opts.out == Out::pipe && pipe2(outPipe, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    if (opts.out == Out::packets &&
        socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, outPipe) != 0) {
        fail("socketpair");
    }
    int errPipe[2] = {-1, -1};
    if (!opts.stderrClosed && pipe2(errPipe, O_CLOEXEC) != 0) {
        fail("pipe2");
    }

    const pid_t pid = fork();
    if (pid < 0) {
        fail("fork");
    }
    if (pid == 0) {
        // Child: only async-signal-safe calls until exec. Every descriptor is
        // placed before any is closed, so a closed one cannot be reused.
        const int nullIn = opts.in == In::null ? open("/dev/null", O_RDONLY) : -1;
        const int fullOut = opts.out == Out::full ? open("/dev/full", O_WRONLY) : -1;
        const int inFd = opts.in == In::null ? nullIn : inPipe[0];
        const int outFd = opts.out == Out::full ? fullOut : outPipe[1];
        if ((opts.in != In::closed && dup2(inFd, STDIN_FILENO) < 0) ||
            (opts.out != Out::closed && dup2(outFd, STDOUT_FILENO) < 0) ||
            (!opts.stderrClosed && dup2(errPipe[1], STDERR_FILENO) < 0)) {
            _exit(127);
        }
        if (opts.in == In::closed) {
            close(STDIN_FILENO);
        }
        if (opts.out == Out::closed) {
            close(STDOUT_FILENO);
        }
        if (opts.stderrClosed) {
            close(STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }

    // Parent: keep only the ends that read from the child, and the write end of
    // an endless standard input, which stays open until the child is gone.
    for (const int fd : {inPipe[0], outPipe[1], errPipe[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }

    Result result;
    std::vector<pollfd> fds;
    if (outPipe[0] >= 0) {
        fds.push_back({outPipe[0], POLLIN, 0});
    }
    if (errPipe[0] >= 0) {
        fds.push_back({errPipe[0], POLLIN, 0});
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t open = fds.size();
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("poll");
        }
        for (auto& p : fds) {
            if (p.fd < 0 || p.revents == 0) {
                continue;
            }
            char buf[65536];
            const ssize_t n = read(p.fd, buf, sizeof buf);
            if (n > 0) {
                const std::string chunk(buf, static_cast<std::size_t>(n));
                if (p.fd == outPipe[0]) {
                    result.outReads.push_back(chunk);
                    result.out += chunk;
                } else {
                    result.err += chunk;
                }
            } else if (n == 0 || errno != EINTR) {
                close(p.fd);
                p.fd = -1;
                --open;
            }
        }
    }
    if (result.timedOut) {
        kill(pid, SIGKILL);
    }

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            fail("waitpid");
        }
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    for (auto& p : fds) {
        if (p.fd >= 0) {
            close(p.fd);
        }
    }
    if (inPipe[1] >= 0) {
        close(inPipe[1]);
    }
    return result;
}

std::string expectedReport()
{
    std::ifstream file(SUM_DEMO_REPORT, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << SUM_DEMO_REPORT;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whatever the arguments and standard input, the program writes exactly the
// report, nothing on standard error, and exits 0.
struct ReportCase {
    const char* name;
    Options options;
};

class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, IsWrittenExactlyAndExitsZero)
{
    const Result r = run(GetParam().options);
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    EXPECT_EQ(r.out, expectedReport());
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Program, Report,
    testing::Values(ReportCase{"Plain", {}},
                    ReportCase{"WithArguments", {.args = {"--help", "-v", "two words", ""}}},
                    ReportCase{"WithDataOnStdin", {.in = In::text}},
                    ReportCase{"WithEndlessStdin", {.in = In::endless}},
                    ReportCase{"WithClosedStdin", {.in = In::closed}},
                    ReportCase{"WithClosedStderr", {.stderrClosed = true}}),
    [](const testing::TestParamInfo<ReportCase>& param) { return param.param.name; });

TEST(Program, WritesTheReportInOneWriteWhenNotATerminal)
{
    const Result r = run({.out = Out::packets});
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    ASSERT_EQ(r.outReads.size(), 1U) << "standard output was written in several pieces";
    EXPECT_EQ(r.outReads.front(), expectedReport());
    EXPECT_EQ(r.exitCode, 0);
}

// When the report cannot be written, the program says why and fails.
struct WriteErrorCase {
    const char* name;
    Out out;
    int error; // the errno the failed write reports
};

class WriteError : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteError, IsReportedOnStderrWithStatusOne)
{
    const WriteErrorCase& c = GetParam();
    if (c.out == Out::full && access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no writable /dev/full";
    }
    const Result r = run({.out = c.out});
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    EXPECT_EQ(r.err, std::string("sum-demo: write error: ") + std::strerror(c.error) + "\n");
    EXPECT_EQ(r.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Program, WriteError,
                         testing::Values(WriteErrorCase{"DevFull", Out::full, ENOSPC},
                                         WriteErrorCase{"ClosedStdout", Out::closed, EBADF}),
                         [](const testing::TestParamInfo<WriteErrorCase>& param) {
                             return param.param.name;
                         });

} // namespace
