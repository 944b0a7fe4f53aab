// Tests of the program as its users see it: run as a child process, with its
// standard streams and arguments set up per case.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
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
    gone,    // a pipe whose reader has already closed it
    full,    // /dev/full: every write fails with ENOSPC
    // /dev/null opened for reading only: every write fails with EBADF, as on
    // a closed descriptor. A closed descriptor 1 would not do: a preload
    // (libfaketime, say) that opens a file at start-up takes the lowest free
    // descriptor, 1, and the program's writes then succeed.
    readOnly,
};

struct Options {
    // Not redundant: without it, GCC and clang 19 warn of a designated
    // initializer that leaves args out (-Wmissing-field-initializers).
    std::vector<std::string> args = {}; // NOLINT(readability-redundant-member-init)
    In in = In::null;
    Out out = Out::pipe;
    bool stderrClosed = false;
    bool stderrPackets = false;  // standard error as a SOCK_SEQPACKET socket
    bool sigpipeIgnored = false; // otherwise SIGPIPE has its default action
};

struct Result {
    int exitCode = -1; // -1 unless the child exited normally
    int signal = 0;    // the signal that ended the child, if one did
    bool timedOut = false;
    std::size_t outReads = 0; // reads that brought standard output
    std::size_t errReads = 0; // reads that brought standard error
    std::string out;
    std::string err;
};

[[noreturn]] void die(const char* what)
{
    std::perror(what);
    std::abort();
}

// Owns a file descriptor and closes it when done with it.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    [[nodiscard]] int get() const { return fd_; }
    void reset(int fd = -1)
    {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// The two ends of a pipe or socket pair, both closed on exec.
struct Ends {
    Fd read;
    Fd write;
};

// Wraps a new pair of descriptors and marks both close-on-exec, so that the
// program gets only those placed as its standard streams. This runs in one
// thread before the fork; pipe2 and SOCK_CLOEXEC would do it in the same call,
// but not every POSIX system has them.
Ends closedOnExec(const std::array<int, 2>& fds)
{
    Ends ends{Fd(fds[0]), Fd(fds[1])};
    for (const int fd : fds) {
        if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
            die("fcntl");
        }
    }
    return ends;
}

Ends makePipe()
{
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) {
        die("pipe");
    }
    return closedOnExec(fds);
}

// A Unix socket pair that keeps write boundaries: each read brings one write.
bool makePacketSocket(Ends& ends)
{
    std::array<int, 2> fds{};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds.data()) != 0) {
        return false;
    }
    ends = closedOnExec(fds);
    return true;
}

Fd openDevice(const char* path, int flags)
{
    const int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0) {
        die(path);
    }
    return Fd(fd);
}

