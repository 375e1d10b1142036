/*
 * Checks that the main window's lists follow a second transfer of house documents instead of
 * keeping old rows or doubling them. House reads the sample documents, edits one record and feeds
 * the whole set to the window's NetManager, while the texts overloads turn a widget or model into
 * its row texts. The test sends the house once, brings the page into the state the data row asks
 * for, counts the rows, changes the record, sends again through the same NetManager and compares
 * the counts.
 */
#include "app/tarvo-multi.h"
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "floorplan/config-item-model.h"
#include "panels/control-panel.h"
#include "ui_main-window.h"

#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// Nothing listens there: the documents come from the test, not a link.
const int closedPort = 1;

// Rows are counted by substring, so neither name may contain the other or occur in the sample
// house; one row could otherwise count for both.
const QString renamed = QStringLiteral("Zmieniony rekord");
const QString added = QStringLiteral("Nowy rekord");

// What to do on the page before the next transfer, so that its list is shown.
enum class Prepare { Nothing, LogicMotionKind, LogicCircuitKind, EventPage, FirstRemote };

// The sample house in memory. Both lists are filled in step, so the index of a file name is also
// the index of its document, and edits stay for the next send().
struct House
{
    QStringList names;
    QList<QDomDocument> documents;

    House()
    {
        const QDir dir(RunFolder::sourceDir() + QStringLiteral("/simulator/house"));
        // Sorting by name makes the numeric prefixes the order of transfer: 20-roomMgr.xml goes
        // out before 30-light.xml, and 87-panel-config.xml before 87-panel-functions.xml.
        for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            QDomDocument doc;
            if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
                qFatal("unreadable house document %s", qPrintable(name));
            names << name;
            documents << doc;
        }
    }

    // The file must be one of the names read, since an unknown one gives index -1. QDom elements
    // are handles to shared nodes, so writing to the returned element changes the stored document
    // although the method is const.
    QDomElement record(const QString &file, const QString &tag, int index) const
    {
        const QDomElement e = documents.at(names.indexOf(file)).elementsByTagName(tag).at(index).toElement();
        if (e.isNull())
            qFatal("no %s %d in %s", qPrintable(tag), index, qPrintable(file));
        return e;
    }

    // One record of the file renamed, and a copy of it with a new id and
    // name added after the last record.
    void change(const QString &file, const QString &tag, int index, const QString &idName, const QString &nameAttr)
    {
        QDomElement first = record(file, tag, index);
        const QDomNodeList records = first.ownerDocument().elementsByTagName(tag);
        QDomElement copy = first.cloneNode(true).toElement();
        first.setAttribute(nameAttr, renamed);
        copy.setAttribute(idName, 900);
        copy.setAttribute(nameAttr, added);
        // insertAfter() needs a reference node with the same parent, so the file's last element of
        // this tag must be a sibling of the renamed one.
        first.parentNode().insertAfter(copy, records.at(records.size() - 1));
    }

    // Unchanged documents go out again too, so a second call repeats the records of the first. The
    // complete message has to come last, after all documents.
    void send(NetManager *net) const
    {
        for (const QDomDocument &doc : documents)
            net->parseData(doc.toString(-1));
        net->parseData(QStringLiteral("<settings><complete type=\"1\"/></settings>"));
    }
};

