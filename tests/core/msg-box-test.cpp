/*
 * Checks what MsgBox puts on screen: title, text, icon and the order of the gathered lines.
 * Showing a box blocks in its own event loop, so the tests go through closeBoxes(), whose timer
 * reads and accepts the box from inside that loop and returns what was seen. Comparing the number
 * of boxes with 1 also catches a missing or an extra one.
 */
#include "common/test-registry.h"
#include "core/msg-box.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

class MsgBoxTest : public QObject
{
    Q_OBJECT

private:
    struct Shown
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    // Runs the call and closes the modal box it opens, reporting what it showed.
    static QList<Shown> closeBoxes(const std::function<void()> &call)
    {
        QList<Shown> shown;
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown << Shown{box->windowTitle(), box->text(), box->icon()};
            box->accept();
        });
        // Must run before call(), which returns only once the box is closed; the zero interval
        // lets it fire in the box's own loop.
        closer.start();
        call();
        return shown;
    }

private slots:
    void emptyMessageShowsAnEmptyErrorBox()
    {
        // Braces matter: with parentheses the line would declare a function, not a box.
        MsgBox box{QString()};
        const QList<Shown> shown = closeBoxes([&box] { box.showError(); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QStringLiteral("Błąd"));
        QCOMPARE(shown[0].text, QString());
        QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
    }

    // The null line adds no line break: the text ends at "second".
    void directLineComesFirst()
    {
        MsgBox box(QStringLiteral("first"));
        box.add(QStringLiteral("second"));
        box.add(QString());
        const QList<Shown> shown = closeBoxes([&box] { box.showError(QStringLiteral("third")); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("third\nfirst\nsecond"));
    }

    // The first box's result is not used; showing it is what empties the gathered lines.
    void laterBoxShowsOnlyLaterLines()
    {
        MsgBox box(QStringLiteral("old"));
        closeBoxes([&box] { box.showError(); });
        box.add(QStringLiteral("new"));
        const QList<Shown> shown = closeBoxes([&box] { box.showError(); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("new"));
    }

    void titles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("error") << 1 << "Błąd";
        QTest::newRow("information") << 2 << "Informacja";
        QTest::newRow("other") << 5 << "";
    }

    // show() alone leaves the gathered line out, so the text is empty for all three types.
    void titles()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        MsgBox box(QStringLiteral("ignored until assembled"));
        const QList<Shown> shown = closeBoxes([&box, type] { box.show(type); });
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, title);
        QCOMPARE(shown[0].text, QString());
    }
};

TARVO_TEST(MsgBoxTest)
#include "msg-box-test.moc"
