#include "keyboard/tarvo-keyboard.h"

#include "core/helper.h"

#include "keyboard/key-text.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/text-field.h"
#include "ui_tarvo-keyboard.h"
#include "widgets/page-scroll-watcher.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFile>
#include <QGridLayout>

namespace {
// A line edit's own bound when none is set.
constexpr int unboundedLength = 32767;
} // namespace

TarvoKeyboard::TarvoKeyboard(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::TarvoKeyboard)
{
    ui->setupUi(this);
    ui->centralWidget->setProperty("mainPage", true);
    KeyText::createKeyTexts();
    setupKeyboardLayout();
    connect(ui->lineEdit, &QLineEdit::returnPressed, this, &TarvoKeyboard::finishEditing);
}

TarvoKeyboard::~TarvoKeyboard()
{
    delete ui;
}

void TarvoKeyboard::changeEvent(QEvent *event)
{
    // The legends, the letters of the Alt layer among them, are the
    // translation's: another one relabels the keys in the layer shown.
    if (event->type() == QEvent::LanguageChange) {
        KeyText::createKeyTexts();
        for (OvPushButton *key : qAsConst(keys))
            key->setCapsMode(caps);
    }
    QMainWindow::changeEvent(event);
}

void TarvoKeyboard::prepareAsPanel()
{
    setWindowFlags(Qt::FramelessWindowHint);
    QFile sheet(QStringLiteral(":/keyboard/qss/default.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromLatin1(sheet.readAll()));
    hide();
}

void TarvoKeyboard::openFor(QWidget *field, const QString &text, int minimumWidth, int centreX)
{
    if (const QWidget *host = parentWidget()) {
        const QSize room = host->size();
        setMinimumWidth(qMin(minimumWidth, room.width()));
        const QSize wanted = sizeHint().expandedTo(minimumSizeHint());
        resize(qMin(qMax(wanted.width(), minimumWidth), room.width()), qMin(wanted.height(), room.height()));
        move(qBound(0, centreX - width() / 2, room.width() - width()), qMax(0, room.height() / 2 - height() / 2));
    }
    setField(field, text);
    showNormal();
    raise();
}

QLineEdit *TarvoKeyboard::editLine() const
{
    return ui->lineEdit;
}

QWidget *TarvoKeyboard::target() const
{
    return fieldTarget;
}

bool TarvoKeyboard::isSpecialKey(KeyTypes key_type)
{
    switch (key_type) {
    case KeyBackspace:
    case KeyTab:
    case KeyCapsLock:
    case KeyEnter:
    case KeyShiftLeft:
    case KeyShiftRight:
    case KeyAltLeft:
    case KeySpace:
    case KeyAltRight:
        return true;
    default:
        return false;
    }
}

void TarvoKeyboard::setField(QWidget *field, const QString &text)
{
    if (fieldTarget) {
        fieldTarget->removeEventFilter(this);
        disconnect(fieldTarget, nullptr, this, nullptr);
    }
    fieldTarget = field;
    if (field) {
        field->installEventFilter(this);
        connect(field, &QObject::destroyed, this, &TarvoKeyboard::hide);
    }
    // A password shows masked here too, and the line takes only what the
    // field would take.
    const auto *lineEdit = qobject_cast<const QLineEdit *>(field);
    ui->lineEdit->setEchoMode(lineEdit ? lineEdit->echoMode() : QLineEdit::Normal);
    ui->lineEdit->setValidator(lineEdit ? lineEdit->validator() : nullptr);
    ui->lineEdit->setMaxLength(lineEdit ? lineEdit->maxLength() : unboundedLength);
    ui->lineEdit->setText(text);
}

// What the keys type would go nowhere, or into a field the user no longer
// sees or may not change: the keyboard goes with the field.
bool TarvoKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fieldTarget && isVisible()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide
            || ((type == QEvent::EnabledChange || type == QEvent::ReadOnlyChange)
                && !TextField::takesTypedText(fieldTarget)))
            hide();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TarvoKeyboard::setupKeyboardLayout()
{
    auto *row1 = new QHBoxLayout;
    for (int k = KeyGrave; k <= KeyBackspace; ++k)
        row1->addWidget(createKey(KeyTypes(k)));

    auto *rows23 = new QGridLayout;
    rows23->setRowStretch(0, 1);
    rows23->setRowStretch(1, 1);
    for (int k = KeyTab; k <= KeyBracketRight; ++k)
        rows23->addWidget(createKey(KeyTypes(k)), 0, k - KeyTab + 1);
    rows23->addWidget(createKey(KeyEnter), 0, 14, 2, 1);
    for (int k = KeyCapsLock; k <= KeyApostrophe; ++k)
        rows23->addWidget(createKey(KeyTypes(k)), 1, k - KeyCapsLock + 1);
    rows23->addWidget(createKey(KeyBackslash), 1, 13);

    auto *row4 = new QHBoxLayout;
    for (int k = KeyShiftLeft; k <= KeyShiftRight; ++k)
        row4->addWidget(createKey(KeyTypes(k)));

    auto *row5 = new QHBoxLayout;
    row5->addWidget(createKey(KeyAltLeft), 1);
    row5->addWidget(createKey(KeySpace), 3);
    row5->addWidget(createKey(KeyAltRight), 1);

    // The keys take the frame's width but for a thin rim.
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(2, 2, 2, 2);
    rows->addLayout(row1, 1);
    rows->addLayout(rows23, 2);
    rows->addLayout(row4, 1);
    rows->addLayout(row5, 1);
    ui->bottom_frame->setLayout(rows);
}

OvPushButton *TarvoKeyboard::createKey(KeyTypes key_type)
{
    auto *button = new OvPushButton(ui->bottom_frame, key_type);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The edit line keeps the focus and its cursor while keys are tapped.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &OvPushButton::clicked, this, &TarvoKeyboard::keyClicked);
    keys.insert(key_type, button);
    return button;
}

