#pragma once

#include "keyboard/key-types.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class OvPushButton;
class QLineEdit;

namespace Ui {
class TarvoKeyboard;
}

// On-screen keyboard: edits a copy of a field's text on its own edit line and
// hands the finished text back on Enter; the owner writes it into the field.
// It closes without a word when the field stops taking typed text while it
// is open (the field, its page or its window hidden or gone, the field
// disabled or made read-only), and Enter hands back only to a field that
// still takes it.
class TarvoKeyboard : public QMainWindow
{
    Q_OBJECT

public:
    explicit TarvoKeyboard(QWidget *parent = nullptr);
    ~TarvoKeyboard() override;

    // Turns the keyboard into a hidden frameless panel drawn inside its parent.
    void prepareAsPanel();
    // Opens the panel on top of its parent for a tapped field. Its size is
    // what its keys want at a finger's width (see OvPushButton), at least
    // minimumWidth, as far as the parent has room; it lies centred on
    // centreX as far as the parent's edges allow, and halfway down.
    void openFor(QWidget *field, const QString &text, int minimumWidth, int centreX);

    OvPushButton *key(KeyTypes key_type) const { return keys.value(key_type); }
    QLineEdit *editLine() const;
    QWidget *target() const;
    bool capsMode() const { return caps; }
    bool altMode() const { return alt; }

    static bool isSpecialKey(KeyTypes key_type);

signals:
    void keyboardFinished(QWidget *field, const QString &text);

public slots:
    void setField(QWidget *field, const QString &text);
    void keyClicked(const QString &s, KeyTypes key_type);
    void handleSpecialKey(KeyTypes key_type);
    void addToLine(const QString &s);
    void finishEditing();

protected:
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupKeyboardLayout();
    OvPushButton *createKey(KeyTypes key_type);
    void setLayer(bool on, std::initializer_list<KeyTypes> markedKeys, void (OvPushButton::*setMode)(bool));

    Ui::TarvoKeyboard *ui;
    QHash<int, OvPushButton *> keys;
    QPointer<QWidget> fieldTarget;
    bool caps = false;
    bool alt = false;
};
