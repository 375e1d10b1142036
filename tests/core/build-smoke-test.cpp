/*
 * Builds the main window without a session and checks that construction alone does not show it.
 */
#include "app/tarvo-multi.h"
#include "common/test-registry.h"

#include <QTest>

class BuildSmokeTest : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowConstructs()
    {
        MainWindow window;
        QVERIFY(!window.isVisible());
    }
};

TARVO_TEST(BuildSmokeTest)
#include "build-smoke-test.moc"
