/*
 * Creates a button per distinct program id, relays the buttons' signals as its own and finds them
 * by id, while PopupStrip deletes and scrolls them. build does not set their on state, so
 * setRunning has to follow it.
 */
#include "lighting/program-button-strip.h"

#include "floorplan/program-button.h"

ProgramButtonStrip::ProgramButtonStrip(QObject *parent)
    : QObject(parent)
{
}

void ProgramButtonStrip::build(QGraphicsItem *row, int spacing, const QList<int> &prog_ids)
{
    // Drops the pointers first; the old buttons themselves are deleted inside strip.setItems.
    byProgram.clear();
    QList<QGraphicsItem *> items;
    for (int prog_id : prog_ids) {
        if (byProgram.contains(prog_id))
            continue;
        auto *button = new ProgramButton(nullptr, prog_id);
        connect(button, &ProgramButton::clicked, this, &ProgramButtonStrip::clicked);
        connect(button, &ProgramButton::press, this, &ProgramButtonStrip::pressed);
        connect(button, &ProgramButton::release, this, &ProgramButtonStrip::released);
        byProgram.insert(prog_id, button);
        items.append(button);
    }
    strip.setItems(row, spacing, items);
}

void ProgramButtonStrip::clear()
{
    strip.clear();
    byProgram.clear();
}

void ProgramButtonStrip::scroll(int dx)
{
    strip.scroll(dx);
}

void ProgramButtonStrip::setRunning(int prog_id)
{
    // Remembered for toggled: with 5 running, a tap on 5 gives 0 and a tap on 3 gives 3.
    running = prog_id;
    for (auto it = byProgram.cbegin(); it != byProgram.cend(); ++it)
        it.value()->setStatus(it.key() == prog_id ? 1 : 0);
}

int ProgramButtonStrip::x() const
{
    return strip.first() ? int(strip.first()->x()) : 0;
}