void TarvoKeyboard::keyClicked(const QString &s, KeyTypes key_type)
{
    PageScrollWatcher::userTyped();
    if (isSpecialKey(key_type))
        handleSpecialKey(key_type);
    else
        addToLine(s);
}

void TarvoKeyboard::handleSpecialKey(KeyTypes key_type)
{
    switch (key_type) {
    case KeyBackspace:
        ui->lineEdit->end(false);
        ui->lineEdit->backspace();
        break;
    case KeyTab:
        addToLine(QStringLiteral("\t"));
        break;
    case KeyCapsLock:
    case KeyShiftLeft:
    case KeyShiftRight:
        caps = !caps;
        setLayer(caps, {KeyShiftLeft, KeyShiftRight, KeyCapsLock}, &OvPushButton::setCapsMode);
        break;
    case KeyEnter:
        finishEditing();
        break;
    case KeyAltLeft:
    case KeyAltRight:
        alt = !alt;
        setLayer(alt, {KeyAltLeft, KeyAltRight}, &OvPushButton::setAltMode);
        break;
    case KeySpace:
        addToLine(QStringLiteral(" "));
        break;
    default:
        qWarning() << "TarvoKeyboard::handleSpecialKey unknown key:" << int(key_type);
        break;
    }
}

// Shift and CapsLock share one latched layer, the two Alt keys another; the
// keys of a layer all show as active while it is on.
void TarvoKeyboard::setLayer(bool on, std::initializer_list<KeyTypes> markedKeys,
                             void (OvPushButton::*setMode)(bool))
{
    const auto buttons = ui->bottom_frame->findChildren<OvPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (OvPushButton *button : buttons)
        (button->*setMode)(on);
    for (KeyTypes k : markedKeys)
        Helper::setStyleProperty(keys.value(k), QStringLiteral("active"), on);
}

// Typed at the end of the line, where the user sees it; the validator and
// the length bound of the field judge each key as they would its own typing.
void TarvoKeyboard::addToLine(const QString &s)
{
    ui->lineEdit->end(false);
    ui->lineEdit->insert(s);
}

// Hands the text back only to a field that still takes typed text.
void TarvoKeyboard::finishEditing()
{
    if (TextField::takesTypedText(fieldTarget))
        emit keyboardFinished(fieldTarget, ui->lineEdit->text());
    else
        qDebug() << "TarvoKeyboard::finishEditing the field no longer takes typed text";
    hide();
}

void TarvoKeyboard::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    for (OvPushButton *button : qAsConst(keys))
        button->cancelRepeat();
}
