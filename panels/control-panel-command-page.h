#pragma once

#include "commands/button-modes.h"
#include "core/actor-types.h"
#include "core/form-fields.h"
#include "core/list-order-wait.h"
#include "core/record-answer-wait.h"
#include "core/record-state.h"

#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class ActorMgr;
class CmdParamPopup;
class CommandPagePlan;
class ConfigItemView;
class ControlPanelConfigUi;
class ControlPanelMgr;
class MGraphicsView;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
struct ControlPanelFunctionData;

namespace Ui {
class MainWindow;
}

// What the edit buffer of every command page holds: the function and press
// shown, the command loaded (cmd_id 0 while one is composed), whether that
// command was changed and not saved, and whether the shown list offers its
// order to save (ListOrderWait::offered, as markSaveButton last marked it:
// the user's order, kept over the controller's changes of the list).
struct CommandPageBuffer
{
    int funct_id = 0;
    ButtonModes button_mode = ButtonNone;
    int cmd_id = 0;
    int modified = 0;
    int order_modified = 0;
};

// The widgets of the form and the requests that make one command page: the
// plan view, the command list with its rows' size, the save button, the
// presses that have a command list on the page, and the delete request.
struct CommandPageParts
{
    CommandPageParts(MGraphicsView *view, int mgId, QListWidget *commandList, QSize rowSize, QPushButton *saveButton,
                     const QList<ButtonModes> &presses, const QString &deleteRequest)
        : view(view)
        , mgId(mgId)
        , commandList(commandList)
        , rowSize(rowSize)
        , saveButton(saveButton)
        , presses(presses)
        , deleteRequest(deleteRequest)
    {
    }

    MGraphicsView *view;
    int mgId;
    QListWidget *commandList;
    QSize rowSize;
    QPushButton *saveButton;
    // Where commands carry parameters: the label that shows them.
    QLabel *paramsLabel = nullptr;
    QList<ButtonModes> presses;
    // Another press comes only by a fault: it is logged.
    bool logOtherPress = false;
    // Dropping an edit fits the plan to the view again.
    bool fitOnCancel = true;
    QString deleteRequest;
    // Empty where the order of the list is not saved.
    QString orderRequest;
};

// What the three command pages of a panel function do alike: the command
// list of the chosen function and press, loading a command from it, adding,
// changing, deleting and reordering commands by requests of module "panel",
// following the controller's confirmations, and the parameter popup. Each
// page keeps its buffer, its targets, its requests and its popups.
class ControlPanelCommandPage : public QObject
{
    Q_OBJECT

public:
    ~ControlPanelCommandPage() override;

    CmdParamPopup *openPopup() const;
    // How long the page waits for the answer to its order before it gives
    // the order up (ListOrderWait).
    void setOrderWait(int ms) { orderWait.setWait(ms); }
    // How long a command's change waits for its answer before it is given
    // up, with gaveUpText.
    void setAnswerWait(int ms) { answerWait.setWait(ms); }
    static QString gaveUpText();

signals:
    void sendToServer(QDomDocument xml);

public slots:
    virtual void functSelected(int funct_id);
    void buttonModeSelected(ButtonModes button_mode);
    // The commands of the press renumbered: each listed cmd_id is now its order_id.
    void cmdOrderChanged(int funct_id, int button_mode, const QMap<int, int> &renumbered);
    void functionRestored(int funct_id);
    // The controller confirmed a command of this page's kind added, changed
    // or deleted, by this panel or another. The answer to this page's own
    // request does what the request was for while the page still shows what
    // the request was made from (that function and press, that loaded
    // command or the command being built, with the values sent); a change
    // made after the save stays, unsaved. Any other answer, late ones after
    // the user went on included, is taken as another panel's change: it
    // updates the rows and leaves the loaded command, its edit and an unsaved
    // order alone, unless it changed or took that very command.
    void cmdAdded(int funct_id, int cmd_id, int button_mode);
    void cmdModified(int funct_id, int cmd_id, int button_mode);
    void cmdDeleted(int funct_id, int cmd_id, int button_mode);
    // The link dropped: an open parameter popup is closed without its edit.
    void closePopup();
    // A later transfer is complete: the list page chooses the shown function
    // again right after, and the page then keeps its open form while the
    // transfer holds, under its id, the command the form was opened on
    // (refilled when unchanged, the user's change kept unsaved) instead of
    // starting afresh. The deletes a deleted rule owes go now, by the ids
    // the transfer gives the commands on that rule.
    void transferArrived();
    // A login took the screen: the command loaded or being built, its edit,
    // an unsaved order and one given up or cut off go, nothing chosen.
    void closeForm();

