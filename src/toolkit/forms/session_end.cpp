// SPDX-License-Identifier: GPL-3.0-or-later
// A signal that ends the session closes the program the way its window's close box does, so
// that what a close saves is saved.
#include "toolkit/forms/session_end.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>

#include "services/clock.h"

namespace toolkit {

namespace {

constexpr std::array kSessionSignals{SIGTERM, SIGHUP, SIGINT};
// How often a close that came during a hold looks whether the hold is over.
constexpr int kHoldPollMs = 50;

// The pipe from the signal handler to the event loop: [0] is read, [1] written.
int signalPipe[2] = {-1, -1};

// Only what is safe in a signal handler: one write, errno kept for the code it interrupted.
extern "C" void onSessionSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// A signal ignored when the program started stays ignored: `nohup duomira` outlives its
// terminal, and a program started in the background by a shell without job control is not
// ended by the terminal's Ctrl+C.
void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSessionSignals) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

}  // namespace

SessionEnd::SessionEnd(const services::Clock& clock, std::function<void()> close)
    : clock_(clock), close_(std::move(close)), holdOver_(new QTimer(this)) {
    holdOver_->setInterval(kHoldPollMs);
    connect(holdOver_, &QTimer::timeout, this, &SessionEnd::closeOnceNotHolding);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return;  // no pipe: the signals keep ending the program at once, as before
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        std::array<char, 64> bytes{};
        while (::read(signalPipe[0], bytes.data(), bytes.size()) > 0) {
        }
        requestClose();
    });
    setHandler(onSessionSignal);
}

SessionEnd::~SessionEnd() {
    if (!notifier_) {
        return;
    }
    setHandler(SIG_DFL);
    notifier_.reset();
    for (int& end : signalPipe) {
        ::close(end);
        end = -1;
    }
}

void SessionEnd::requestClose() {
    if (requested_) {
        return;
    }
    requested_ = true;
    closeOnceNotHolding();
}

void SessionEnd::closeOnceNotHolding() {
    if (clock_.holding()) {
        // Qt's timers fire inside the hold's own event loop: look again shortly.
        holdOver_->start();
        return;
    }
    holdOver_->stop();
    requested_ = false;  // a close the window refused may be asked for again
    close_();
}

}  // namespace toolkit
