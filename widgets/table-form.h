#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class PopupFader;
class QCheckBox;
class QTableWidget;
class QWidget;

namespace Ui {
class TableForm;
}

// Fading popup in which the user ticks entries of a list of named ids; the
// first row (the select-all entry) ticks or clears them all. The caller's map
// of id to ticked state (1 or 0) is written only when the user confirms.
class TableForm : public QObject
{
    Q_OBJECT

public:
    TableForm(QObject *parent, QWidget *windowParent);
    ~TableForm() override;

    QWidget *popupWindow() const { return window; }
    QTableWidget *table() const;
    QCheckBox *box(int row) const;
    PopupFader *fader() const { return fading; }

signals:
    void okClicked();
    void okClicked(int id);
    void cancelClicked();

public slots:
    void setContent(QMap<int, int> *ids, const QMap<int, QString> &strings, int type, int setAllId);
    void calcPosition(QWidget *stop_item, int x_offset);
    void start(bool show);
    void setStyles();
    void setAnimation();
    void boxMapperSignal(int idx);
    void okButtonClicked();
    void cancelButtonClicked();
    void closeFinished();

private:
    int keyOfRow(int row) const;
    int selectAllRow() const;

    Ui::TableForm *ui;
    QPointer<QWidget> window;
    PopupFader *fading;
    QMap<int, int> *ids = nullptr;
    QMap<int, int> ticks;
    int id = 0;
    int fadeInDuration = 300;
    int fadeOutDuration = 200;
    int type = 0;
    int setAllId = 0;
    bool answered = false;
};
