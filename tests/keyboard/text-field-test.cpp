#include "keyboard/my-line-edit.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field.h"

#include "common/test-registry.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// The keyboard's text goes into a field as typed text and ends the edit as
// Enter on a hardware keyboard does: an owner that reads the field on
// textEdited, editingFinished, returnPressed or the form's enterPressed
// hears it, also when the field lost the focus before (a tap on the
// keyboard's own line takes it).
class TextFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void lineEditHearsTheEnd_data()
    {
        QTest::addColumn<bool>("formField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("taken");
        for (bool formField : {false, true}) {
            const char *kind = formField ? "form's line edit" : "line edit";
            QTest::addRow("%s, an address", kind) << formField << QStringLiteral("a@b.pl") << QStringLiteral("a@b.pl") << true;
            QTest::addRow("%s, emptied", kind) << formField << QString() << QString() << true;
            // The validator takes digits only: the field keeps its text, and
            // Enter ends the edit of what it shows, as it would on a hardware keyboard.
            QTest::addRow("%s, refused", kind) << formField << QStringLiteral("a@b.pl") << QStringLiteral("12") << false;
        }
    }

    void lineEditHearsTheEnd()
    {
        QFETCH(bool, formField);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(bool, taken);
        std::unique_ptr<QLineEdit> edit(formField ? new MyLineEdit : new QLineEdit);
        edit->setText(QStringLiteral("12"));
        if (!taken)
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit.get()));
        QSignalSpy edited(edit.get(), &QLineEdit::textEdited);
        QSignalSpy finished(edit.get(), &QLineEdit::editingFinished);
        QSignalSpy returned(edit.get(), &QLineEdit::returnPressed);
        QString heard;
        connect(edit.get(), &QLineEdit::editingFinished, edit.get(), [&] { heard = edit->text(); });
        int entered = 0;
        if (auto *form = qobject_cast<MyLineEdit *>(edit.get()))
            connect(form, &MyLineEdit::enterPressed, form, [&entered] { ++entered; });

        TextField::type(edit.get(), typed);
        QCOMPARE(edit->text(), result);
        QCOMPARE(edited.count(), taken ? 1 : 0);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(returned.count(), 1);
        QCOMPARE(heard, result);
        QCOMPARE(entered, formField ? 1 : 0);
    }

    void textEditTakesTheText_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("text edit") << false;
        QTest::newRow("plain-text edit") << true;
    }

    // A description keeps its line breaks through the keyboard (its line
    // shows them as blanks) and takes no Enter, which starts a new line in
    // a text edit; what is typed stays text, never markup.
    void textEditTakesTheText()
    {
        QFETCH(bool, plain);
        std::unique_ptr<QWidget> edit;
        const QString start = QStringLiteral("Syn,\nuczeń");
        if (plain) {
            edit = std::make_unique<QPlainTextEdit>(start);
        } else {
            auto *rich = new QTextEdit;
            rich->setPlainText(start);
            edit.reset(rich);
        }
        edit->show();
        QCOMPARE(TextField::text(edit.get()), start);

        TarvoKeyboard keyboard;
        connect(&keyboard, &TarvoKeyboard::keyboardFinished, &TextField::type);
        keyboard.setField(edit.get(), TextField::text(edit.get()));
        keyboard.show();
        for (KeyTypes key : {KeySpace, KeyA, KeyEnter})
            QTest::mouseClick(keyboard.key(key), Qt::LeftButton);
        QCOMPARE(TextField::text(edit.get()), start + QStringLiteral(" a"));

        const QString typed = QStringLiteral("<b>1b</b>\n");
        TextField::type(edit.get(), typed);
        QCOMPARE(TextField::text(edit.get()), typed);
    }
};

TARVO_TEST(TextFieldTest)
#include "text-field-test.moc"
