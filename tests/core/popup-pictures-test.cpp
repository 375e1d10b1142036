#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/buttons-pixmap-item.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Every picture that a plan popup asks the pixmap dictionary for, by the
// naming rule of its rows and for every state they show, comes with the
// sample house and is registered when the client connects: no popup shows
// an empty picture or logs a missing one.
class PopupPicturesTest : public QObject
{
    Q_OBJECT

private:
    QString source;

    // The button sets of the wall panels' rows in the sample house.
    QSet<int> panelButtonSets() const
    {
        QFile file(source + QStringLiteral("/simulator/house/87-panel-config.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QSet<int> sets;
        static const QRegularExpression set(QStringLiteral("button_eid=\"(\\d+)\""));
        auto it = set.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            sets.insert(it.next().captured(1).toInt());
        return sets;
    }

private slots:
    void initTestCase()
    {
        source = qEnvironmentVariable("TARVO_SOURCE_DIR");
        QVERIFY(!source.isEmpty());
        Singleton::getInstance()->destGeneratedDir = source + QStringLiteral("/simulator/house/pictures/");
        Helper::clearPixmapDict();
        Helper::loadStandardPixmaps();
    }

    void cleanupTestCase() { Helper::clearPixmapDict(); }

    void popupPictureIsThere_data()
    {
        QTest::addColumn<QString>("key");
        // The dimmer and RGB popups' slider knob and program buttons (also
        // the command parameters' buttons), the watering popup's plan rows.
        for (const char *key : {"dimmer_switch", "program_button_on", "program_button_off", "watering_plan_item"})
            QTest::newRow(key) << QString::fromLatin1(key);
        // Rows of up/stop/down popups: "button-<set>-state-<status>-<side>";
        // blinds and roof windows use set 2, wall panels the sets their
        // functions name. Every status a row button shows: normal, pressed,
        // held, and no command.
        QSet<int> sets = panelButtonSets();
        QVERIFY(!sets.isEmpty());
        sets.insert(2);
        for (int set : sets) {
            for (int status = PixNormal; status <= PixInactive; ++status) {
                for (const char *side : {"left", "right"}) {
                    const QString key = QStringLiteral("button-%1-state-%2-%3").arg(set).arg(status).arg(QLatin1String(side));
                    QTest::newRow(qPrintable(key)) << key;
                }
            }
        }
    }

    void popupPictureIsThere()
    {
        QFETCH(QString, key);
        LogCapture log;
        QPixmap picture;
        QVERIFY(Helper::dictToPix(key, &picture));
        QVERIFY(!picture.isNull());
        QCOMPARE(log.problems(), QStringList());
    }
};

TARVO_TEST(PopupPicturesTest)
#include "popup-pictures-test.moc"
