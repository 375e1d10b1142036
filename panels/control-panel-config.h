#pragma once

#include "core/form-fields.h"
#include "core/list-order-wait.h"
#include "core/record-answer-wait.h"
#include "core/record-state.h"

#include <QDomDocument>
#include <QObject>
#include <QPointer>

#include <functional>

class AskPage1;
class ConfigItemView;
class PlanPageView;
class ControlPanelMgr;
class QListWidget;
class QListWidgetItem;
class Request;
struct ControlPanelFunctionData;

namespace Ui {
class MainWindow;
}

// The function list page of the wall-panel tab: every function of the
// catalogue (add, rename and describe, restore a built-in one, delete a
// user-made one unless a rule or a panel uses it) and the functions of the
// chosen panel unit (add, remove, order by the arrows and save, or by a
// drag, sent at once). Every change is a "panel" request; the lists follow
// the controller's confirming updates.
class ControlPanelConfig : public QObject
{
    Q_OBJECT

public:
    // Whether a kind of rule runs the function (timed rules, logic rules).
    using RuleUsage = std::function<bool(int funct_id)>;

    ControlPanelConfig(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *mgr, ConfigItemView *configItemView);

    void setRuleUsage(RuleUsage cronUsage, RuleUsage logicUsage);
    int selectedFunction() const { return funct_id; }
    int selectedVrm() const { return vrm_id; }
    // How long an order of a unit waits for its answer before it is given up.
    void setOrderWait(int ms) { orderWait.setWait(ms); }
    // How long a save (a function's texts, an add, a unit's add or removal)
    // waits for its answer before it is given up with gaveUpText.
    void setAnswerWait(int ms) { answerWait.setWait(ms); }
    static QString gaveUpText(const QString &kind);
    // The open question, if any.
    AskPage1 *question() const;

public slots:
    // The lists again from the model (a selection that is gone is dropped).
    void loadVrmList();
    void loadFunctionList();
    void functionAdded(int funct_id);
    void functionModified(int funct_id);
    void functionDeleted(int funct_id);
    void functionRestored(int funct_id);
    void vrmUpdated(int vrm_id);
    // The link dropped: an add on its way is no longer this page's own; the
    // answer that may yet come lists the function as another panel's.
    void dropAdds();
    // A later transfer (the link made again): the chosen function, if the
    // controller still has it, is shown as the controller sent it, on this
    // page and its command pages.
    void followTransfer();
    // A login took the screen: no function or unit is chosen and an unsaved
    // order or name is dropped, an order given up or cut off too, so that the
    // next user starts from what the controller holds.
    void closeForm();
    void clear();

signals:
    void sendToServer(QDomDocument xml);
    void functSelectedSig(int funct_id);

private:
    void setStyles();
    void setWidgets();
    // The unit's rows: the order of them on its way, else the order kept
    // (the user's, unsaved, over a transfer), else an order of this page
    // given up or cut off by a transfer, else as the controller holds them.
    // An order other than the one on its way is offered where the unit now
    // differs.
    void loadVrmFunctions(int vrm_id, const QList<int> &kept = QList<int>());
    // The unit's slots as the controller holds them, the ids named by order
    // first, in its order.
    QList<const ControlPanelFunctionData *> unitSlots(int vrm_id, const QList<int> &order) const;
    QList<int> heldSlotIds(int vrm_id) const;
    void showVrmSlots(const QList<const ControlPanelFunctionData *> &unitSlots);
    void selectFunction(int funct_id, int slot);
    void markFunctionSelected();
    void showQuestion(const QString &title, const QString &msg1, const QString &msg2, bool deleting);
    void adjustView();
    void refreshNames(int funct_id, const QString &request);
    // The unit's rows as shown.
    QVariantList listedIds() const;
    // The function's name and description as the controller holds them.
    QVariantMap heldFields(int funct_id) const;
    static QVariantMap textFields(const QString &name, const QString &description);
    // What the page shows that an add leaves for the new function: whether
    // the tab shows, the function chosen, the page and the chosen
    // function's texts.
    QVariantList shownChoice() const;
    void givenUp(const QString &kind, const QVariantList &key, bool told);
    void dropChoice();

    void nameOrDescChanged();
    void addFunctionClicked();
    void deleteFunctionClicked();
    void restoreFunctionClicked();
    void saveFunctionClicked();
    void functOrderUpClicked();
    void functOrderDownClicked();
    void functOrderSaveClicked();
    void moveSlot(int step);
    void vrmIndexChanged(int idx);
    void functionItemClicked(QListWidgetItem *item);
    void functionItemClickedFromVrm(QListWidgetItem *item);
    void addToVrmClicked();
    void delFromVrmClicked();
    void vrmFunctionSelectChanged();
    void graphViewResized(int mg_id, int width, int height);
    void sendFunction(const QString &command, int funct_id);
    void sendUnitRequest(const Request &request);
    // The controller never answered the unit's order: the user is told, and
    // its rows are offered to be saved again on the unit.
    void orderGivenUp(const QVariantList &unit, const QList<int> &ids);

    Ui::MainWindow *ui;
    ControlPanelMgr *mgr;
    ConfigItemView *configItemView;
    // The page's marks and zoom reach the shared plan while the page shows.
    PlanPageView *plan = nullptr;
    RuleUsage cronUsage;
    RuleUsage logicUsage;
    QPointer<AskPage1> askPage;
    int funct_id = 0;
    int vrm_id = 0;
    int selectedSlot = 0;
    // The unit's rows offer their order to save (ListOrderWait::offered), as
    // setWidgets last marked them: the user's order, kept over the
    // controller's changes of the unit.
    bool orderModified = false;
    bool nameModified = false;
    int userFunction = 0;
    // The chosen function's name and description.
    FormFields functionForm;
    RecordState records;
    ListOrderWait orderWait;
    RecordAnswerWait answerWait;
};
