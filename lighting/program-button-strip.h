#pragma once

#include "lighting/popup-strip.h"

#include <QList>
#include <QMap>
#include <QObject>

class ProgramButton;
class QGraphicsItem;

// The program buttons of a popup row, one per program in display order (a
// program listed twice gets one button), scrolling sideways together. The
// button of the running program shows as on, and a tap on it asks to stop it.
class ProgramButtonStrip : public QObject
{
    Q_OBJECT

public:
    explicit ProgramButtonStrip(QObject *parent);

    // New buttons in row, spaced by spacing; the previous ones are deleted.
    void build(QGraphicsItem *row, int spacing, const QList<int> &prog_ids);
    void clear();
    void scroll(int dx);
    void setRunning(int prog_id);
    // What a tap on prog_id asks for: that program, or 0 (stop) when it runs.
    int toggled(int prog_id) const { return prog_id == running ? 0 : prog_id; }

    const QMap<int, ProgramButton *> &buttons() const { return byProgram; }
    int x() const;
    int minX() const { return strip.minX(); }

signals:
    void clicked(int prog_id);
    void pressed();
    void released();

private:
    PopupStrip strip;
    QMap<int, ProgramButton *> byProgram;
    int running = 0;
};