// Starts sum-demo with the given descriptors as its standard input, output and
// error; -1 leaves that one closed.
pid_t spawn(const std::vector<std::string>& args, const std::array<int, 3>& stdio,
            bool sigpipeIgnored)
{
    std::vector<std::string> words{SUM_DEMO_COMMAND};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // Not a reference to const: execv takes char*, which only a non-const
    // string's data() gives.
    // cppcheck-suppress constVariableReference
    for (auto& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        die("fork");
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec. Every descriptor is
        // first raised above 2, so placing one cannot overwrite another.
        std::array<int, 3> raised{-1, -1, -1};
        for (std::size_t i = 0; i < stdio.size(); ++i) {
            if (stdio.at(i) >= 0 && (raised.at(i) = fcntl(stdio.at(i), F_DUPFD_CLOEXEC, 3)) < 0) {
                _exit(127);
            }
        }
        for (int i = 0; i < 3; ++i) {
            const int from = raised.at(static_cast<std::size_t>(i));
            if (from < 0) {
                close(i);
            } else if (dup2(from, i) < 0) {
                _exit(127);
            }
        }
        // An ignored signal stays ignored across exec; a handled one is reset.
        // So does a blocked one, which the test runner may have blocked.
        std::signal(SIGPIPE, sigpipeIgnored ? SIG_IGN : SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Appends what is ready on fd to text, and counts the read. Returns false once
// fd is at end of file.
bool readReady(int fd, std::string& text, std::size_t& reads)
{
    std::array<char, 65536> buf{};
    ssize_t n = 0;
    do {
        n = read(fd, buf.data(), buf.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        return false;
    }
    text.append(buf.data(), static_cast<std::size_t>(n));
    ++reads;
    return true;
}

// Reads the child's standard output and error until both reach end of file,
// or until a deadline that only a hung child reaches.
void collect(const Fd& out, const Fd& err, Result& result)
{
    std::vector<pollfd> fds;
    for (const Fd* fd : {&out, &err}) {
        if (fd->get() >= 0) {
            fds.push_back({fd->get(), POLLIN, 0});
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t open = fds.size();
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            return;
        }
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) {
                continue;
            }
            die("poll");
        }
        for (pollfd& p : fds) {
            if (p.fd < 0 || p.revents == 0) {
                continue;
            }
            const bool more = p.fd == out.get() ? readReady(p.fd, result.out, result.outReads)
                                                : readReady(p.fd, result.err, result.errReads);
            if (!more) {
                p.fd = -1;
                --open;
            }
        }
    }
}

void reap(pid_t pid, Result& result)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            die("waitpid");
        }
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

// Runs sum-demo with the given set-up and collects what it writes. A child that
// is still running after a few seconds is killed and reported as timed out.
Result run(const Options& opts)
{
    Fd inChild;
    Fd inKeptOpen; // the write end of an endless standard input
    if (opts.in == In::null) {
        inChild = openDevice("/dev/null", O_RDONLY);
    } else if (opts.in == In::text) {
        Ends in = makePipe();
        const std::string input = "some input\nthat the program must not read\n";
        if (write(in.write.get(), input.data(), input.size()) !=
            static_cast<ssize_t>(input.size())) {
            die("write");
        }
        inChild = std::move(in.read);
    } else if (opts.in == In::endless) {
        Ends in = makePipe();
        inChild = std::move(in.read);
        inKeptOpen = std::move(in.write);
    }

    Fd outChild;
    Fd outParent;
    if (opts.out == Out::pipe || opts.out == Out::packets) {
        Ends out;
        if (opts.out == Out::pipe) {
            out = makePipe();
        } else if (!makePacketSocket(out)) {
            die("socketpair(AF_UNIX, SOCK_SEQPACKET)");
        }
        outChild = std::move(out.write);
        outParent = std::move(out.read);
    } else if (opts.out == Out::gone) {
        outChild = makePipe().write; // the read end closes here
    } else if (opts.out == Out::full) {
        outChild = openDevice("/dev/full", O_WRONLY);
    } else if (opts.out == Out::readOnly) {
        outChild = openDevice("/dev/null", O_RDONLY);
    }

    Fd errChild;
    Fd errParent;
    if (!opts.stderrClosed) {
        Ends err;
        if (!opts.stderrPackets) {
            err = makePipe();
        } else if (!makePacketSocket(err)) {
            die("socketpair(AF_UNIX, SOCK_SEQPACKET)");
        }
        errChild = std::move(err.write);
        errParent = std::move(err.read);
    }

    const pid_t pid =
        spawn(opts.args, {inChild.get(), outChild.get(), errChild.get()}, opts.sigpipeIgnored);
    // The child has its own copies; with these closed, its exit ends the reads.
    inChild.reset();
    outChild.reset();
    errChild.reset();

    Result result;
    collect(outParent, errParent, result);
    if (result.timedOut) {
        kill(pid, SIGKILL);
    }
    reap(pid, result);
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
    if (Ends probe; !makePacketSocket(probe)) {
        GTEST_SKIP() << "this system has no SOCK_SEQPACKET Unix sockets, which keep write "
                        "boundaries";
    }
    const Result r = run({.out = Out::packets});
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    EXPECT_EQ(r.outReads, 1U) << "standard output was written in several pieces";
    EXPECT_EQ(r.out, expectedReport());
    EXPECT_EQ(r.exitCode, 0);
}

// Another process may write to the same standard error: the line must not be
// split, so it leaves in one write.
TEST(Program, ReportsAWriteErrorInOneWrite)
{
    if (Ends probe; !makePacketSocket(probe)) {
        GTEST_SKIP() << "this system has no SOCK_SEQPACKET Unix sockets, which keep write "
                        "boundaries";
    }
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no writable /dev/full";
    }
    const Result r = run({.out = Out::full, .stderrPackets = true});
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    EXPECT_EQ(r.errReads, 1U) << "the error line was written in several pieces: " << r.err;
    EXPECT_EQ(r.err, std::string("sum-demo: write error: ") + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(r.exitCode, 1);
}

// A reader that has gone ends the program as it ends any filter: by SIGPIPE,
// before a word is said.
TEST(Program, IsEndedBySigpipeWhenItsReaderHasGone)
{
    const Result r = run({.out = Out::gone});
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    EXPECT_EQ(r.signal, SIGPIPE);
    EXPECT_EQ(r.err, "");
}

// When the report cannot be written, the program says why and fails.
struct WriteErrorCase {
    const char* name;
    Options options;
    int error; // the errno the failed write reports
};

class WriteError : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteError, IsReportedOnStderrWithStatusOne)
{
    const WriteErrorCase& c = GetParam();
    if (c.options.out == Out::full && access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "this system has no writable /dev/full";
    }
    const Result r = run(c.options);
    ASSERT_FALSE(r.timedOut) << "the program did not finish";
    EXPECT_EQ(r.err, std::string("sum-demo: write error: ") + std::strerror(c.error) + "\n");
    EXPECT_EQ(r.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Program, WriteError,
    testing::Values(WriteErrorCase{"DevFull", {.out = Out::full}, ENOSPC},
                    WriteErrorCase{"ReadOnlyStdout", {.out = Out::readOnly}, EBADF},
                    WriteErrorCase{"GoneReaderWithSigpipeIgnored",
                                   {.out = Out::gone, .sigpipeIgnored = true},
                                   EPIPE}),
    [](const testing::TestParamInfo<WriteErrorCase>& param) { return param.param.name; });

} // namespace
