// The Korvel program: a desktop program for planning solar installations among buildings.

#include "app/CKV_App.h"
#include "framework/ui/NumberText.h"
#include "render/view/ViewGLProbe.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The 3D views' context format must be the default before the application object exists.
    korvel::SetDefaultView3DFormat();
    QApplication qapp(argc, argv);
    korvel::UseCNumericLocale();
    QApplication::setApplicationName(QStringLiteral("Korvel"));

    korvel::CKV_App app;
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return 1;
    return qapp.exec();
}
