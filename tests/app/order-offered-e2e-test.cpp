#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/list-order-wait.h"
#include "lighting/dovanta-rig.h"
#include "panels/command-page-rig.h"
#include "panels/control-panel-config.h"

#include <memory>

namespace {
const int waitMs = 20000;
// How long a list's order waits here before it is given up.
const int orderWaitMs = 2000;

// One list with an order, in the real window at 800x480 against the
// simulator, as the user meets it: the same steps on every such list.
class OrderedList
{
public:
    virtual ~OrderedList() = default;

    // The window shows the list as the controller holds it.
    virtual bool open() = 0;
    virtual E2eRig::Session &session() = 0;
    virtual void setOrderWait(int ms) = 0;
    // The order request's tag.
    virtual QString orderCommand() const = 0;
    // The user moves a row: true once the list shows another order than
    // the controller holds.
    virtual bool move() = 0;
    virtual QList<int> rows() const = 0;
    virtual QPushButton *save() const = 0;
    // The page's mark of an unsaved order, and its save lit (with the red
    // look where the page has one).
    virtual bool marked() const = 0;
    virtual bool lit() const { return save()->isEnabled(); }
    // The user shows another list, tab or page of the same tab, and comes
    // back to the list.
    virtual bool leave() = 0;
    virtual bool comeBack() = 0;
    // A tap on the page beside the list that leaves its rows as they are.
    virtual bool tapBeside() = 0;
    // The ids the last order the simulator received names, in its order.
    virtual QList<int> sentOrder() = 0;
    // Whether the window holds, as the controller confirmed it, the order
    // the user made.
    virtual bool holdsUsersOrder() const = 0;

protected:
    // The ids that the children of the last request of command name by
    // attribute, the children found under the command's child where
    // nested is true.
    QList<int> lastOrder(const QString &module, const QString &command, const QString &idName, bool nested)
    {
        QDomElement order;
        for (const QDomDocument &doc : qAsConst(session().requests)) {
            const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
            if (m.attribute(QStringLiteral("name")) == module && m.firstChildElement().tagName() == command)
                order = m.firstChildElement();
        }
        if (nested)
            order = order.firstChildElement();
        QList<int> ids;
        for (QDomElement e = order.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            ids << e.attribute(idName).toInt();
        return ids;
    }
};

// A list of the LED && RGB tab; other is the list shown meanwhile.
class DovantaList : public OrderedList
{
public:
    DovantaList(int mode, int other)
        : mode(mode)
        , other(other)
    {
    }

