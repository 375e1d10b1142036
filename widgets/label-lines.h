#pragma once

#include <QObject>

class QLabel;

// A word-wrapped label whose minimum height holds every line its text wraps
// to at its width. A layout that hands out minimum heights (a page that
// scrolls instead of growing) then keeps room for all of them instead of
// squeezing the label's neighbours below their own minimum.
class LabelLines : public QObject
{
    Q_OBJECT

public:
    // Keeps label's minimum height fitted at every new width.
    static void keep(QLabel *label);
    // Fits label's minimum height to its text now: after its text changed.
    static void fit(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LabelLines(QLabel *label);
};
