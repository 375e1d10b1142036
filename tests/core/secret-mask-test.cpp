/*
 * Checks that SecretMask::apply empties the values of secret attributes and leaves the other text
 * as it was. One table compares exact text, broken markup included; the other builds well-formed
 * logins around awkward user names and compares what QDomDocument reads back after masking. Qt
 * Test runs each _data slot before the slot of the same name, so the columns of one must match the
 * QFETCH lines of the other.
 */
#include "common/test-registry.h"
#include "core/secret-mask.h"

#include <QDomDocument>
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
        // The emptied value comes back in double quotes whatever quotes it had; the blanks around
        // the equals sign and the single quotes of b stay.
        QTest::newRow("single quotes and blanks") << "<a pin = 'x y' b='1'/>" << "<a pin = \"\" b='1'/>";
        QTest::newRow("value with markup characters") << "<a pass=\"&lt;&quot;ą\"/>" << "<a pass=\"\"/>";
        // Without a closing quote the value runs to the end of the text, and a closed empty pair
        // is left.
        QTest::newRow("unterminated value") << "<a pin=\"12345" << "<a pin=\"\"";
        QTest::newRow("unquoted value") << "<a pin=12/34 b=\"1\">" << "<a pin=\"\" b=\"1\">";
        // Names count as a whole: spin ends in pin and pinned starts with it, yet neither is
        // masked.
        QTest::newRow("other names kept") << "<a spin=\"1\" pinned=\"2\" password_hint=\"h\" us_pass_len=\"8\"/>"
                                          << "<a spin=\"1\" pinned=\"2\" password_hint=\"h\" us_pass_len=\"8\"/>";
        QTest::newRow("element text kept") << "<pin>not an attribute</pin>" << "<pin>not an attribute</pin>";
        QTest::newRow("comment and character data kept")
            << "<a><!-- pin=\"1\" --><![CDATA[pass=\"2\"]]><?x pass=\"3\"?></a>"
            << "<a><!-- pin=\"1\" --><![CDATA[pass=\"2\"]]><?x pass=\"3\"?></a>";
        QTest::newRow("tag broken off by the next") << "<a b=\"1\" <c pin=\"2\"/>" << "<a b=\"1\" <c pin=\"\"/>";
        // With nothing after the equals sign there is no value to empty, so no quotes are added.
        QTest::newRow("text ends after equals") << "<a pin =" << "<a pin =";
    }

    void blanksSecrets()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(SecretMask::apply(text), masked);
    }

    // A value is one attribute's, whatever it holds: a user name that looks
    // like the start of a secret neither lets the secret through nor loses its
    // own text, in either quoting.
    void hostileValuesStayInTheirAttribute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QChar>("quote");
        const QStringList names = {QStringLiteral("jan pass="),  QStringLiteral("jan pass=\""),
                                   QStringLiteral("us_pass="),   QStringLiteral("x' pin='"),
                                   QStringLiteral("x\" pin=\""), QStringLiteral("pin=>"),
                                   QStringLiteral("a > b pass"), QStringLiteral("-->pass=<!--"),
                                   QStringLiteral("passphrase= pass= pin="), QStringLiteral("\n pass = \t")};
        for (const QString &name : names) {
            for (QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
                QTest::addRow("%s %c", qPrintable(name), quote.toLatin1()) << name << quote;
        }
    }

    void hostileValuesStayInTheirAttribute()
    {
        QFETCH(QString, name);
        QFETCH(QChar, quote);
        // Escaped as little as XML allows: '>' and the other quote stay raw.
        QString escaped = name.toHtmlEscaped().replace(QLatin1String("&gt;"), QLatin1String(">"));
        // toHtmlEscaped turns the double quote into an entity and leaves the single one, which
        // suits a value in double quotes; inside single quotes the two change places.
        if (quote == QLatin1Char('\''))
            escaped.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1Char('\''), QLatin1String("&apos;"));
        // An XML parser turns a raw line break or tab in an attribute into a blank, so they go in
        // as character references, or the name read back would differ.
        escaped.replace(QLatin1Char('\n'), QLatin1String("&#10;")).replace(QLatin1Char('\t'), QLatin1String("&#9;"));
        const QString q(quote);
        const QString text = "<login us_name=" + q + escaped + q + " us_pass=" + q + "SECRET1" + q + " pin=" + q
            + "SECRET2" + q + " us_id=\"3\"/>";
        QDomDocument check;
        QVERIFY2(check.setContent(text), qPrintable(text));
        QCOMPARE(check.documentElement().attribute(QStringLiteral("us_name")), name);

        const QString masked = SecretMask::apply(text);
        QVERIFY2(!masked.contains(QLatin1String("SECRET")), qPrintable(masked));
        QDomDocument doc;
        QVERIFY2(doc.setContent(masked), qPrintable(masked));
        const QDomElement login = doc.documentElement();
        QCOMPARE(login.attribute(QStringLiteral("us_name")), name);
        // The default tells an emptied attribute, which gives an empty string, from one that
        // masking dropped.
        QCOMPARE(login.attribute(QStringLiteral("us_pass"), QStringLiteral("missing")), QString());
        QCOMPARE(login.attribute(QStringLiteral("pin"), QStringLiteral("missing")), QString());
        QCOMPARE(login.attribute(QStringLiteral("us_id")), QStringLiteral("3"));
    }
};

TARVO_TEST(SecretMaskTest)
#include "secret-mask-test.moc"
