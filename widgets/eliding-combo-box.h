#pragma once

#include <QComboBox>

// Combo box whose closed box shortens a text that does not fit with an
// ellipsis ("…") instead of cutting it at its edge; the open list shows every
// text whole. It asks its layout for room for a few characters only, so that
// a long entry does not widen a page past a small screen.
class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget *parent = nullptr);

    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return elide; }

    // The current text as the closed box draws it at its present size.
    QString shownText() const;
    // The width the closed box draws its text in.
    int textRoom() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode elide = Qt::ElideRight;
};
