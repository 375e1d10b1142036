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
class TarvoKeyboard : public QMainWindow
{
    Q_OBJECT

public:
    explicit TarvoKeyboard(QWidget *parent = nullptr);
    ~TarvoKeyboard() override;

    // Turns the keyboard into a hidden frameless panel drawn inside its parent.
    void prepareAsPanel();
    // Opens the panel for a tapped field, at least minimumWidth wide and
    // centred on centre (parent coordinates).
    void openFor(QLineEdit *lineEdit, const QString &text, int minimumWidth, const QPoint &centre);

    OvPushButton *key(KeyTypes key_type) const { return keys.value(key_type); }
    QLineEdit *editLine() const;
    QLineEdit *target() const;
    bool capsMode() const { return caps; }
    bool altMode() const { return alt; }

    static bool isSpecialKey(KeyTypes key_type);

signals:
    void keyboardFinished(QLineEdit *lineEdit, const QString &text);

public slots:
    void setLineEdit(QLineEdit *lineEdit, const QString &text);
    void keyClicked(const QString &s, KeyTypes key_type);
    void handleSpecialKey(KeyTypes key_type);
    void addToLine(const QString &s);
    void finishEditing();

protected:
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupKeyboardLayout();
    OvPushButton *createKey(KeyTypes key_type);
    void setLayer(bool on, std::initializer_list<KeyTypes> markedKeys, void (OvPushButton::*setMode)(bool));

    Ui::TarvoKeyboard *ui;
    QHash<int, OvPushButton *> keys;
    QPointer<QLineEdit> lineTarget;
    bool caps = false;
    bool alt = false;
};
