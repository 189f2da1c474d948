#include "runtime/scene/Lifeline.h"

#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace rt {

namespace {

constexpr std::array caughtSignals{SIGINT, SIGTERM};
constexpr char stopByte = 's';
constexpr char signalByte = 'g';

// The handler may only write to a descriptor, so the signal travels to the watching thread through a pipe.
std::atomic<int> signalPipe = -1;

void onSignal(int) {
    const int savedErrno = errno;
    const char byte = signalByte;
    [[maybe_unused]] const ssize_t ignored = write(signalPipe, &byte, 1);
    errno = savedErrno;
}

void catchSignals(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : caughtSignals)
        sigaction(number, &action, nullptr);
}

void askToQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Whatever the disk does, the process ends by the deadline; a flush that is still waiting then is left behind.
[[noreturn]] void endStuckGame(std::chrono::steady_clock::time_point deadline,
                               const std::function<void()>& lostProgress) {
    log::error("The game did not end by itself; saving what its frames saved, and ending");
    // A frame that is still running has staged only part of its changes, so the last resort waits for it a while.
    std::unique_lock frame(frameLoop().frameGate(), std::defer_lock);
    const auto frameDeadline = std::chrono::steady_clock::now() + Lifeline::framePatience;
    static_cast<void>(frame.try_lock_until(std::min(frameDeadline, deadline)));
    auto flushed = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = flushed->get_future();
    std::thread([flushed] { flushed->set_value(storage().flush()); }).detach();
    const bool saved = answer.wait_until(deadline) == std::future_status::ready && answer.get();
    if (!saved && lostProgress)
        lostProgress();
    std::_Exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

Lifeline::Lifeline(int displayConnection, std::function<void()> lostProgress)
    : m_lostProgress(std::move(lostProgress)) {
    if (pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    signalPipe = m_wake[1];
    catchSignals(onSignal);
    m_thread = std::thread([this, displayConnection] { watch(displayConnection); });
}

Lifeline::~Lifeline() {
    catchSignals(SIG_DFL);
    if (m_thread.joinable()) {
        [[maybe_unused]] const ssize_t ignored = write(m_wake[1], &stopByte, 1);
        m_thread.join();
    }
    signalPipe = -1;
    for (const int end : m_wake) {
        if (end >= 0)
            close(end);
    }
}

void Lifeline::watch(int displayConnection) {
    // With no events asked for, poll still tells of a hang-up, and reads nothing that the display's library expects.
    std::array<pollfd, 2> watched{pollfd{.fd = m_wake[0], .events = POLLIN}, pollfd{.fd = displayConnection}};
    while (poll(watched.data(), watched.size(), -1) >= 0 || errno == EINTR) {
        char byte = 0;
        if ((watched[0].revents & POLLIN) && read(m_wake[0], &byte, 1) == 1 && byte == stopByte)
            return;
        if (watched[1].revents & (POLLHUP | POLLERR)) {
            log::error("The connection to the display is lost");
            watched[1].fd = -1;
        } else if (byte != signalByte) {
            continue;
        }
        m_endedFromOutside = true;
        const auto deadline = std::chrono::steady_clock::now() + endsWithin;
        askToQuit();
        if (!endsBy(patience))
            endStuckGame(deadline, m_lostProgress);
        return;
    }
}

bool Lifeline::endsBy(std::chrono::milliseconds time) const {
    pollfd wake{.fd = m_wake[0], .events = POLLIN};
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (auto left = time; left.count() > 0;
         left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())) {
        char byte = 0;
        if (poll(&wake, 1, static_cast<int>(left.count())) > 0 && read(m_wake[0], &byte, 1) == 1 && byte == stopByte)
            return true;
    }
    return false;
}

} // namespace rt
