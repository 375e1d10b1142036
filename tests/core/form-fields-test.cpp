#include "common/test-registry.h"
#include "core/form-fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

// A form read as the user sees it and written back whole.
class FormFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    // The line being typed counts as it stands, before Enter ends it; a
    // fill writes every field it names and leaves the others.
    void readsWhatShowsAndWritesItBack()
    {
        QLineEdit address;
        QCheckBox active;
        QSpinBox duration;
        duration.setRange(0, 120);
        QComboBox mode;
        mode.addItem(QStringLiteral("Natychmiastowy"), 0);
        mode.addItem(QStringLiteral("Płynny"), 1);
        QDateEdit validTo;
        FormFields form;
        form.addLine(QStringLiteral("address"), &address);
        form.addCheck(QStringLiteral("active"), &active);
        form.addSpin(QStringLiteral("duration"), &duration);
        form.addCombo(QStringLiteral("mode"), &mode);
        form.addDate(QStringLiteral("validTo"), &validTo);

        form.fill({{"address", "jan@dom"}, {"active", true}, {"duration", 25}, {"mode", 1}, {"validTo", "2027-03-31"}});
        address.setFocus();
        address.end(false);
        QTest::keyClicks(&address, QStringLiteral(".pl"));
        QCOMPARE(form.values(),
                 (QVariantMap{{"address", "jan@dom.pl"},
                              {"active", true},
                              {"duration", 25},
                              {"mode", 1},
                              {"validTo", "2027-03-31"}}));

        // A fill keeps the caret of a line it does not change.
        address.setCursorPosition(3);
        form.fill({{"address", "jan@dom.pl"}, {"duration", 30}});
        QCOMPARE(address.cursorPosition(), 3);
        QCOMPARE(form.value(QStringLiteral("duration")).toInt(), 30);
        QCOMPARE(form.value(QStringLiteral("active")).toBool(), true);

        // A value that no item holds chooses none: the form shows no mode
        // rather than another one.
        form.fill({{"mode", 2}});
        QCOMPARE(mode.currentIndex(), -1);
        QVERIFY(!form.value(QStringLiteral("mode")).isValid());
    }

    // A change slot tells the form's fill from the user's edit.
    void fillIsToldApart()
    {
        QSpinBox spin;
        FormFields form;
        form.addSpin(QStringLiteral("v"), &spin);
        QList<bool> fills;
        connect(&spin, qOverload<int>(&QSpinBox::valueChanged), this, [&] { fills << form.filling(); });
        form.fill({{"v", 5}});
        spin.setValue(6);
        QCOMPARE(fills, (QList<bool>{true, false}));
        QVERIFY(!form.filling());
    }

    // A field bound to a picker that is gone reads nothing and takes no write.
    void widgetGone()
    {
        FormFields form;
        auto *edit = new QLineEdit(QStringLiteral("x"));
        form.addLine(QStringLiteral("name"), edit);
        delete edit;
        QVERIFY(!form.value(QStringLiteral("name")).isValid());
        form.fill({{"name", "y"}});
    }
};

TARVO_TEST(FormFieldsTest)
#include "form-fields-test.moc"
