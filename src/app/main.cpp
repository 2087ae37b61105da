// The program's entry: the application object, the main window and the Info dialog.
#include <QApplication>

#include "app/about_box.h"
#include "app/main_form.h"
#include "toolkit/application.h"

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    toolkit::TApplication application(qt);
    application.Initialize();
    application.MainFormOnTaskBar = true;
    application.Title = QStringLiteral("Duomira");
    application.CreateForm(MainForm);
    application.CreateForm(AboutBox);
    return application.Run();
}
