// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probe: the program itself (src/app/main.cpp, built in here with its main() renamed),
// ended once its first frame is shown. Prints first_frame_ms, counted from the launch (see
// launch_clock.h). With --size=<w>x<h> the paint surface is then made that size (logical pixels)
// and drawn; with --all-faces every card is then turned face up and painted once more: every
// picture is scaled for the first time, the most memory the pictures take. It prints
// finished=1 as its last line once everything asked for is done, so a run that was cut short
// is told from one that finished.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/main_form.h"
#include "launch_clock.h"
#include "toolkit/forms/paint_box.h"

int duomira_main(int argc, char* argv[]);

namespace {

std::optional<bench::LaunchClock> launchClock;
bool allFaces = false;
QSize surfaceSize;

void paintTimed(const char* what) {
    QElapsedTimer timer;
    timer.start();
    MainForm->PaintBox1Paint();
    std::printf("%s_paint_ms=%.1f\n", what, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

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
        std::printf("first_frame_ms=%.1f\n", launchClock->nowMs());
        if (surfaceSize.isValid()) {
            MainForm->setWindowState(Qt::WindowNoState);
            const QSize around = MainForm->size() - MainForm->PaintBox1->size();
            MainForm->resize(surfaceSize + around);
            QCoreApplication::processEvents();
            paintTimed("resized");
        }
        if (allFaces) {
            game::GameState faces = MainForm->game().state();
            for (auto& column : faces.aufdeck) {
                column.fill(1);
            }
            MainForm->game().resume(faces);
            paintTimed("all_faces");
        }
        const QImage& frame = MainForm->PaintBox1->LastFrame();
        std::printf("surface=%dx%d\nframe=%dx%d\nratio=%g\nfinished=1\n",
                    MainForm->PaintBox1->Width(), MainForm->PaintBox1->Height(), frame.width(),
                    frame.height(), frame.devicePixelRatio());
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
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::strcmp(argv[i], "--all-faces") == 0) {
            allFaces = true;
        } else if (std::sscanf(argv[i], "--size=%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            surfaceSize = QSize(w, h);
        }
    }
    return duomira_main(1, argv);
}
