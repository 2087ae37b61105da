// SPDX-License-Identifier: GPL-3.0-or-later
// A signal that ends the session closes the program the way its window's close box does, so
// that what a close saves is saved.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace services {
class Clock;
}

namespace toolkit {

// On SIGTERM, SIGHUP or SIGINT (a logout, a closed terminal, Ctrl+C, a service manager) the
// close is asked for on the user-interface thread; the signal handler itself only writes a byte
// to a pipe. A close that falls in a hold of the clock waits until the hold is over, as a close
// request from the window system does. One instance at a time; the signals go back to their
// default handling when it is destroyed.
class SessionEnd final : public QObject {
    Q_OBJECT

public:
    SessionEnd(const services::Clock& clock, std::function<void()> close);
    ~SessionEnd() override;
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

    // Closes now, or once the hold under way has ended.
    void requestClose();

private:
    void closeOnceNotHolding();

    const services::Clock& clock_;
    std::function<void()> close_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer* holdOver_;
    bool requested_ = false;
};

}  // namespace toolkit
