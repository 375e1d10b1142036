#include "common/test-registry.h"
#include "core/secret-mask.h"

#include <QTest>

class SecretMaskTest : public QObject
{
    Q_OBJECT

private slots:
    void blanksSecrets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("pin") << "<login pin=\"1234\" us_id=\"3\"/>" << "<login pin=\"\" us_id=\"3\"/>";
        QTest::newRow("every name")
            << "<a oldPin=\"1\" pass=\"2\" us_pass=\"3\" old_us_pass=\"4\" new_us_pass=\"5\" passphrase=\"6\"/>"
            << "<a oldPin=\"\" pass=\"\" us_pass=\"\" old_us_pass=\"\" new_us_pass=\"\" passphrase=\"\"/>";
        QTest::newRow("single quotes and blanks") << "<a pin = 'x y' b='1'/>" << "<a pin = \"\" b='1'/>";
        QTest::newRow("value with markup characters") << "<a pass=\"&lt;&quot;ą\"/>" << "<a pass=\"\"/>";
        QTest::newRow("unterminated value") << "<a pin=\"12345" << "<a pin=\"\"";
        QTest::newRow("unquoted value") << "<a pin=12/34 b=\"1\">" << "<a pin=\"\" b=\"1\">";
        QTest::newRow("other names kept") << "<a spin=\"1\" pinned=\"2\" password_hint=\"h\" us_pass_len=\"8\"/>"
                                          << "<a spin=\"1\" pinned=\"2\" password_hint=\"h\" us_pass_len=\"8\"/>";
        QTest::newRow("element text kept") << "<pin>not an attribute</pin>" << "<pin>not an attribute</pin>";
    }

    void blanksSecrets()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(SecretMask::apply(text), masked);
    }
};

TARVO_TEST(SecretMaskTest)
#include "secret-mask-test.moc"
