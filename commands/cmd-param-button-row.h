#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>

class QFrame;
class QHBoxLayout;
class QPushButton;

// The row of 80 x 80 picture buttons of the gateway popups, one per program
// or colour, left to right in list order. The chosen button carries the
// "selected" property (and, for programs, the "on" picture).
class CmdParamButtonRow : public QObject
{
    Q_OBJECT

public:
    static constexpr int buttonSize = 80;

    CmdParamButtonRow(QFrame *frame, QObject *parent);

    // Program buttons show the "program_button_off" picture of the pixmap
    // dictionary, the chosen one "program_button_on".
    void useProgramPictures();
    // Replaces the buttons (pictures by id, else the off picture) and selects
    // the choice. A choice that is no longer listed (deleted at the
    // controller meanwhile) falls back to the command's stored one; the
    // choice in effect is returned.
    int build(const QList<int> &ids, int choice, int stored, const QMap<int, QPixmap> &pictures = {});
    void select(int id);

    QList<int> ids() const { return order; }
    QPushButton *button(int id) const { return buttons.value(id); }
    bool contains(int id) const { return buttons.contains(id); }
    int selected() const { return current; }

signals:
    void clicked(int id);

private:
    QFrame *frame;
    QHBoxLayout *layout;
    QMap<int, QPushButton *> buttons;
    QList<int> order;
    QPixmap onPicture;
    QPixmap offPicture;
    bool programPictures = false;
    int current = 0;
};
