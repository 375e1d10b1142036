/*
 * Checks the XML that Request builds, both with a module element around the command and as a bare
 * handshake, against literal documents and against an envelope assembled by hand. Most tests fill
 * a request through setAttribute() or appendElement() and then compare trees by way of
 * canonical(), which ignores the order of attributes but keeps the order of elements. Where the
 * order of attributes cannot vary, compareText() also compares the serialized text. The last test
 * pins down that a document taken from a request keeps following later changes to it.
 */
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/request.h"
#include "xml-compare.h"

#include <QDomDocument>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace {

using Attributes = QList<QPair<QString, QString>>;

// Every node of the tree, text and processing instructions included, with
// each element's attributes sorted: two documents that give the same text
// are exactly the same document, whatever order the attributes were set in.
QString canonical(const QDomNode &node)
{
    // A document has no tag of its own, so its text is that of its children in order, including
    // whatever stands beside the root element.
    if (node.isDocument()) {
        QString out;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            out += canonical(child);
        return out;
    }
    // Other nodes are written as type and value: the text "hi" in an element a gives
    // <a>{3:hi}</a>, 3 being QDom's number for a text node. The value is filled in last, so a
    // percent sign in it is not taken for a placeholder.
    if (!node.isElement())
        return QStringLiteral("{%1:%2}").arg(int(node.nodeType())).arg(node.nodeValue());
    const QDomElement e = node.toElement();
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + QStringLiteral("=\"") + map.item(i).nodeValue() + QLatin1Char('"');
    // Sorting takes the attribute order out of the result: y="2" x="1" and x="1" y="2" both come
    // out as x="1" y="2". Child elements below are not sorted, so a changed element order still
    // shows as a difference.
    std::sort(attributes.begin(), attributes.end());
    QString out = QLatin1Char('<') + e.tagName();
    for (const QString &attribute : qAsConst(attributes))
        out += QLatin1Char(' ') + attribute;
    out += QLatin1Char('>');
    for (QDomNode child = e.firstChild(); !child.isNull(); child = child.nextSibling())
        out += canonical(child);
    return out + QStringLiteral("</") + e.tagName() + QLatin1Char('>');
}

QString canonical(const QString &xml)
{
    QDomDocument doc;
    // The output for a parsed document starts with "<" or "{", so this prefix cannot match one. A
    // typing error in an expected text thus fails the comparison and shows the text at fault.
    if (!doc.setContent(xml))
        return QStringLiteral("malformed: ") + xml;
    return canonical(doc);
}

} // namespace

