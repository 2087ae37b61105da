// Start-up probe: the program itself (src/app/main.cpp, built in here with its main() renamed),
// ended once its first frame is shown. Prints first_frame_ms, counted from DUOMIRA_LAUNCHED_AT
// (seconds since the epoch, as bash's EPOCHREALTIME gives it, taken just before the launch) or
// else from the start of main(). With --all-faces it then turns every card face up and paints
// once more: every picture is scaled for the first time, the most memory the pictures take.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/main_form.h"
#include "toolkit/paint_box.h"

int duomira_main(int argc, char* argv[]);

namespace {

// Milliseconds since the launch; before main() the process was already being loaded.
class LaunchClock {
public:
    LaunchClock() {
        bool ok = false;
        const double launchedAt = qEnvironmentVariable("DUOMIRA_LAUNCHED_AT").toDouble(&ok);
        offsetMs_ =
            ok ? static_cast<double>(QDateTime::currentMSecsSinceEpoch()) - launchedAt * 1000 : 0;
        sinceMain_.start();
    }
    double now() const { return offsetMs_ + static_cast<double>(sinceMain_.nsecsElapsed()) / 1e6; }

private:
    double offsetMs_ = 0;
    QElapsedTimer sinceMain_;
};

std::optional<LaunchClock> launchClock;
bool allFaces = false;

// Watches every paint; once one has left a frame on the main window's paint surface, the
// probe's work is done.
class FirstFrame : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_ &&
            qobject_cast<toolkit::TPaintBox*>(watched)) {
            // Looked at once the paint event has been handled.
            QTimer::singleShot(0, this, [this] { check(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (seen_ || !MainForm || MainForm->PaintBox1->LastFrame().isNull()) {
            return;
        }
        seen_ = true;
        std::printf("first_frame_ms=%.1f\n", launchClock->now());
        if (allFaces) {
            for (auto& column : MainForm->aufdeck) {
                column.fill(1);
            }
            QElapsedTimer timer;
            timer.start();
            MainForm->PaintBox1Paint();
            std::printf("all_faces_paint_ms=%.1f\n",
                        static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool seen_ = false;
};

// Called by the program's QApplication as it is made.
void watchPaints() {
    qApp->installEventFilter(new FirstFrame);
}
Q_COREAPP_STARTUP_FUNCTION(watchPaints)

}  // namespace

int main(int argc, char* argv[]) {
    launchClock.emplace();
    allFaces = argc > 1 && std::strcmp(argv[1], "--all-faces") == 0;
    return duomira_main(argc, argv);
}
