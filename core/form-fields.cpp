/*
 * Keeps a list of named fields, each a pair of closures that read and write one widget, so that a
 * whole form can be taken out or put in as a map. The add functions for the common widgets wrap
 * the widget and hand the pair to add(). values() runs the readers and fill() runs the writers,
 * both in the order of registration. While fill() runs, a depth counter makes filling() true.
 */
#include "core/form-fields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

void FormFields::add(const QString &name, Read read, Write write)
{
    // A name is unique in the list: adding it again replaces both closures in place, so the field
    // keeps its position in names().
    const auto same = std::find_if(fields.begin(), fields.end(), [&](const Field &field) { return field.name == name; });
    if (same != fields.end())
        *same = {name, std::move(read), std::move(write)};
    else
        fields.append({name, std::move(read), std::move(write)});
}

void FormFields::addLine(const QString &name, QLineEdit *edit)
{
    // The closures can outlive the widget. QPointer turns null when the widget is deleted; the
    // field then reads as an invalid QVariant and ignores writes.
    const QPointer<QLineEdit> line(edit);
    add(
        name, [line] { return line ? QVariant(line->text()) : QVariant(); },
        [line](const QVariant &value) {
            // Rewritten only when it differs: the caret stays where the user left it.
            if (line && line->text() != value.toString())
                line->setText(value.toString());
        });
}

void FormFields::addText(const QString &name, QPlainTextEdit *edit)
{
    const QPointer<QPlainTextEdit> text(edit);
    add(
        name, [text] { return text ? QVariant(text->toPlainText()) : QVariant(); },
        [text](const QVariant &value) {
            // setPlainText() resets the cursor and the undo history, so equal text is not written
            // again.
            if (text && text->toPlainText() != value.toString())
                text->setPlainText(value.toString());
        });
}

void FormFields::addCheck(const QString &name, QAbstractButton *button)
{
    const QPointer<QAbstractButton> check(button);
    add(
        name, [check] { return check ? QVariant(check->isChecked()) : QVariant(); },
        [check](const QVariant &value) {
            if (check)
                check->setChecked(value.toBool());
        });
}

void FormFields::addSpin(const QString &name, QSpinBox *spin)
{
    const QPointer<QSpinBox> box(spin);
    add(
        name, [box] { return box ? QVariant(box->value()) : QVariant(); },
        [box](const QVariant &value) {
            // The spin box limits the value to its own range, so a later read can differ from what
            // was written.
            if (box)
                box->setValue(value.toInt());
        });
}

void FormFields::addCombo(const QString &name, QComboBox *combo, int role)
{
    const QPointer<QComboBox> box(combo);
    add(
        name, [box, role] { return box ? box->currentData(role) : QVariant(); },
        [box, role](const QVariant &value) {
            // findData() gives -1 for a value no item holds, which clears the choice. Where
            // several items hold it, the first is chosen.
            if (box)
                box->setCurrentIndex(box->findData(value, role));
        });
}

void FormFields::addDate(const QString &name, QDateEdit *edit)
{
    const QPointer<QDateEdit> date(edit);
    add(
        name, [date] { return date ? QVariant(date->date().toString(Qt::ISODate)) : QVariant(); },
        [date](const QVariant &value) {
            // Text that is not an ISO date parses to an invalid QDate, which the editor ignores:
            // the former date stays.
            if (date)
                date->setDate(QDate::fromString(value.toString(), Qt::ISODate));
        });
}

bool FormFields::has(const QString &name) const
{
    return std::any_of(fields.cbegin(), fields.cend(), [&](const Field &field) { return field.name == name; });
}

QStringList FormFields::names() const
{
    QStringList list;
    for (const Field &field : fields)
        list << field.name;
    return list;
}

QVariantMap FormFields::values() const
{
    QVariantMap map;
    // A field whose widget is gone still gets its key, with an invalid value.
    for (const Field &field : fields)
        map.insert(field.name, field.read());
    return map;
}

QVariant FormFields::value(const QString &name) const
{
    for (const Field &field : fields) {
        if (field.name == name)
            return field.read();
    }
    // An unknown name looks the same as a field without a widget; has() tells them apart.
    return QVariant();
}

void FormFields::fill(const QVariantMap &values)
{
    // A counter, not a flag: a writer can set off a slot that calls fill() again, and the inner
    // call must not end filling() for the outer one.
    ++fillDepth;
    for (const Field &field : qAsConst(fields)) {
        const auto value = values.constFind(field.name);
        if (value != values.cend())
            field.write(value.value());
    }
    --fillDepth;
}