class RequestTest : public QObject
{
    Q_OBJECT

private:
    // With at most one attribute on the command the text is fixed (the order
    // of several attributes in the text is QDom's): it is the text sent.
    static void compareText(const QDomDocument &doc, const QString &expected, int commandAttributes)
    {
        // The "texts" row with its four attributes stops here and rests on the tree comparisons
        // alone.
        if (commandAttributes > 1)
            return;
        QDomDocument parsed;
        // A failing check in here leaves only this helper, not the test that called it, which is
        // why both callers make it their last step.
        QVERIFY(parsed.setContent(expected));
        // The expected text is parsed and written out again, so both sides come from the same
        // serializer. An indent of -1 adds no white space or line breaks.
        QCOMPARE(doc.toString(-1), parsed.toString(-1));
    }

private slots:
    // What each sender of the client builds, with the document it sends.
    void moduleRequests_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Attributes>("attributes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no attributes") << "server"
                                       << "refreshEmailCfg" << Attributes{}
                                       << "<request><module name=\"server\"><refreshEmailCfg/></module></request>";
        QTest::newRow("one attribute") << "server"
                                       << "serviceConn" << Attributes{{"serviceConn", "1"}}
                                       << "<request><module name=\"server\"><serviceConn serviceConn=\"1\"/></module>"
                                          "</request>";
        // The password is given raw, and the expected document holds it escaped: a&b<c>" must
        // survive as the same value once parsed. The empty "test" attribute has to be present, not
        // dropped.
        QTest::newRow("texts") << "server"
                               << "saveEmailCfg"
                               << Attributes{{"login", "jan"}, {"pass", "a&b<c>\""}, {"server", "smtp.example"},
                                             {"test", ""}}
                               << "<request><module name=\"server\"><saveEmailCfg login=\"jan\" pass=\"a&amp;b&lt;c&gt;&quot;\" "
                                  "server=\"smtp.example\" test=\"\"/></module></request>";
        QTest::newRow("device module") << "device"
                                       << "getDeviceStatus" << Attributes{{"usbno", "2"}, {"dp", "14"}}
                                       << "<request><module name=\"device\"><getDeviceStatus usbno=\"2\" dp=\"14\"/>"
                                          "</module></request>";
        QTest::newRow("dovanta module") << "dovanta"
                                        << "checkStatus" << Attributes{{"actor_type", "205"}, {"actor_id", "3"}}
                                        << "<request><module name=\"dovanta\"><checkStatus actor_type=\"205\" "
                                           "actor_id=\"3\"/></module></request>";
        // An empty name still makes a module element, and hasModule() must be true for it. That
        // sets it apart from a handshake, whose module() is empty as well.
        QTest::newRow("empty module name") << ""
                                           << "checkStatus" << Attributes{}
                                           << "<request><module name=\"\"><checkStatus/></module></request>";
    }

    void moduleRequests()
    {
        QFETCH(QString, module);
        QFETCH(QString, command);
        QFETCH(Attributes, attributes);
        QFETCH(QString, expected);
        Request request(module, command);
        for (const auto &attribute : attributes)
            request.setAttribute(attribute.first, attribute.second);

        QVERIFY(request.hasModule());
        QCOMPARE(request.module(), module);
        QCOMPARE(request.command().tagName(), command);
        const QDomDocument &doc = request.document();
        // The difference comes back as a text, empty when there is none, and serves as the failure
        // message.
        const QString d = XmlCompare::diff(doc, expected);
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QCOMPARE(canonical(doc), canonical(expected));
        // The command is the one element in the envelope's module element.
        const QDomElement moduleElement = doc.documentElement().firstChildElement(QStringLiteral("module"));
        // childNodes() counts text nodes too, so stray text beside the command would also fail.
        QCOMPARE(moduleElement.childNodes().count(), 1);
        // QDom's equality asks whether two handles refer to the same node. An equal copy of the
        // command would not pass: command() has to be the element inside the document.
        QCOMPARE(moduleElement.firstChildElement(), request.command());
        compareText(doc, expected, attributes.size());
    }

    // The envelope is Helper::createModuleDoc's, with the command appended
    // the way the senders appended it by hand before.
    void envelopeIsTheHelpers()
    {
        QDomDocument byHand = Helper::createModuleDoc(QStringLiteral("request"), QStringLiteral("wago"));
        QDomElement command = byHand.createElement(QStringLiteral("deviceUpdate"));
        byHand.documentElement().firstChildElement(QStringLiteral("module")).appendChild(command);
        // The element was appended before its attributes are set. QDom elements are handles to
        // shared nodes, so the change still reaches the document.
        command.setAttribute(QStringLiteral("actor_type"), 7);
        command.setAttribute(QStringLiteral("name"), QStringLiteral("Kuchnia"));

        Request request(QStringLiteral("wago"), QStringLiteral("deviceUpdate"));
        // setAttribute() can be chained, and takes numbers as well as strings.
        request.setAttribute(QStringLiteral("actor_type"), 7).setAttribute(QStringLiteral("name"), QStringLiteral("Kuchnia"));
        QCOMPARE(canonical(request.document()), canonical(byHand));
        // With two attributes their order in the text may differ between the documents, so only
        // the lengths are compared; swapping attributes does not change the length.
        QCOMPARE(request.document().toString(-1).size(), byHand.toString(-1).size());
    }

    // The two handshake requests of the main window have no module.
    void handshakes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Attributes>("attributes");
        QTest::addColumn<QString>("expected");
        // Five attributes, so the text comparison is skipped for this row; the two rows below have
        // one and none, and are compared as text too.
        QTest::newRow("getDateTime") << "getDateTime"
                                     << Attributes{{"type", "0"}, {"cd_id", "5"}, {"cd_type", "1"}, {"dest_local", "1"},
                                                   {"cd_version", "20"}}
                                     << "<request><getDateTime type=\"0\" cd_id=\"5\" cd_type=\"1\" dest_local=\"1\" "
                                        "cd_version=\"20\"/></request>";
        QTest::newRow("settingsComplete") << "settingsComplete" << Attributes{{"type", "1"}}
                                          << "<request><settingsComplete type=\"1\"/></request>";
        QTest::newRow("bare") << "queueFlushed" << Attributes{} << "<request><queueFlushed/></request>";
    }

    void handshakes()
    {
        QFETCH(QString, command);
        QFETCH(Attributes, attributes);
        QFETCH(QString, expected);
        Request request = Request::handshake(command);
        for (const auto &attribute : attributes)
            request.setAttribute(attribute.first, attribute.second);

        QVERIFY(!request.hasModule());
        // An empty module() alone would not prove a handshake, since a request with an empty
        // module name returns the same; hasModule() above decides it.
        QVERIFY(request.module().isEmpty());
        QCOMPARE(request.command().tagName(), command);
        const QDomDocument &doc = request.document();
        const QString d = XmlCompare::diff(doc, expected);
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QCOMPARE(canonical(doc), canonical(expected));
        // The command sits directly under the root: not even an empty module element may be left
        // in the envelope.
        QVERIFY(doc.documentElement().firstChildElement(QStringLiteral("module")).isNull());
        compareText(doc, expected, attributes.size());
    }

    void numbersAreWrittenAsDecimals()
    {
        Request request(QStringLiteral("server"), QStringLiteral("serviceConn"));
        request.setAttribute(QStringLiteral("zero"), 0);
        request.setAttribute(QStringLiteral("negative"), -12);
        // A bool has to come out as "1", not as the word "true".
        request.setAttribute(QStringLiteral("flag"), true);
        QCOMPARE(request.command().attribute(QStringLiteral("zero")), QStringLiteral("0"));
        QCOMPARE(request.command().attribute(QStringLiteral("negative")), QStringLiteral("-12"));
        QCOMPARE(request.command().attribute(QStringLiteral("flag")), QStringLiteral("1"));
        // Setting an attribute again replaces its value.
        request.setAttribute(QStringLiteral("zero"), QStringLiteral("x"));
        // Still three after four calls: zero, negative and flag. The second "zero" took the place
        // of the first, and a string may replace a number.
        QCOMPARE(request.command().attributes().count(), 3);
        QCOMPARE(request.command().attribute(QStringLiteral("zero")), QStringLiteral("x"));
    }

    // Elements below the command, as a device's display-error choices.
    void nestedElements()
    {
        Request request(QStringLiteral("device"), QStringLiteral("deviceUpdate"));
        request.setAttribute(QStringLiteral("actor_id"), 4);
        // With a name alone, appendElement() adds below the command; with an element in front, it
        // adds below that element. Both return the new element, so attributes can be set on it
        // straight away.
        QDomElement dispErr = request.appendElement(QStringLiteral("dispErr"));
        for (int id : {3, 9})
            request.appendElement(dispErr, QStringLiteral("er")).setAttribute(QStringLiteral("disp_err_id"), id);
        // Added after dispErr has been filled, it must still land beside dispErr under the command
        // and not inside it. canonical() keeps the order of elements, so its place as the last one
        // is checked as well.
        request.appendElement(QStringLiteral("empty"));
        const QString expected = QStringLiteral("<request><module name=\"device\"><deviceUpdate actor_id=\"4\">"
                                                "<dispErr><er disp_err_id=\"3\"/><er disp_err_id=\"9\"/></dispErr>"
                                                "<empty/></deviceUpdate></module></request>");
        QCOMPARE(canonical(request.document()), canonical(expected));
    }

    // The document handed to a signal is the request's tree, not a snapshot;
    // each request is a tree of its own.
    void documentIsSharedNotCopied()
    {
        Request first(QStringLiteral("server"), QStringLiteral("a"));
        // Taken before the attribute is set. Copying a QDomDocument copies a handle and not the
        // tree, so "late" has to show up through this copy.
        const QDomDocument handed = first.document();
        first.setAttribute(QStringLiteral("late"), 1);
        // The two steps down from the root lead to the module element and then to the command.
        QCOMPARE(handed.documentElement().firstChildElement().firstChildElement().attribute(QStringLiteral("late")),
                 QStringLiteral("1"));
        // Built from the same module and command names as the first, so a tree shared between
        // requests would show "late" here.
        Request second(QStringLiteral("server"), QStringLiteral("a"));
        QVERIFY(!second.command().hasAttribute(QStringLiteral("late")));
        // Equality of documents is again one of identity: each command belongs to the very
        // document its own request hands out.
        QCOMPARE(first.command().ownerDocument(), first.document());
        QCOMPARE(second.command().ownerDocument(), second.document());
    }
};

TARVO_TEST(RequestTest)
#include "request-test.moc"
