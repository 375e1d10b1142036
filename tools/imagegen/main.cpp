#include "image-writer.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

// Draws every compiled-in picture and sound of the client into the given
// resources directory. Run it by hand after changing a drawing and commit the
// outputs; the build never runs it.
int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: tarvo-imagegen <resources dir>\n";
        return 2;
    }

    ImageWriter out(QDir(args.at(1)).absolutePath());
    Pictures::arrows(out);
    Pictures::dialogIcons(out);
    Pictures::menuIcons(out);
    Pictures::heating(out);
    Pictures::panel(out);
    Pictures::sounds(out);

    QTextStream log(stdout);
    for (const QString &file : out.written())
        log << file << "\n";
    return out.ok() ? 0 : 1;
}
