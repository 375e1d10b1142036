#pragma once

#include <QStringList>

class QAbstractButton;

// Buttons that take turns at showing one of a few legends ("Dodaj …" and
// "Modyfikuj …").
namespace ButtonLegends {

// Shows legend on button, which keeps the width the widest of legends
// needs (the button's own size hint with each): the widgets beside it stay
// where they are whichever legend it shows.
void show(QAbstractButton *button, const QString &legend, const QStringList &legends);

} // namespace ButtonLegends
