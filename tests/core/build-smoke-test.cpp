#include "common/test-registry.h"
#include "core/tarvo-multi.h"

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
