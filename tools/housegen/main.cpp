#include "house-pictures.h"
#include "picture-files.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

// Draws the sample house's pictures into the given directory. Run it by hand
// after changing a drawing and commit the outputs; the build never runs it.
int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: tarvo-housegen <pictures dir>\n";
        return 2;
    }

    PictureFiles out(QDir(args.at(1)).absolutePath());
    QString layout;
    QTextStream layoutStream(&layout);
    HousePictures::floors(out, layoutStream);
    HousePictures::icons(out);
    HousePictures::standard(out);

    QTextStream log(stdout);
    for (const QString &file : out.written())
        log << file << "\n";
    log << "\nRooms on the floor pictures (pixels):\n" << layout;
    return out.ok() ? 0 : 1;
}
