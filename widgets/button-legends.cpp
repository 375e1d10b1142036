/*
 * Gives a button one legend and reserves, as its minimum width, room for the widest of the listed
 * ones.
 */
#include "widgets/button-legends.h"

#include <QAbstractButton>

void ButtonLegends::show(QAbstractButton *button, const QString &legend, const QStringList &legends)
{
    int widest = 0;
    for (const QString &each : legends) {
        button->setText(each);
        widest = qMax(widest, button->sizeHint().width());
    }
    button->setText(legend);
    button->setMinimumWidth(widest);
}
