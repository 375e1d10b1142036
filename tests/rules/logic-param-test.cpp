/*
 * Drives the LogicParam popup through its named child widgets and checks what reaches the caller.
 * setContent takes pointers to a day list, an offset and a logic type, and clicks must show up in
 * those same variables while the popup is still open. Closing emits paramClosed with a flag that
 * tells whether anything was changed, and afterwards the popup is destroyed.
 */
#include "common/test-registry.h"
#include "rules/logic-mgr.h"
#include "rules/logic-param.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

struct Popup
{
    QPointer<LogicParam> param{new LogicParam(nullptr, nullptr)};
    // The popup works on the addresses of these three fields. The destructor body runs before
    // members are destroyed, so the popup goes first.
    QList<int> days = QList<int>() << 1 << 3;
    int offset = 0;
    int logic_type = LogicRainStart;

    // After a close the QPointer is already null, and deleting null does nothing.
    ~Popup() { delete param; }
    template <class W>
    W *widget(const char *name) const
    {
        // Starts at the top-level window, so widgets placed around the popup are found too.
        return param->window()->findChild<W *>(QLatin1String(name));
    }
    QPushButton *button(const char *name) const { return widget<QPushButton>(name); }
};

} // namespace

class LogicParamTest : public QObject
{
    Q_OBJECT

private slots:
    void editsTheCallersValues()
    {
        Popup p;
        p.param->setContent(&p.days, &p.offset, &p.logic_type, 0);
        auto *list = p.widget<QListWidget>("dayList");
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(p.widget<QComboBox>("logicCombo")->currentText(), QStringLiteral("Początek deszczu"));
        // Two days are selected, so the first click completes the week; with all seven selected,
        // the second click clears it.
        p.button("selectAllDays")->click();
        QCOMPARE(p.days, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        p.button("selectAllDays")->click();
        QVERIFY(p.days.isEmpty());
        QVERIFY(list->selectedItems().isEmpty());
        p.button("offsetUp")->click();
        QCOMPARE(p.offset, 1);
        QCOMPARE(p.widget<QSpinBox>("offsetSpinBox")->value(), 1);
    }

    // Below zero only for sunrise and sunset, and only without the twilight
    // sensor.
    void offsetGoesNegativeOnlyForTheSun_data()
    {
        QTest::addColumn<int>("logicType");
        QTest::addColumn<int>("twilight");
        QTest::addColumn<int>("offset");
        QTest::newRow("sunset") << int(LogicSunset) << 0 << -1;
        QTest::newRow("sunset, sensor") << int(LogicSunset) << 1 << 0;
        QTest::newRow("rain") << int(LogicRainEnd) << 0 << 0;
    }

    void offsetGoesNegativeOnlyForTheSun()
    {
        QFETCH(int, logicType);
        QFETCH(int, twilight);
        QFETCH(int, offset);
        Popup p;
        p.logic_type = logicType;
        p.param->setContent(&p.days, &p.offset, &p.logic_type, twilight);
        // The offset starts at 0, so one step down gives -1 or is held at 0.
        p.button("offsetDown")->click();
        QCOMPARE(p.offset, offset);
    }

    void closingReportsWhetherAnythingChanged()
    {
        Popup p;
        p.param->setContent(&p.days, &p.offset, &p.logic_type, 0);
        QSignalSpy closed(p.param.data(), &LogicParam::paramClosed);
        p.param->closeFinished();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toBool(), false);
        // The window deletes itself, and the popup with it.
        QTRY_VERIFY(p.param.isNull());

        Popup q;
        q.param->setContent(&q.days, &q.offset, &q.logic_type, 0);
        QSignalSpy changed(q.param.data(), &LogicParam::paramClosed);
        auto *combo = q.widget<QComboBox>("logicCombo");
        // Looked up by its data, so the order of the entries does not matter.
        combo->setCurrentIndex(combo->findData(LogicSunrise));
        QCOMPARE(q.logic_type, int(LogicSunrise));
        q.param->closeFinished();
        QCOMPARE(changed.first().first().toBool(), true);
    }
};

TARVO_TEST(LogicParamTest)
#include "logic-param-test.moc"
