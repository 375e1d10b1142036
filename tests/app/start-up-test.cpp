/*
 * Checks the start-up steps one at a time: choosing the language, loading its translation, reading
 * the style sheet and showing the main window. A test writes a small settings file with just the
 * keys it needs, passes it to a StartUp function and compares what comes back or what is left in
 * the shared Singleton. The Singleton outlives a single test, so tests that depend on its language
 * set it first. Log lines the called code should print are announced to QTest before the call.
 */
#include "app/start-up.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/translation.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The sizes a widget is given, in order.
class SizeLog : public QObject
{
public:
    // The log watches the widget without owning it. Declare it after the widget, as windowMode
    // does, so that it goes first.
    explicit SizeLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    // The base class returns false, so the widget still handles the event; the filter only takes
    // notes.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        return QObject::eventFilter(watched, event);
    }
};

class StartUpTest : public QObject
{
    Q_OBJECT

private:
    // The directory and the files in it are removed with the test object.
    QTemporaryDir dir;

    // A settings file holding just the given keys.
    QSettings *settings(const QMap<QString, QString> &values)
    {
        // The count gives each call a file of its own, s1.conf, then s2.conf, so keys written for
        // one data row can't leak into the next.
        static int serial = 0;
        auto *file = new QSettings(dir.filePath(QStringLiteral("s%1.conf").arg(++serial)), QSettings::IniFormat, this);
        // A key left out of the map is absent from the file, not empty; missingTranslation relies
        // on this to pass no demoMode at all.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file->setValue(it.key(), it.value());
        return file;
    }

private slots:
    // When this check fails, QTest runs none of the tests, which would otherwise have nowhere to
    // write their settings.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void language_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QLocale::Language>("localeLanguage");
        QTest::newRow("polish") << "pl" << QLocale::Polish;
        QTest::newRow("english") << "en" << QLocale::English;
    }

    void language()
    {
        QFETCH(QString, language);
        QFETCH(QLocale::Language, localeLanguage);
        // The locale named in the message depends on the machine, so a pattern stands in for the
        // text. An announced message that never arrives fails the test.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^system locale: \".*\"$")));
        StartUp::readLanguage(settings({{"language", language}}));
        QCOMPARE(Singleton::getInstance()->language, language);
        QCOMPARE(Singleton::getInstance()->locale.language(), localeLanguage);
    }

    // The column loaded is both the expected return value and the sign that a log line is due. A
    // new installation asks for "en" but is neither initialized nor a demo, so nothing loads and
    // the Polish source text stays. With "pl" a translation does load, though the text reads the
    // same.
    void translation_data()
    {
        QTest::addColumn<QString>("initialized");
        QTest::addColumn<QString>("demoMode");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("everyDay");
        QTest::newRow("paired installation") << "1"
                                             << "0"
                                             << "en" << true << "Every day";
        QTest::newRow("demo run") << "0"
                                  << "1"
                                  << "en" << true << "Every day";
        QTest::newRow("new installation stays polish") << "0"
                                                       << "0"
                                                       << "en" << false << "Każdego dnia";
        QTest::newRow("polish is the source language") << "1"
                                                       << "0"
                                                       << "pl" << true << "Każdego dnia";
    }

    void translation()
    {
        QFETCH(QString, initialized);
        QFETCH(QString, demoMode);
        QFETCH(QString, language);
        QFETCH(bool, loaded);
        QFETCH(QString, everyDay);
        Singleton::getInstance()->language = language;
        // Announced for loading rows alone, since a message that is expected but not printed
        // counts as a failure.
        if (loaded) {
            const QByteArray line = "Language: " + language.toLatin1() + " translation loaded";
            QTest::ignoreMessage(QtDebugMsg, line.constData());
        }
        QSettings *file = settings({{"initialized", initialized}, {"demoMode", demoMode}});
        QCOMPARE(StartUp::installTranslation(file), loaded);
        // The lookup key is the Polish source text itself, which Qt hands back when no installed
        // translator knows it.
        QCOMPARE(QCoreApplication::translate("Helper", "Każdego dnia"), everyDay);
        // An English translator left in place by the "demo run" row would turn the next row's
        // Polish text into English.
        Translation::remove();
    }

    void missingTranslation()
    {
        // With initialized at "1" the call gets past the check that stops a new installation, so
        // false here comes from the failed load, as the warning confirms.
        Singleton::getInstance()->language = QStringLiteral("xx");
        QTest::ignoreMessage(QtWarningMsg, "Language: xx translation load FAILED");
        QVERIFY(!StartUp::installTranslation(settings({{"initialized", "1"}})));
    }

    void styleSheet()
    {
        StartUp::readStyleSheet();
        const QString sheet = Singleton::getInstance()->styleSheet;
        const QStringList selectors = {
            "QWidget[mainPage=true]",        "QPushButton[active=true]",     "QPushButton[selected=true]",
            "QPushButton:disabled",          "QPushButton:pressed",          "[listView1Style=true]",
            "[listView2Style=true]",         "[graphView1Style=true]",       "[tableView1Style=true]",
            "[lcd1Style=true]",              "[box2Style=true]",             "[lineV1Style=true]",
            "QLabel[error=true]",            "QLabel[decorative=true]",      "QLabel:disabled",
        };
        // The selector is passed as the failure message, so a failed run names the one that is
        // missing.
        for (const QString &selector : selectors)
            QVERIFY2(sheet.contains(selector), qPrintable(selector));
        QMainWindow window;
        window.setStyleSheet(sheet);
        // Polishing makes Qt apply the sheet to a real window without having to show it.
        window.ensurePolished();
    }

    // Mode "7" falls back to maximised with a warning. Mode "2" on an installation that isn't
    // initialised also ends maximised, but silently, because the mode isn't considered at all.
    void windowMode_data()
    {
        QTest::addColumn<QString>("initialized");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<Qt::WindowStates>("state");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("warned");
        QTest::newRow("maximised") << "1"
                                   << "0" << Qt::WindowStates(Qt::WindowMaximized) << false << false;
        QTest::newRow("frameless") << "1"
                                   << "1" << Qt::WindowStates(Qt::WindowMaximized) << true << false;
        QTest::newRow("full screen") << "1"
                                     << "2" << Qt::WindowStates(Qt::WindowFullScreen) << false << false;
        QTest::newRow("unknown mode") << "1"
                                      << "7" << Qt::WindowStates(Qt::WindowMaximized) << false << true;
        QTest::newRow("not initialised ignores the mode") << "0"
                                                          << "2" << Qt::WindowStates(Qt::WindowMaximized) << false
                                                          << false;
    }

    void windowMode()
    {
        QFETCH(QString, initialized);
        QFETCH(QString, mode);
        QFETCH(Qt::WindowStates, state);
        QFETCH(bool, frameless);
        QFETCH(bool, warned);
        // At the form's own size, larger than the screen.
        QMainWindow window;
        // Resized before the log is attached, so the log holds only what showWindow and the events
        // after it bring.
        window.resize(1026, 712);
        SizeLog log(&window);
        if (warned) {
            const QByteArray line = "main unknown mainWinMode: " + mode.toLatin1();
            QTest::ignoreMessage(QtWarningMsg, line.constData());
        }
        StartUp::showWindow(&window, settings({{"initialized", initialized}, {"mainWinMode", mode}}));
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowState(), state);
        QCOMPARE(bool(window.windowFlags() & Qt::FramelessWindowHint), frameless);
        // Laid out once before its first frame, at the size it is shown at.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Handles events still queued, so that a late second resize would show up in the log.
        QCoreApplication::processEvents();
        // A list of one element checks two things at once: there was a single resize, and its size
        // is the final one.
        QCOMPARE(log.sizes, QList<QSize>{window.size()});
    }
};

TARVO_TEST(StartUpTest)
#include "start-up-test.moc"
