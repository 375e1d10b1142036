/*
 * Sends synthetic mouse events to many kinds of input field and checks which of them a
 * TextFieldWatcher reports through fieldTapped. make() builds a window around one field and shows
 * it, and the tests then tap the widget it names and count the signals in a spy. The watcher is
 * never handed the window or the field, so it has to exist before the tap. The last test wires the
 * signal to a TarvoKeyboard and compares the keyboard's edit line with the tapped field.
 */
#include "keyboard/my-line-edit.h"
#include "keyboard/tarvo-keyboard.h"
#include "keyboard/text-field-watcher.h"
#include "keyboard/text-field.h"

#include "common/test-registry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Each value picks a branch of make(). Kinds that differ in one property share a branch, which
// compares the kind again to set that property.
enum class Field {
    Plain,
    Hidden,
    FormField,
    TextEdit,
    PlainTextEdit,
    ReadOnlyTextEdit,
    ReadOnlyPlainTextEdit,
    Password,
    Disabled,
    InDisabledFrame,
    ReadOnly,
    SpinBox,
    DoubleSpinBox,
    TimeEdit,
    DateEdit,
    EditableCombo,
    KeyboardLine,
    EditorWindow,
};

} // namespace

// QFETCH and addColumn carry a Field inside a QVariant, which needs this declaration. The macro
// has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Field)

// Which taps open the on-screen keyboard: those on the fields a user types
// into, in any window, and no other.
class TextFieldWatcherTest : public QObject
{
    Q_OBJECT

    // A window with the field, and where a tap on it lands (a text edit's
    // viewport).
    struct Fixture
    {
        // Owns every widget of the fixture through Qt's parent chain, so the pointers below are
        // plain references that die with it.
        std::unique_ptr<QWidget> window;
        QWidget *field = nullptr;
        // Differs from field for the two text edits only; elsewhere both are the line edit.
        QWidget *tapped = nullptr;
        // Stays null for the text edits, which have no QLineEdit to offer.
        QLineEdit *edit = nullptr;
    };

    // Builds the widgets first and shows the window last. A kind whose line edit can't be found
    // leaves field null, which the caller checks before it taps.
    static Fixture make(Field kind)
    {
        Fixture f;
        f.window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(f.window.get());
        // Spin boxes, date and time edits and an editable combo box keep their QLineEdit as a
        // child. This puts the whole widget into the layout and returns that child, or null if it
        // has none.
        auto innerLine = [&](QWidget *compound) {
            column->addWidget(compound);
            return compound->findChild<QLineEdit *>();
        };
        switch (kind) {
        case Field::Plain:
        case Field::Hidden:
        case Field::Password:
        case Field::Disabled:
        case Field::ReadOnly:
            f.edit = new QLineEdit(f.window.get());
            column->addWidget(f.edit);
            // Every setter runs for all five kinds, so Plain ends with normal echo, enabled,
            // writable and visible, and each other kind departs from it in one point.
            f.edit->setEchoMode(kind == Field::Password ? QLineEdit::Password : QLineEdit::Normal);
            f.edit->setEnabled(kind != Field::Disabled);
            f.edit->setReadOnly(kind == Field::ReadOnly);
            // An explicit hide outlasts the show() of the window below, which would otherwise show
            // the field along with its parent.
            f.edit->setVisible(kind != Field::Hidden);
            break;
        case Field::TextEdit:
        case Field::ReadOnlyTextEdit: {
            auto *text = new QTextEdit(f.window.get());
            text->setReadOnly(kind == Field::ReadOnlyTextEdit);
            column->addWidget(text);
            f.field = text;
            f.tapped = text->viewport();
            break;
        }
        case Field::PlainTextEdit:
        case Field::ReadOnlyPlainTextEdit: {
            auto *text = new QPlainTextEdit(f.window.get());
            text->setReadOnly(kind == Field::ReadOnlyPlainTextEdit);
            column->addWidget(text);
            f.field = text;
            f.tapped = text->viewport();
            break;
        }
        case Field::FormField:
            f.edit = new MyLineEdit(f.window.get());
            column->addWidget(f.edit);
            break;
        case Field::InDisabledFrame: {
            auto *frame = new QFrame(f.window.get());
            f.edit = new QLineEdit(frame);
            column->addWidget(frame);
            // Only the frame is disabled by a call; the line edit is disabled through its parent,
            // a case that a look at the field's own setting would miss.
            frame->setEnabled(false);
            break;
        }
        case Field::SpinBox:
            f.edit = innerLine(new QSpinBox(f.window.get()));
            break;
        case Field::DoubleSpinBox:
            f.edit = innerLine(new QDoubleSpinBox(f.window.get()));
            break;
        case Field::TimeEdit:
            f.edit = innerLine(new QTimeEdit(f.window.get()));
            break;
        case Field::DateEdit:
            f.edit = innerLine(new QDateEdit(f.window.get()));
            break;
        case Field::EditableCombo: {
            auto *combo = new QComboBox(f.window.get());
            combo->setEditable(true);
            f.edit = innerLine(combo);
            break;
        }
        case Field::KeyboardLine: {
            auto *keyboard = new TarvoKeyboard(f.window.get());
            column->addWidget(keyboard);
            f.edit = keyboard->editLine();
            break;
        }
        case Field::EditorWindow: {
            // A modal editor window of its own, as the rule editors are.
            auto *editor = new QMainWindow(f.window.get());
            // Qt::Window keeps the editor a top-level window although it has a parent. It
            // therefore stays out of the column, while the parent still deletes it.
            editor->setWindowFlags(Qt::Window);
            // Modality has to be set before show(), as a change on a visible window takes no
            // effect.
            editor->setWindowModality(Qt::ApplicationModal);
            f.edit = new QLineEdit(editor);
            editor->setCentralWidget(f.edit);
            editor->show();
            break;
        }
        }
        if (f.edit)
            f.field = f.tapped = f.edit;
        f.window->show();
        return f;
    }

