/*
 * Checks three kinds of output of ActorMgr: the display-error entries it puts into a QListWidget,
 * the command-error texts it learns from XML, and the full and brief messages it builds for a last
 * action. Most tests are table driven and share one manager, so command errors loaded for one row
 * are still there for the next. Widget contents go through checkItems, which compares them row by
 * row with the displayErrors table.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include <QDomDocument>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// Expected label for each error id. checkItems looks ids up with value(), so an id missing here
// would be compared with an empty text.
const QMap<int, QString> displayErrors = {
    {0, "Nie wyświetlaj błędów"},
    {1, "Wszystkie błędy komunikacji"},
    {2, "Słaba bateria"},
    {3, "Brak sygnału od 24 godzin"},
    {4, "Brak sygnału od 7 dni"},
    {5, "Brak sygnału od 30 dni"},
    {6, "Zawór się zacina"},
    {7, "Zakres pracy zaworu zbyt mały"},
    {8, "Zakres pracy zaworu zbyt duży"},
    {9, "Zawór w trybie głębokiego snu"},
};

QDomNode errorsNode(const QString &xml)
{
    // The returned element keeps its subtree alive by reference counting, so it stays usable after
    // doc goes out of scope.
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// Display-error choices, command-error texts and last-action messages.
class DeviceErrorTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ActorMgr> mgr{newActorMgr()};

    static void checkItems(const QListWidget &list, const QList<int> &ids)
    {
        // A failed QCOMPARE returns from this helper, so with a wrong count the loop is not
        // reached and item(row) cannot be null.
        QCOMPARE(list.count(), ids.size());
        for (int row = 0; row < ids.size(); ++row) {
            const QListWidgetItem *item = list.item(row);
            QCOMPARE(item->data(Qt::UserRole).toInt(), ids.at(row));
            QCOMPARE(item->text(), displayErrors.value(ids.at(row)));
            QCOMPARE(item->sizeHint(), QSize(100, 30));
        }
    }

private slots:
    void xcDisplayErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("none") << 0 << 65 << QList<int>();
        for (int kind : {1, 10, 20, 25, 30, 40, 152, 154, 158}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 model 17").arg(kind))) << kind << 17 << QList<int>{1};
            // The order counts, since checkItems compares by row: 8 comes before 7.
            QTest::newRow(qPrintable(QStringLiteral("%1 model 65").arg(kind))) << kind << 65 << QList<int>{1, 2, 6, 8, 7, 9};
        }
        for (int kind : {60, 70, 150, 151, 153, 155, 156, 161}) {
            // Battery models offer id 2 ahead of the no-signal ids 3, 4 and 5, and mains models
            // only those three. The meaning of a model depends on the kind: model 65 gives six ids
            // for kind 10 but three for kind 60.
            for (int model : {5, 20, 23, 29, 51})
                QTest::newRow(qPrintable(QStringLiteral("%1 battery model %2").arg(kind).arg(model)))
                    << kind << model << QList<int>{2, 3, 4, 5};
            for (int model : {0, 19, 65})
                QTest::newRow(qPrintable(QStringLiteral("%1 mains model %2").arg(kind).arg(model)))
                    << kind << model << QList<int>{3, 4, 5};
        }
        QTest::newRow("button") << 75 << 48 << QList<int>{2};
    }

    void xcDisplayErrors()
    {
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(QList<int>, ids);
        QListWidget list;
        mgr->fillInDispXcErrTypes(&list, actorType(kind), static_cast<DeviceTypes>(model));
        checkItems(list, ids);
    }

    void xcDisplayErrorsAppend()
    {
        // The list is not cleared between calls: the button adds 2, the radiator then adds 1, and
        // both remain in call order.
        QListWidget list;
        mgr->fillInDispXcErrTypes(&list, ActorButton, XcRemote2);
        mgr->fillInDispXcErrTypes(&list, ActorRadiator, XcHeat12);
        checkItems(list, {2, 1});
    }

    void xcDisplayErrorsUnknownKind()
    {
        QListWidget list;
        // QTest fails the test if this message does not arrive, so the line also asserts the
        // warning. The text must match exactly, so it has to follow any change of wording in the
        // manager.
        QTest::ignoreMessage(QtWarningMsg, "ActorMgr::fillInDispErrTypes unknown actor_type:11");
        mgr->fillInDispXcErrTypes(&list, ActorCircuitGroup, XcDimmer);
        QCOMPARE(list.count(), 0);
    }

    void dvDisplayErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("dimmer") << 20 << 1 << QList<int>{1};
        // A model without a name of its own still gets the entry of its kind.
        QTest::newRow("rgb, unknown model") << 25 << 9 << QList<int>{1};
        QTest::newRow("none") << 0 << 1 << QList<int>();
    }

    void dvDisplayErrors()
    {
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(QList<int>, ids);
        QListWidget list;
        mgr->fillInDispDvErrTypes(&list, actorType(kind), static_cast<DvDevTypes>(model));
        checkItems(list, ids);
    }

    void dvDisplayErrorsUnknownKind()
    {
        QListWidget list;
        // Kind 30 is accepted by the xComfort variant in the table above, but is unknown to this
        // one.
        QTest::ignoreMessage(QtWarningMsg, "ActorMgr::fillInDispDvErrTypes unknown actor_type:30");
        mgr->fillInDispDvErrTypes(&list, ActorJalo, DvQuad);
        QCOMPARE(list.count(), 0);
    }

    void cmdErrorsAcrossLogins()
    {
        // A separate manager starts with an empty table, whatever the shared one has loaded, so
        // code 4 is unknown at first.
        ActorMgr *fresh = newActorMgr(this);
        QCOMPARE(fresh->getCmdErrStr(4), QStringLiteral("Nieznany błąd, kod:4"));
        // The tag name does not matter, as the x element is read like er. Code 6 has no text and
        // yields an empty string, unlike code 7, which was not sent and yields the fallback.
        fresh->xmlAllCmdErrors(errorsNode(QStringLiteral(
            "<allCmdErrors><er er_id=\"4\" text=\"Brak odpowiedzi\"/><x er_id=\"5\" text=\"Zajęty\"/>"
            "<er er_id=\"6\"/></allCmdErrors>")));
        QCOMPARE(fresh->getCmdErrStr(4), QStringLiteral("Brak odpowiedzi"));
        QCOMPARE(fresh->getCmdErrStr(5), QStringLiteral("Zajęty"));
        QCOMPARE(fresh->getCmdErrStr(6), QString());
        QCOMPARE(fresh->getCmdErrStr(7), QStringLiteral("Nieznany błąd, kod:7"));

        // A second load merges into the first: 4 survives, 5 is overwritten, and the unreadable id
        // "abc" is stored under 0.
        fresh->xmlAllCmdErrors(errorsNode(QStringLiteral(
            "<allCmdErrors><er er_id=\"5\" text=\"Zajęty teraz\"/><er er_id=\"abc\" text=\"bez kodu\"/></allCmdErrors>")));
        QCOMPARE(fresh->getCmdErrStr(4), QStringLiteral("Brak odpowiedzi"));
        QCOMPARE(fresh->getCmdErrStr(5), QStringLiteral("Zajęty teraz"));
        QCOMPARE(fresh->getCmdErrStr(0), QStringLiteral("bez kodu"));
    }

    void lastActionMessages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("brief");
        QTest::newRow("dimmer on, no error")
            << 20 << 10 << "40" << 0
            << "Obwód elektryczny (ściemniacz) \"Nieznany obwód\", komenda: \"Włącz, wartość:40\""
            << "komenda: \"Włącz, wartość:40\"";
        // The brief form appends the raw value to the error text inside the quotes, giving
        // "Timeout 0", while the full form leaves it out.
        QTest::newRow("blind, known error")
            << 30 << 21 << "0" << 3
            << "Roleta \"Nieznana roleta\", komenda: \"Zamknij\", Błąd: \"Timeout\""
            << "komenda: \"Zamknij\", Błąd: \"Timeout 0\"";
        QTest::newRow("unknown error")
            << 10 << 1 << "1" << 8
            << "Obwód elektryczny \"Nieznany obwód\", komenda: \"Włącz\", Błąd: \"Nieznany błąd, kod:8\""
            << "komenda: \"Włącz\", Błąd: \"Nieznany błąd, kod:8 1\"";
        // For kinds 160 and 170 the value is itself the message, and no command text appears.
        QTest::newRow("activity text") << 160 << 0 << "Użytkownik zalogowany" << 0
                                       << "Użytkownik zalogowany" << "Użytkownik zalogowany";
        QTest::newRow("activity text with error") << 170 << 5 << "Zmiana" << 3
                                                  << "Zmiana, Błąd: \"Timeout\"" << "Zmiana, Błąd: \"Timeout Zmiana\"";
        // Percent signs in the value or the error text must come out literally. Chained
        // QString::arg calls would take an inserted %1 or %2 for a placeholder and fill it.
        QTest::newRow("placeholders in controller text")
            << 20 << 10 << "%1%2" << 9
            << "Obwód elektryczny (ściemniacz) \"Nieznany obwód\", komenda: \"Włącz, wartość:%1%2\", Błąd: \"E%2\""
            << "komenda: \"Włącz, wartość:%1%2\", Błąd: \"E%2 %1%2\"";
    }

    void lastActionMessages()
    {
        QFETCH(int, kind);
        QFETCH(int, cmd);
        QFETCH(QString, value);
        QFETCH(int, error);
        QFETCH(QString, full);
        QFETCH(QString, brief);
        // Code 8 is left out on purpose, because the "unknown error" row needs the fallback text.
        mgr->xmlAllCmdErrors(errorsNode(QStringLiteral(
            "<allCmdErrors><er er_id=\"3\" text=\"Timeout\"/><er er_id=\"9\" text=\"E%2\"/></allCmdErrors>")));
        QCOMPARE(mgr->createLaMsg(actorType(kind), 7, cmdType(cmd), value, error), full);
        QCOMPARE(mgr->createShortLaMsg(actorType(kind), 7, cmdType(cmd), value, error), brief);
    }
};

TARVO_TEST(DeviceErrorTest)
#include "device-error-test.moc"
