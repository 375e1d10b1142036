#pragma once

#include <QColor>
#include <QObject>

// The program's colour set: the heating-program graph backgrounds (colours 1
// and 2) and the four stops of the side menu's gradient (colours 3 to 6).
class Style : public QObject
{
    Q_OBJECT

public:
    explicit Style(QObject *parent = nullptr);

    QColor color1;
    QColor color2;
    QColor color3;
    QColor color4;
    QColor color5;
    QColor color6;

public slots:
    void init();
};