    void cmdItemClicked(QListWidgetItem *item);
    void cmdParamClosed(bool modified);
    void cmdOrderModified();

protected:
    ControlPanelCommandPage(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                            ControlPanelConfigUi *configUi, ConfigItemView *configItemView, ActorMgr *actorMgr,
                            CommandPageBuffer &buffer, const CommandPageParts &parts);

    // Each command row keeps the values of its command as the panel model
    // held them when the row was shown, so that a transfer's list is matched
    // by the commands themselves, not by ids from before it.
    static constexpr int rowValuesRole = Qt::UserRole + 2;

    const CommandPageBuffer &pageBuffer() const { return buffer; }
    ControlPanelFunctionData *function() const;
    bool stillHeld(int cmd_id) const;
    QListWidgetItem *addCommandRow(int cmd_id);
    // The row of cmd_id, or a new last row for it when add is true.
    QListWidgetItem *commandRow(int cmd_id, bool add);
    void showModeCommands();
    void showCommandKinds(QComboBox *combo, PanelActorTypes actor_type, VendorTypes actor_vendor,
                          PanelCmdTypes cmd_type);
    // The save is lit, and looks it, while the loaded command holds a change
    // (changed) or the list offers its order.
    void markSaveButton(bool changed);
    void showPopup(CmdParamPopup *popup);

    void addCommand();
    void saveChanges();
    void deleteCommand();
    // A delete no user chose (a deleted rule's command): held while an order
    // of its list waits, and never dropped.
    void requestDelete(int funct_id, ButtonModes button_mode, int cmd_id);
    void sendCommand();
    void cancelCommand();

    virtual bool holdsCommand(int cmd_id) const = 0;
    // The ids of a press's commands in the panel model, in list order.
    virtual QList<int> listIds(int funct_id, int button_mode) const = 0;
    // The same of the shown press.
    QList<int> heldIds() const { return listIds(buffer.funct_id, int(buffer.button_mode)); }
    // What an add of the buffer sends besides the function and the press,
    // and the same of a command of the model (empty when it holds none).
    virtual QVariantList sentValues() const = 0;
    virtual QVariantList recordValues(int funct_id, int cmd_id, int button_mode) const = 0;
    // The names of those values, as the controller's confirmation carries
    // them, so that an answer is told by the values it confirms.
    virtual QStringList valueNames() const = 0;
    // The buffer takes values as sentValues gives them.
    virtual void fillInValues(const QVariantList &values) = 0;
    // A command's values make sense only together (a target, its kind and
    // their parameters): a change of one keeps them all. Each page declares
    // them once its valueNames can be asked, and with them the form's
    // fields: the buffer's values, read through an open parameter popup
    // (sentValues shows what the user sees in it).
    void declareValues();
    // Shows the command on its row (a new one where add is true and it has
    // none), its values kept on the row; false when the panel model does not
    // hold it.
    virtual bool showCommand(int cmd_id, bool add) = 0;
    virtual void fillInCpData(int funct_id) = 0;
    virtual void fillInCmdData(int cmd_id) = 0;
    virtual void resetCmdData() = 0;
    // Another press: what a loaded command left in the buffer goes.
    virtual void dropCommand() = 0;
    // The list of the press was refilled.
    virtual void commandsListed();
    // The buffer's target selected on the page's lists.
    virtual void markOnDevList() = 0;
    // The target as a dropped edit or a refilled list shows it; pages with a
    // combo of command kinds refill that too.
    virtual void showTarget();
    // A command was loaded from the list.
    virtual void markCmdSelected() = 0;
    virtual void updateButtonIcons() = 0;
    virtual void setWidgets() = 0;
    // What must be chosen before a command is sent; false, with the user
    // told why, while something is missing.
    virtual bool checkCommand();
    virtual QDomDocument commandRequest() const = 0;
    virtual QString paramText() const;