    // QTextEdit and QPlainTextEdit share no base class with a text setter, so each needs its own
    // cast. Any other widget is left as it is.
    static void setText(QWidget *field, const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->setText(text);
        else if (auto *edit = qobject_cast<QTextEdit *>(field))
            edit->setPlainText(text);
        else if (auto *edit = qobject_cast<QPlainTextEdit *>(field))
            edit->setPlainText(text);
    }

private slots:
    // A spy can only record an argument whose type is registered, and fieldTapped passes the field
    // as a QWidget pointer.
    void initTestCase() { qRegisterMetaType<QWidget *>(); }

    void watchesFieldsThatTakeTypedText_data()
    {
        QTest::addColumn<Field>("kind");
        QTest::addColumn<bool>("watched");
        QTest::newRow("line edit") << Field::Plain << true;
        QTest::newRow("form's line edit") << Field::FormField << true;
        QTest::newRow("password") << Field::Password << true;
        QTest::newRow("editable combo box") << Field::EditableCombo << true;
        QTest::newRow("in an editor window") << Field::EditorWindow << true;
        QTest::newRow("text edit") << Field::TextEdit << true;
        QTest::newRow("plain-text edit") << Field::PlainTextEdit << true;
        QTest::newRow("hidden") << Field::Hidden << false;
        QTest::newRow("disabled") << Field::Disabled << false;
        QTest::newRow("in a disabled frame") << Field::InDisabledFrame << false;
        QTest::newRow("read-only") << Field::ReadOnly << false;
        QTest::newRow("read-only text edit") << Field::ReadOnlyTextEdit << false;
        QTest::newRow("read-only plain-text edit") << Field::ReadOnlyPlainTextEdit << false;
        // These four hold an inner QLineEdit just as the editable combo box does, yet must not be
        // watched: being a line edit is not enough.
        QTest::newRow("spin box") << Field::SpinBox << false;
        QTest::newRow("decimal spin box") << Field::DoubleSpinBox << false;
        QTest::newRow("time edit") << Field::TimeEdit << false;
        QTest::newRow("date edit") << Field::DateEdit << false;
        QTest::newRow("keyboard's own line") << Field::KeyboardLine << false;
    }

