#pragma once

#include "core/form-fields.h"
#include "core/list-order-wait.h"
#include "core/record-state.h"
#include "lighting/dovanta-page-state.h"
#include "widgets/ask-page1.h"

#include <QDomDocument>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class ActorMgr;
class DovantaColorEditor;
class DovantaGraphEditor;
class DovantaMgr;
class DvScene;
class QListWidgetItem;
class RecordAnswerWait;
class QTimer;

namespace Ui {
class MainWindow;
}

// The LED && RGB tab: lists the gateway family's colours, LED programs or RGB
// programs, adds, deletes, reorders and renames them, opens the chosen one in
// the editor and saves it, optionally playing it on a test circuit. It edits
// nothing itself: the lists follow the controller's confirming updates.
//
// The item shown and the list's order are records of RecordState: an item's
// confirmation carries all its save sent (a program's steps too), an order's
// the whole order.
// Another panel's save, or a transfer, refills the item shown when the user
// changed nothing; else the fields the user changed stay, unsaved, and the
// others show what the controller holds. An order the user made stays over
// another panel's, unsaved. A save never answered is given up with a word
// (gaveUpText), the form showing what the controller holds or the user's
// values, unsaved. An order is the list's save: while it waits
// the list shows it, not offered, and another order of the list is held,
// offered, until its answer; it goes out only when no add or delete of its
// list waits; and one never answered is given up (ListOrderWait) as on every
// list with an order.
class DovantaConfig : public QObject
{
    Q_OBJECT

public:
    DovantaConfig(QObject *parent, Ui::MainWindow *ui, DovantaMgr *dovantaMgr, ActorMgr *actorMgr);

    const DovantaPageState &pageState() const { return state; }
    DovantaGraphEditor *graphEditor() const { return graph; }
    DovantaColorEditor *colorEditor() const { return color; }
    DvScene *editorScene() const { return scene; }
    AskPage1 *question() const { return askPage; }
    // How long an order waits for its answer before it is given up.
    void setOrderWait(int ms) { orderWait.setWait(ms); }
    // How long a colour's or program's save waits for its answer.
    void setAnswerWait(int ms);
    // What the user is told of a save of a list's item (a
    // DovantaPageState::Mode) never answered.
    static QString gaveUpText(int mode);

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void init();
    void update();
    void clear();
    void closeForm();

    // The controller's confirmations, for the list of a DovantaPageState::Mode.
    void itemAdded(int mode, int id);
    void itemDeleted(int mode, int id);
    void orderModified(int mode);
    void itemSaved(int mode, int id);
    void orderGivenUp(const QVariantList &list);
    void saveGivenUp(const QString &kind, const QVariantList &key, bool told);

    void showRgbColors();
    void showLedPrograms();
    void showRgbPrograms();
    void dvItemClicked(QListWidgetItem *item);
    void addClicked();
    void delClicked();
    void delExecute();
    void saveClicked();
    void upButtonClicked();
    void downButtonClicked();
    void testCircuitChanged(int idx);
    void startProgramTimeout();
    void graphViewResized(int width, int height);
    void setModified();
    void setWidgets();

private:
    void showMode(int mode);
    // Fills the list in the order held, or in kept (else in an order of this
    // page that a transfer cut off, else in the order on its way), items it
    // does not name last.
    void loadList(const QVariant &kept = QVariant());
    QList<int> heldIds(int mode) const;
    // The order is offered while the list shows another than it stands on
    // (ListOrderWait::offered); setWidgets marks it.
    void markOrder();
    void appendRow(int id);
    bool itemHeld(int mode, int id) const;
    void selectCurrent();
    // The item shown is gone: nothing is shown.
    void forgetCurrent();
    void fillInTestCircuit(const QMap<int, QString> &map);
    void refillTestCircuits();
    void setButtons();
    bool currentValid() const;
    void showCurrent();
    QString itemName(int mode, int id) const;
    void moveRow(int delta);
    void saveOrder();
    // The save of the shown item with these values (itemValues).
    QDomDocument itemSave(const QVariantMap &values) const;
    // Fills the name and the editor with values (the fields of itemValues).
    void fillForm(const QVariantMap &values);
    // The user's change stays: the item shown shows values (the fields the
    // user changed, and the others as the controller holds them).
    void showChanged(const QVariantMap &values);
    // The form's fields: the name as it stands, a colour's levels, a
    // program's base levels and steps as the editor shows them.
    void declareFields();
    // Plays what was saved on the test circuit, if one is chosen.
    void testSaved();
    // The list's ids in the order shown.
    QList<int> listedIds() const;
    // The id of the item shown in the current list; 0 none.
    int currentId() const;
    // The item shown by field, as its save would send it (what the user
    // sees now), and as the controller holds it.
    QVariantMap itemValues() const;
    QVariantMap heldFields(int mode, int id) const;

    Ui::MainWindow *ui;
    DovantaMgr *dovantaMgr;
    ActorMgr *actorMgr;
    DvScene *scene = nullptr;
    DovantaPageState state;
    int viewWidth = 0;
    int viewHeight = 0;
    DovantaGraphEditor *graph;
    DovantaColorEditor *color;
    QTimer *testTimer;
    QPointer<AskPage1> askPage;
    RecordState records;
    ListOrderWait orderWait;
    RecordAnswerWait *answerWait;
    FormFields fields;
    // A program's base levels filled, waiting for its steps: the curve is
    // shown from both.
    QVariant filledLevels;
};