    Ui::MainWindow *ui;
    ControlPanelMgr *controlPanelMgr;
    ControlPanelConfigUi *configUi;
    ActorMgr *actorMgr;
    std::unique_ptr<CommandPagePlan> plan;

private:
    // The function and press of a command list, as a key.
    using ListKey = QPair<int, int>;

    void saveCmdOrder();
    void followTransfer();
    // The rows of the shown press anew: the commands of first (those the
    // model holds) in that order, then the rest in the model's order.
    void listRows(const QList<int> &first);
    // The same, the scroll kept; a command loaded before (loaded) stays
    // loaded while it has a row, and goes when it has none.
    void followRows(const QList<int> &first, bool loaded);
    // The ids of the shown press's commands matched to these values in
    // order, each command once; values no command has are left out.
    QList<int> idsOfValues(const QVariantList &values) const;
    // The values the rows keep, top to bottom.
    QVariantList rowValues() const;
    // The order sent that a transfer or a dropped link cut off shows again,
    // offered where the controller's list differs.
    bool showCutOrder();
    void sendOwedDeletes();
    ListKey shownList() const { return {buffer.funct_id, int(buffer.button_mode)}; }
    // A list's key in the record state and the order wait.
    static QVariantList orderKey(const ListKey &list) { return {list.first, list.second}; }
    // Whether this page's order of list is on its way: the controller
    // renumbers the list when it takes it.
    bool orderWaits(const ListKey &list) const;
    // Whether cmd_id names the same command before and after that order.
    bool orderKeeps(const ListKey &list, int cmd_id) const;
    // A tap that would name a command (cmd_id 0: the list's order) by an id
    // that the order on its way changes is not acted on: the user is told,
    // and true then.
    bool tellOrderWaits(int cmd_id);
    void orderGivenUp(const QVariantList &list);
    // The controller never answered a change of a command: the form that
    // shows it shows what the controller holds, or the user's values marked
    // unsaved; told: the user is told.
    void commandGivenUp(const QString &kind, const QVariantList &key, bool told);
    void orderAnswered(const ListKey &list, const QMap<int, int> &renumbered);
    // What the page shows, that a request is made from: the function, the
    // press, the loaded command (0 while one is built) and the form's values.
    QVariantList shownCommand() const;
    void followModel(const QMap<int, int> *renumbered = nullptr);
    // The command loaded from the model, or from what this page's save of it
    // that is on its way sent; marked unsaved while that differs from what
    // the controller holds.
    void loadCommand(int cmd_id);
    // The record state learns what the loaded command's form was filled with.
    void showingLoaded();
    QVariantMap fieldsOf(const QVariantList &values) const;
    // The field index of the form takes value.
    void writeValue(int index, const QVariant &value);
    // The loaded command's form takes the values the record state gives a
    // form that keeps the user's change, unsaved while they differ from
    // held.
    void keepLoaded(const QVariantMap &values, const QVariantMap &held);
    QVariantList modifyKey(int cmd_id) const;
    // A save or delete that finds its command (cmd_id 0: the function) gone
    // tells the user, and true then.
    bool tellGone(int cmd_id);
    void refillCommand();
    // The loaded command's row, and no other, selected.
    void selectLoadedRow();
    void dropLoadedCommand();
    static QVariantList addKey(int funct_id, int button_mode, const QVariantList &values);

    CommandPageBuffer &buffer;
    CommandPageParts parts;
    // The popup open on the buffer, if any; it deletes itself when closed.
    QPointer<CmdParamPopup> paramPopup;
    // The loaded command's form, field by field as valueNames names them.
    FormFields form;
    RecordState records;
    ListOrderWait orderWait;
    RecordAnswerWait answerWait;
    // A delete no user chose, held while an order of its list is on its way
    // (by the command's id from before it), and the target of that command
    // (its first two values: kind and id), by which a transfer finds it.
    struct HeldDelete
    {
        ListKey list;
        int cmd_id;
        QVariantList target;
    };
    QList<HeldDelete> heldDeletes;
    bool followingTransfer = false;
};
