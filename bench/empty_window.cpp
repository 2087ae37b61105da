// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline of start-up: an empty Qt window, maximized like the program's, ended at its first
// paint. Prints first_frame_ms counted from the launch (see launch_clock.h) and finished=1.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "launch_clock.h"

namespace {

class EmptyWindow : public QWidget {
public:
    explicit EmptyWindow(const bench::LaunchClock& clock) : clock_(clock) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!seen_) {
            seen_ = true;
            // Looked at once the paint event has been handled, as the program's probe does.
            QTimer::singleShot(0, this, [this] {
                std::printf("first_frame_ms=%.1f\nfinished=1\n", clock_.nowMs());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
    }

private:
    const bench::LaunchClock& clock_;
    bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bench::LaunchClock clock;
    QApplication app(argc, argv);
    EmptyWindow window(clock);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return QApplication::exec();
}