    // Checks the signal and TextField::takesTypedText() against the same expectation, so the two
    // can't drift apart.
    void watchesFieldsThatTakeTypedText()
    {
        QFETCH(Field, kind);
        QFETCH(bool, watched);
        TextFieldWatcher watcher;
        QSignalSpy tapped(&watcher, &TextFieldWatcher::fieldTapped);
        Fixture f = make(kind);
        QVERIFY(f.field);
        setText(f.field, QStringLiteral("Salon"));
        QTest::mouseClick(f.tapped, Qt::LeftButton);
        QCOMPARE(tapped.count(), watched ? 1 : 0);
        QCOMPARE(TextField::takesTypedText(f.field), watched);
        // Without a signal the spy is empty, and reading its first entry below would be out of
        // range.
        if (!watched)
            return;
        // For a text edit the tap lands on the viewport, but the signal has to name the edit
        // itself.
        QCOMPARE(tapped.at(0).at(0).value<QWidget *>(), f.field);
        QCOMPARE(tapped.at(0).at(1).toString(), QStringLiteral("Salon"));
    }

    // A finger that slides onto a field or off it (a page swiped, a tap
    // taken back) opens nothing; another button than the left one neither.
    void onlyATapIsReported()
    {
        TextFieldWatcher watcher;
        QSignalSpy tapped(&watcher, &TextFieldWatcher::fieldTapped);
        Fixture f = make(Field::Plain);
        auto *other = new QLineEdit(f.window.get());
        f.window->layout()->addWidget(other);
        // The release below is placed by the field's width, which is settled only once the window
        // is laid out.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

        // Press and release on two different fields: the slide onto a field.
        QTest::mousePress(other, Qt::LeftButton);
        QTest::mouseRelease(f.edit, Qt::LeftButton);
        QTest::mousePress(f.edit, Qt::LeftButton);
        // Pressed on the field but released 20 pixels beyond its right edge: the slide off.
        QTest::mouseRelease(f.edit, Qt::LeftButton, {}, QPoint(f.edit->width() + 20, 2));
        QTest::mouseClick(f.edit, Qt::RightButton);
        QCOMPARE(tapped.count(), 0);

        // A plain click still counts, so the zero above doesn't come from a deaf watcher, and the
        // broken-off presses leave nothing behind that blocks the next tap.
        QTest::mouseClick(f.edit, Qt::LeftButton);
        QCOMPARE(tapped.count(), 1);
    }

    // Wired to the keyboard, a tap on a field opens its edit line with the
    // field's echo: a password never shows in clear there.
    void keyboardMirrorsTheEcho_data()
    {
        QTest::addColumn<int>("echo");
        QTest::newRow("normal") << int(QLineEdit::Normal);
        QTest::newRow("password") << int(QLineEdit::Password);
        QTest::newRow("password shown while edited") << int(QLineEdit::PasswordEchoOnEdit);
        QTest::newRow("no echo") << int(QLineEdit::NoEcho);
    }

    void keyboardMirrorsTheEcho()
    {
        QFETCH(int, echo);
        TextFieldWatcher watcher;
        Fixture f = make(Field::Plain);
        // The signal's field and text go straight into setField(). The keyboard is never shown, as
        // only its state is compared.
        auto *keyboard = new TarvoKeyboard(f.window.get());
        connect(&watcher, &TextFieldWatcher::fieldTapped, keyboard, &TarvoKeyboard::setField);
        f.edit->setEchoMode(QLineEdit::EchoMode(echo));
        f.edit->setText(QStringLiteral("tajne1"));
        QTest::mouseClick(f.edit, Qt::LeftButton);
        QCOMPARE(keyboard->target(), f.edit);
        QCOMPARE(int(keyboard->editLine()->echoMode()), echo);
        QCOMPARE(keyboard->editLine()->text(), QStringLiteral("tajne1"));
        // Compares what is drawn, not only the stored text: under Password both lines show six
        // mask characters for "tajne1", under NoEcho nothing.
        QCOMPARE(keyboard->editLine()->displayText(), f.edit->displayText());
    }
};

TARVO_TEST(TextFieldWatcherTest)
#include "text-field-watcher-test.moc"