    E2eRig::Session &session() override { return rig.session; }
    bool open() override
    {
        if (!rig.start())
            return false;
        rig.showList(mode);
        return rows().size() > 1;
    }
    void setOrderWait(int ms) override { rig.page->setOrderWait(ms); }
    QString orderCommand() const override { return DovantaRig::orderCommand(mode); }
    bool move() override
    {
        rig.moveLastUp();
        users = rows();
        return users != rig.held(mode);
    }
    QList<int> rows() const override { return DovantaRig::rowIds(rig.ui->dv_listWidget); }
    QPushButton *save() const override { return rig.ui->dv_saveButton; }
    bool marked() const override { return rig.page->pageState().orderModified; }
    bool leave() override
    {
        rig.showList(other);
        return rig.page->pageState().dvMode == other;
    }
    bool comeBack() override
    {
        rig.showList(mode);
        return rig.page->pageState().dvMode == mode;
    }
    bool tapBeside() override
    {
        rig.tapRow(rows().first());
        return true;
    }
    QList<int> sentOrder() override
    {
        return lastOrder(QStringLiteral("dovanta"), orderCommand(), DovantaRig::idName(mode), false);
    }
    bool holdsUsersOrder() const override { return rig.held(mode) == users; }

private:
    DovantaRig::Rig rig;
    int mode;
    int other;
    QList<int> users;
};

// Unit 1 of the wall-panel tab's function list (functions 1, 2, 5); unit 2
// is shown meanwhile.
class UnitList : public OrderedList
{
public:
    E2eRig::Session &session() override { return rig; }
    bool open() override
    {
        if (!PanelE2e::startOnFunctionList(rig, waitMs))
            return false;
        ui = rig.window->parts().ui;
        page = rig.window->findChild<ControlPanelConfig *>();
        return chooseUnit(1) && rows() == QList<int>({1, 2, 5});
    }
    void setOrderWait(int ms) override { page->setOrderWait(ms); }
    QString orderCommand() const override { return QStringLiteral("saveFunctionOrder"); }
    bool move() override
    {
        E2eRig::tapRow(ui->vrm_vrmFunctionList, ui->vrm_vrmFunctionList->item(2));
        E2eRig::tap(ui->vrm_functOrderUp);
        return rows() == QList<int>({1, 5, 2});
    }
    QList<int> rows() const override { return PanelFixture::rowIds(ui->vrm_vrmFunctionList); }
    QPushButton *save() const override { return ui->vrm_functOrderSave; }
    bool marked() const override { return save()->property("active").toBool(); }
    bool lit() const override { return save()->isEnabled() && marked(); }
    bool leave() override { return chooseUnit(2); }
    bool comeBack() override { return chooseUnit(1); }
    // A function of the catalogue chosen.
    bool tapBeside() override
    {
        E2eRig::tapRow(ui->vrm_functionList, ListRows::rowOf(ui->vrm_functionList, 7));
        return page->selectedFunction() == 7;
    }
    QList<int> sentOrder() override
    {
        return lastOrder(QStringLiteral("panel"), orderCommand(), QStringLiteral("funct_id"), true);
    }
    bool holdsUsersOrder() const override
    {
        QList<int> held;
        for (const ControlPanelFunctionData &slot : rig.window->findChild<ControlPanelMgr *>()->vrmMap.value(1).functions)
            held << slot.funct_id;
        return held == QList<int>({1, 5, 2});
    }

private:
    bool chooseUnit(int vrm_id)
    {
        const int idx = ui->vrm_vrmCombo->findData(vrm_id);
        ui->vrm_vrmCombo->setCurrentIndex(idx);
        emit ui->vrm_vrmCombo->activated(idx);
        return page->selectedVrm() == vrm_id;
    }

    E2eRig::Session rig;
    Ui::MainWindow *ui = nullptr;
    ControlPanelConfig *page = nullptr;
};

// The up-short commands of function 7 on a command page ("dev" or "event");
// the other command page is shown meanwhile.
class PressList : public OrderedList
{
public:
    PressList(const QString &page, const QString &other)
        : page(page)
        , other(other)
    {
    }

    E2eRig::Session &session() override { return rig.session; }
    bool open() override
    {
        if (!rig.open(page))
            return false;
        const QStringList held = CommandPageRig::heldCommands(rig.session.window.get(), page);
        users = held.mid(1) + held.mid(0, 1);
        return held.size() > 1;
    }
    void setOrderWait(int ms) override
    {
        if (page == QLatin1String("event"))
            rig.session.window->findChild<ControlPanelConfigEvent *>()->setOrderWait(ms);
        else
            rig.session.window->findChild<ControlPanelConfigDev *>()->setOrderWait(ms);
    }
    QString orderCommand() const override
    {
        return page == QLatin1String("event") ? QStringLiteral("saveEventCmdOrder") : QStringLiteral("saveCmdOrder");
    }
    // The first row dragged last.
    bool move() override { return rig.run(QStringLiteral("order")); }
    QList<int> rows() const override { return PanelFixture::rowIds(rig.shown.list); }
    QPushButton *save() const override { return rig.shown.save; }
    bool marked() const override { return rig.shown.buffer->order_modified; }
    bool lit() const override { return save()->isEnabled() && save()->property("active").toBool(); }
    bool leave() override { return rig.run(QStringLiteral("page:") + other); }
    bool comeBack() override { return rig.run(QStringLiteral("page:") + page); }
    // The command being built dropped ("Anuluj").
    bool tapBeside() override { return rig.run(QStringLiteral("cancel")); }
    QList<int> sentOrder() override
    {
        return lastOrder(QStringLiteral("panel"), orderCommand(), QStringLiteral("cmd_id"), true);
    }
    bool holdsUsersOrder() const override
    {
        return CommandPageRig::heldCommands(rig.session.window.get(), page) == users;
    }

private:
    CommandPageRig::PressRig rig;
    QString page;
    QString other;
    QStringList users;
};

std::unique_ptr<OrderedList> orderedList(const QString &name)
{
    if (name == QLatin1String("colours"))
        return std::make_unique<DovantaList>(DovantaPageState::ColorMode, DovantaPageState::LedMode);
    if (name == QLatin1String("LED programs"))
        return std::make_unique<DovantaList>(DovantaPageState::LedMode, DovantaPageState::ColorMode);
    if (name == QLatin1String("RGB programs"))
        return std::make_unique<DovantaList>(DovantaPageState::RgbMode, DovantaPageState::ColorMode);
    if (name == QLatin1String("unit"))
        return std::make_unique<UnitList>();
    return std::make_unique<PressList>(name, name == QLatin1String("dev") ? QStringLiteral("event")
                                                                          : QStringLiteral("dev"));
}

void addLists()
{
    QTest::addColumn<QString>("list");
    for (const char *name : {"colours", "LED programs", "RGB programs", "unit", "dev", "event"})
        QTest::newRow(name) << QString::fromLatin1(name);
}
} // namespace

// Every list with an order (the LED && RGB colours and programs, a panel
// unit's functions, a press's device and event commands) shows its order
// unsaved, with its save lit, exactly while the order it would send differs
// from the one the controller holds or the one on its way: whatever the user
// taps beside it, and wherever the user was when an order was given up.
class OrderOfferedE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void givenUpWhileAnotherListShows_data() { addLists(); }