QStringList texts(const QAbstractItemModel *model)
{
    QStringList shown;
    for (int row = 0; model && row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown;
}

// A combo is read through its model, so all its entries count and not just the selected one. Other
// widgets than combos and item views give an empty list.
QStringList texts(const QWidget *widget)
{
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return texts(combo->model());
    if (auto *list = qobject_cast<const QAbstractItemView *>(widget))
        return texts(list->model());
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Prepare)

// A later transfer on the same connection (the installation changed on the
// controller): every list and combo of the rule, wall-panel and remote pages,
// and the rule editors' target list, shows the latest records, each once.
class SecondTransferTest : public QObject
{
    Q_OBJECT

private slots:
    // The index counts the elements of the tag from 0 in document order. addedRows is the number
    // of rows the copied record should add to the widget, 0 where such a record does not belong in
    // the list.
    void listsShowTheLatestTransfer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("idName");
        QTest::addColumn<QString>("nameAttr");
        QTest::addColumn<QString>("widget"); // empty: the editors' target list
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<int>("addedRows");
        const QString motion = QStringLiteral("70-motion.xml");
        const QString light = QStringLiteral("30-light.xml");
        const QString functions = QStringLiteral("87-panel-functions.xml");
        QTest::newRow("motion sensors") << motion << "sensor" << 0 << "ms_id" << "name" << "mc_actorList" << Prepare::Nothing << 1;
        QTest::newRow("logic: watched sensors") << motion << "sensor" << 0 << "ms_id" << "name" << "lc_actorList"
                                                << Prepare::LogicMotionKind << 1;
        QTest::newRow("logic: watched circuits") << light << "circuit" << 0 << "lc_id" << "name" << "lc_actorList"
                                                 << Prepare::LogicCircuitKind << 1;
        QTest::newRow("rule editors: targets") << light << "circuit" << 0 << "lc_id" << "name" << "" << Prepare::Nothing << 1;
        QTest::newRow("panel: functions") << functions << "f" << 0 << "funct_id" << "name" << "vrm_functionList"
                                          << Prepare::Nothing << 1;
        QTest::newRow("panel: units") << "87-panel-config.xml" << "vrm" << 0 << "vrm_id" << "name" << "vrm_vrmCombo"
                                      << Prepare::Nothing << 1;
        QTest::newRow("panel: device targets") << light << "circuit" << 0 << "lc_id" << "name" << "vrm_devList"
                                               << Prepare::Nothing << 1;
        // A room without heating is no target: only the rename shows.
        QTest::newRow("panel: rooms") << "20-roomMgr.xml" << "room" << 0 << "room_id" << "name" << "vrm_roomList"
                                      << Prepare::Nothing << 0;
        QTest::newRow("panel: programs") << "24-temp-programs.xml" << "program" << 0 << "sp_id" << "sp_name"
                                         << "vrm_programList" << Prepare::Nothing << 1;
        // The rules name the circuits they switch; a circuit is no task.
        QTest::newRow("panel: tasks, page shown") << light << "circuit" << 1 << "lc_id" << "name" << "vrm_eventList"
                                                  << Prepare::EventPage << 0;
        QTest::newRow("remote: remotes") << "88-pilot-config.xml" << "pilot" << 0 << "pilot_id" << "name" << "xcp_pilotCombo"
                                         << Prepare::FirstRemote << 1;
        QTest::newRow("remote: functions") << functions << "f" << 0 << "funct_id" << "name" << "xcp_functionList"
                                           << Prepare::FirstRemote << 1;
        QTest::newRow("remote: device targets") << light << "circuit" << 0 << "lc_id" << "name" << "xcp_devList"
                                                << Prepare::FirstRemote << 1;
    }

    void listsShowTheLatestTransfer()
    {
        QFETCH(QString, file);
        QFETCH(QString, tag);
        QFETCH(int, index);
        QFETCH(QString, idName);
        QFETCH(QString, nameAttr);
        QFETCH(QString, widget);
        QFETCH(Prepare, prepare);
        QFETCH(int, addedRows);
        // The pictures of the house are not in the test's folder: their
        // complaints are not what this is about.
        const LogCapture quiet;

        RunFolder::write(closedPort, 0, {{QStringLiteral("autoStart"), 0}});
        auto window = std::make_unique<MainWindow>();
        auto *net = window->findChild<NetManager *>();
        House house;
        house.send(net);

        const QWidget *shown = widget.isEmpty() ? nullptr : window->findChild<QWidget *>(widget);
        QVERIFY(widget.isEmpty() || shown);
        const auto *targets = window->findChild<ConfigItemModel *>();
        auto current = [&] { return shown ? texts(shown) : texts(targets); };

        Ui::MainWindow *ui = window->parts().ui;
        auto chooseKind = [ui](int kind) {
            ui->lc_logicTypeCombo->setCurrentIndex(ui->lc_logicTypeCombo->findData(kind));
        };
        // This follows the first transfer because the remote combo lists records that arrive with
        // it.
        switch (prepare) {
        case Prepare::Nothing:
            break;
        case Prepare::LogicMotionKind:
            chooseKind(8);
            break;
        case Prepare::LogicCircuitKind:
            chooseKind(5);
            break;
        case Prepare::EventPage:
            window->findChild<ControlPanel *>()->eventPageClicked();
            break;
        case Prepare::FirstRemote:
            ui->xcp_pilotCombo->setCurrentIndex(1);
            break;
        }

        const QString oldName = house.record(file, tag, index).attribute(nameAttr);
        // filter() matches substrings, which lets a task that merely mentions the circuit count as
        // well. A record whose name is also part of an unrelated row's text would raise this count
        // and break the comparison after the rename.
        const int withOldName = current().filter(oldName).size();
        // Without this check, a list that never shows the record would pass the rename comparison
        // below with 0 against 0.
        QVERIFY2(withOldName > 0, qPrintable(current().join(QLatin1Char('|'))));
        const int rows = current().size();

        house.change(file, tag, index, idName, nameAttr);
        house.send(net);
        const QStringList after = current();
        // With 5 rows, 1 of them holding the old name, and addedRows 1, the list must end with 6
        // rows, 1 renamed and 1 added. A list that appended the second transfer to the first would
        // have 11.
        QCOMPARE(after.filter(renamed).size(), withOldName);
        QCOMPARE(after.filter(added).size(), addedRows);
        QCOMPARE(after.size(), rows + addedRows);
    }
};


TARVO_TEST(SecondTransferTest)
#include "second-transfer-test.moc"
