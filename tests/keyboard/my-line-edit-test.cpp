/*
 * Checks with simulated clicks and keys that MyLineEdit reports a tap together with the field and
 * its text, and reports Enter while still working as an ordinary line edit.
 */
#include "keyboard/my-line-edit.h"

#include "common/test-registry.h"

#include <QSignalSpy>
#include <QtTest>

class MyLineEditTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tapReportsFieldAndText();
    void enterIsReportedAndStillEdits();
};

void MyLineEditTest::initTestCase()
{
    // QSignalSpy keeps arguments as QVariant, so the pointer type is registered before a spy
    // records it.
    qRegisterMetaType<QLineEdit *>();
}

void MyLineEditTest::tapReportsFieldAndText()
{
    MyLineEdit edit;
    edit.setText(QStringLiteral("Kuchnia"));
    edit.show();
    QSignalSpy clicked(&edit, &MyLineEdit::clicked);
    QTest::mouseClick(&edit, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QLineEdit *>(), &edit);
    QCOMPARE(clicked.at(0).at(1).toString(), QStringLiteral("Kuchnia"));
}

void MyLineEditTest::enterIsReportedAndStillEdits()
{
    MyLineEdit edit;
    edit.show();
    QSignalSpy enter(&edit, &MyLineEdit::enterPressed);
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QCOMPARE(enter.count(), 0);
    QTest::keyClick(&edit, Qt::Key_Return);
    // Return and the keypad's Enter are different key codes; each must raise both signals once,
    // giving two of each.
    QTest::keyClick(&edit, Qt::Key_Enter);
    QCOMPARE(enter.count(), 2);
    QCOMPARE(returned.count(), 2);
    QCOMPARE(edit.text(), QStringLiteral("ab"));
}

TARVO_TEST(MyLineEditTest)
#include "my-line-edit-test.moc"
