#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// A form's fields, declared once, each bound to what shows and edits it:
// its widgets, a picker or popup open on it, the line being typed (read as
// it stands, not when the typing ends). The record state reads the form
// through values() and writes what it decides back through fill(), so what
// the user sees is what the form holds and sends.
//
// A field's writer writes into everything that shows the field: a picker
// or popup open on it follows, or closes; one that only looked hands back
// nothing when it closes.
class FormFields
{
public:
    using Read = std::function<QVariant()>;
    using Write = std::function<void(const QVariant &)>;

    void add(const QString &name, Read read, Write write);
    // The common widgets, read and written as they stand.
    void addLine(const QString &name, QLineEdit *edit);
    void addText(const QString &name, QPlainTextEdit *edit);
    void addCheck(const QString &name, QAbstractButton *button);
    void addSpin(const QString &name, QSpinBox *spin);
    // A combo box's field is the chosen item's data in role (its text for
    // Qt::DisplayRole); a value no item holds chooses none.
    void addCombo(const QString &name, QComboBox *combo, int role = Qt::UserRole);
    // A date field is an ISO date ("yyyy-MM-dd").
    void addDate(const QString &name, QDateEdit *edit);

    bool has(const QString &name) const;
    QStringList names() const;
    // What the form shows now, field by field.
    QVariantMap values() const;
    QVariant value(const QString &name) const;
    // Writes each named field that values holds; the others stay. While it
    // writes, filling() is true: a page's change slots tell a fill from
    // the user's edit by it.
    void fill(const QVariantMap &values);
    bool filling() const { return fillDepth > 0; }

private:
    struct Field
    {
        QString name;
        Read read;
        Write write;
    };
    QList<Field> fields;
    int fillDepth = 0;
};