    // The user saves an order that the controller leaves unanswered and
    // shows another list meanwhile. Given up, the order is the user's still:
    // the list shown again shows it, unsaved, its save lit before anything
    // else is tapped, and the save sends it, which the controller takes.
    void givenUpWhileAnotherListShows()
    {
        QFETCH(QString, list);
        const std::unique_ptr<OrderedList> shown = orderedList(list);
        QVERIFY(shown->open());
        E2eRig::Session &session = shown->session();
        MainWindow *window = session.window.get();
        shown->setOrderWait(orderWaitMs);
        session.server->options().leaveUnanswered[shown->orderCommand()] = 1;
        QVERIFY(shown->move());
        const QList<int> users = shown->rows();
        QVERIFY(shown->marked());
        QVERIFY(shown->lit());
        E2eRig::tap(shown->save());
        QTRY_COMPARE_WITH_TIMEOUT(shown->sentOrder(), users, waitMs);
        QVERIFY(!shown->marked());
        QVERIFY(!shown->save()->isEnabled());
        E2eRig::takeInfoText(window);
        QVERIFY(shown->leave());
        QVERIFY(E2eRig::toldWithin(window, ListOrderWait::gaveUpText(), waitMs));

        QVERIFY(shown->comeBack());
        QCOMPARE(shown->rows(), users);
        QVERIFY(shown->marked());
        QVERIFY(shown->lit());
        session.requests.clear();
        E2eRig::tap(shown->save());
        QTRY_COMPARE_WITH_TIMEOUT(shown->sentOrder(), users, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shown->holdsUsersOrder(), waitMs);
        QCoreApplication::processEvents();
        QVERIFY(!shown->marked());
        QVERIFY(!shown->save()->isEnabled());
    }

    void aTapBesideTheOrder_data() { addLists(); }

    // The user moves a row and, before saving, taps beside the list (a row
    // of it, a function of the catalogue, "Anuluj"): the rows still show the
    // user's order, and so the order stays unsaved with its save lit, and
    // the save sends it.
    void aTapBesideTheOrder()
    {
        QFETCH(QString, list);
        const std::unique_ptr<OrderedList> shown = orderedList(list);
        QVERIFY(shown->open());
        QVERIFY(shown->move());
        const QList<int> users = shown->rows();
        QVERIFY(shown->tapBeside());
        QCOMPARE(shown->rows(), users);
        QVERIFY(shown->marked());
        QVERIFY(shown->lit());
        E2eRig::tap(shown->save());
        QTRY_COMPARE_WITH_TIMEOUT(shown->sentOrder(), users, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shown->holdsUsersOrder(), waitMs);
    }
};

TARVO_TEST(OrderOfferedE2eTest)
#include "order-offered-e2e-test.moc"
