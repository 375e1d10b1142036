#include "access-fixture.h"
#include "access/file-mgr.h"
#include "common/test-registry.h"

#include <QSignalSpy>
#include <QTest>

class FileMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AccessFixture::clearFolders();
        Singleton *s = Singleton::getInstance();
        s->destNo = 3;
        s->destGeneratedDir = QStringLiteral("%1/%2/").arg(s->generatedDir).arg(3);
    }

    void filesLandInTheirFolders_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("expectedDir");
        const Singleton *s = Singleton::getInstance();
        QTest::newRow("generated") << "<generatedFiles>%1</generatedFiles>" << s->generatedDir + "/3/";
        QTest::newRow("demo") << "<demoFiles prj_id=\"7\">%1</demoFiles>" << s->demoPixmapsDir + "/7/";
    }

    // Both levels are made when missing; Base64 with line breaks and blanks
    // decodes to the same bytes.
    void filesLandInTheirFolders()
    {
        QFETCH(QString, element);
        QFETCH(QString, expectedDir);
        FileMgr mgr(nullptr);
        // Sized by the literal itself: the bytes hold NULs, so no strlen.
        const QByteArray bytes = QByteArrayLiteral("\x89PNG picture bytes \x00\x01\x02");
        QString text = base64(bytes);
        text.insert(8, QStringLiteral("\n  "));
        mgr.settingsFileConfig(parsed(element.arg("<f name=\"1-1.png\">" + text + "</f>")));
        QCOMPARE(fileBytes(expectedDir + "1-1.png"), bytes);

        // A second file of the same name replaces the first.
        mgr.settingsFileConfig(parsed(element.arg("<f name=\"1-1.png\">" + base64("second") + "</f>")));
        QCOMPARE(fileBytes(expectedDir + "1-1.png"), QByteArray("second"));
    }

    void updatedFileIsAnnouncedEvenWhenNotWritten()
    {
        FileMgr mgr(nullptr);
        QDir().mkpath(Singleton::getInstance()->destGeneratedDir);
        QSignalSpy updated(&mgr, &FileMgr::fileUpdated);
        mgr.settingsFileConfig(parsed("<updateFiles><f name=\"4-1-0_100_100.png\">" + base64("x") + "</f></updateFiles>"));
        QCOMPARE(fileBytes(Singleton::getInstance()->destGeneratedDir + "4-1-0_100_100.png"), QByteArray("x"));

        Singleton::getInstance()->destGeneratedDir = QStringLiteral("/proc/no-such-dir/");
        mgr.settingsFileConfig(parsed("<updateFiles><f name=\"b.png\">" + base64("y") + "</f></updateFiles>"));
        QCOMPARE(updated.size(), 2);
        QCOMPARE(updated.at(1).at(0).toString(), QStringLiteral("b.png"));
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("document");
        for (const char *name : {"", ".", "..", "../evil.png", "a/b.png", "..\\evil.png", "c:evil.png", "/tmp/evil.png"}) {
            QTest::newRow(qPrintable(QStringLiteral("generated '%1'").arg(name)))
                << QStringLiteral("<generatedFiles><f name=\"%1\">ZXZpbA==</f></generatedFiles>").arg(name);
        }
        for (const char *prj : {"", "..", "7/..", "../1", "-1", "1x", "/tmp"}) {
            QTest::newRow(qPrintable(QStringLiteral("project '%1'").arg(prj)))
                << QStringLiteral("<demoFiles prj_id=\"%1\"><f name=\"ok.png\">ZXZpbA==</f></demoFiles>").arg(prj);
        }
        QTest::newRow("unknown tag") << "<otherFiles><f name=\"ok.png\">ZXZpbA==</f></otherFiles>";
    }

    // A name from a peer is a bare name: anything else writes nothing anywhere.
    void refusedNames()
    {
        QFETCH(QString, document);
        const QDir work = QDir::current();
        const QStringList before = work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        FileMgr mgr(nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused|unknown"));
        mgr.settingsFileConfig(parsed(document));
        const Singleton *s = Singleton::getInstance();
        QVERIFY(!QFile::exists(s->generatedDir + "/3/ok.png"));
        QVERIFY(!QFile::exists("evil.png"));
        QVERIFY(!QFile::exists("/tmp/evil.png"));
        QDir generated(s->generatedDir + "/3");
        QVERIFY(generated.entryList(QDir::Files).isEmpty());
        QCOMPARE(QDir(s->demoPixmapsDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

TARVO_TEST(FileMgrTest)
#include "file-mgr-test.moc"
