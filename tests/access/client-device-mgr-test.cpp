/*
 * Drives the client device manager through AccessRig: XML goes in as the server would send it, and
 * the tests check the widgets, the held device records and the requests that come out. Most tests
 * feed a list with feedDevices, pick a row with devFrameClicked, call the slot behind a button and
 * compare rig.devicesSent with the expected XML, while updateDevices delivers the answers. Every
 * run builds its own rig, but Singleton is shared, so tests that depend on which device is this
 * client's own set cdId themselves. The last test joins the manager to UpdateMgr and puts back the
 * version table it replaces.
 */
#include "access-rig.h"
#include "access/install-plug.h"
#include "access/update-mgr.h"
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "widgets/my-pin-frame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

// A slot ending in _data fills a table for the slot of the same name without the suffix, and Qt
// Test runs that slot once per row. QFETCH finds a column by its name and type, so both must agree
// with addColumn.
class ClientDeviceMgrTest : public QObject
{
    Q_OBJECT

private slots:
    // A second reading (every connection resends the list) replaces the
    // model: one row per device, ids <= 0 skipped, the filters refilled.
    void readingReplacesTheListAndSkipsBadIds()
    {
        AccessRig rig;
        // The ids go in as 4, 2, 0, -3 and the keys come out as 2, 4: sorted by id, with 0 and -3
        // dropped.
        const QString rows = AccessRig::device(4, QStringLiteral("Telefon")) + AccessRig::device(2, QStringLiteral("Panel"))
                             + AccessRig::device(0, QStringLiteral("Zero")) + AccessRig::device(-3, QStringLiteral("Minus"));
        rig.feedDevices(rows);
        // Feeding the same rows twice tells replacing from appending. findChildren counts whatever
        // is still in the widget tree, so the frames of the first reading must have left it by the
        // time this call returns, not at some later turn of the event loop.
        rig.feedDevices(rows);
        QCOMPARE(rig.devices->devices().keys(), (QList<int>{2, 4}));
        QCOMPARE(rig.ui.cd_scrollArea->widget()->findChildren<MyPinFrame *>().size(), 2);
        // Four entries are the two devices plus two that are not devices; the selected one carries
        // id 0.
        QCOMPARE(rig.ui.cd_histDevCombo->count(), 4);
        QCOMPARE(rig.ui.cd_histDevCombo->currentData().toInt(), 0); // "System"
        // Id 0 means the system in getDevById but all devices in getDevNameMap, so the two lookups
        // cannot stand in for each other. An id that is not held gives a text naming that id, not
        // an empty string; the history table relies on this.
        QCOMPARE(rig.devices->getDevById(0), QStringLiteral("System"));
        QCOMPARE(rig.devices->getDevById(7), QStringLiteral("Brak urządzenia o id:7"));
        QCOMPARE(rig.devices->getDevNameMap().value(0), QStringLiteral("Wszystkie urządzenia"));
    }

    void validityText_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("error");
        const QString d = QStringLiteral("yyyy-MM-dd");
        // The limits under test are relative to the current day, so the expiry dates are counted
        // from it instead of being fixed.
        const QDate today = QDate::currentDate();
        // Inactive outranks the validity: this device is also unlimited, yet the inactive text
        // shows.
        QTest::newRow("inactive") << QStringLiteral("cd_active=\"0\" cd_valid_unlimited=\"1\"")
                                  << QStringLiteral("Urządzenie oznaczone jako nieaktywne") << true;
        QTest::newRow("expired") << QStringLiteral("cd_active=\"1\" cd_valid_unlimited=\"0\" cd_valid_to=\"%1\"").arg(today.addDays(-1).toString(d))
                                 << QStringLiteral("Urządzenie po terminie ważności") << true;
        // 29 days ahead still warns and the 30 days of the next row do not, so the warning covers
        // fewer than 30 days. A change of the limit by one day breaks one of these two rows.
        QTest::newRow("soon") << QStringLiteral("cd_active=\"1\" cd_valid_unlimited=\"0\" cd_valid_to=\"%1\"").arg(today.addDays(29).toString(d))
                              << QStringLiteral("Bliski termin ważności urządzenia") << true;
        QTest::newRow("dated") << QStringLiteral("cd_active=\"1\" cd_valid_unlimited=\"0\" cd_valid_to=\"%1\"").arg(today.addDays(30).toString(d))
                               << today.addDays(30).toString(d) << false;
        // The unlimited flag wins over a date, even one long past.
        QTest::newRow("unlimited") << QStringLiteral("cd_active=\"1\" cd_valid_unlimited=\"1\" cd_valid_to=\"2001-01-01\"")
                                   << QStringLiteral("Ważne bezterminowo") << false;
        // A limited device without a date is an error of its own and is not taken as unlimited or
        // expired.
        QTest::newRow("no date") << QStringLiteral("cd_active=\"1\" cd_valid_unlimited=\"0\"")
                                 << QStringLiteral("Błąd ustawienia daty") << true;
    }

    void validityText()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, text);
        QFETCH(bool, error);
        AccessRig rig;
        // The row's attributes are pasted in as XML text, so the "no date" row really lacks
        // cd_valid_to instead of holding an empty one.
        rig.feedDevices(QStringLiteral("<d cd_id=\"3\" cd_name=\"P\" cd_type=\"1\" %1/>").arg(attributes));
        const ClientDeviceDataStruct *dev = rig.devices->devices().value(3);
        QCOMPARE(dev->activeLabel->text(), text);
        // A dynamic property that was never set reads as false, so rows without an error pass
        // whether the label holds false or nothing.
        QCOMPARE(dev->activeLabel->property("error").toBool(), error);
        // The XML has no cd_version, which reads as 0.0; a value such as 21 reads as 2.1.
        QCOMPARE(dev->typeLabel->text(), QStringLiteral("Panel PC (0.0)"));
    }

    // The details page sends exactly the edited device; the local PIN checks
    // stop it; the PIN fields have password echo and are emptied once sent.
    void savingTheDetails()
    {
        AccessRig rig;
        // This client is device 3 while the form edits device 4, so a save that took its id from
        // Singleton would show as cd_id 3 in the request.
        Singleton::getInstance()->cdId = 3;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")) + AccessRig::device(4, QStringLiteral("Telefon")));
        QCOMPARE(rig.ui.cd_pinEdit->echoMode(), QLineEdit::Password);
        // Picking and opening are two steps: devFrameClicked marks the device, and modClicked then
        // fills the details page, index 1, from it.
        rig.devices->devFrameClicked(4);
        rig.devices->modClicked();
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 1);
        // The repeat field is still empty, so 123 breaks both rules. The length message shows that
        // the length is checked before the two fields are compared.
        rig.ui.cd_pinEdit->setText(QStringLiteral("123"));
        rig.devices->saveDevClicked();
        QCOMPARE(rig.ui.cd_devPageText->text(), QStringLiteral("Podany PIN musi mieć przynajmniej 4 cyfry"));
        // 1234 is long enough, so only the difference to 1235 can stop this save.
        rig.ui.cd_pinEdit->setText(QStringLiteral("1234"));
        rig.ui.cd_pinEdit2->setText(QStringLiteral("1235"));
        rig.devices->saveDevClicked();
        QCOMPARE(rig.ui.cd_devPageText->text(), QStringLiteral("Podane PINy różnią się"));
        QCOMPARE(rig.devicesSent.size(), 0);

        rig.ui.cd_pinEdit2->setText(QStringLiteral("1234"));
        rig.ui.cd_nameEdit->setText(QStringLiteral("Telefon Anny"));
        // The steps are kept on the form until the save, where the two of them end up in cd_scale
        // 102.
        rig.devices->resUpClicked();
        rig.devices->resUpClicked();
        // Picking a PIN mode on the details page of any device changes only
        // that device's request: this client's own mode has its own page.
        rig.ui.cd_pinAuthMode->setCurrentIndex(2);
        QCOMPARE(rig.devicesSent.size(), 0);
        rig.devices->saveDevClicked();
        QCOMPARE(rig.devicesSent.size(), 1);
        QCOMPARE(rig.ui.cd_devPageText->text(), QStringLiteral("Proszę czekać serwer zmienia rozdzielczość obrazów..."));
        // The device holds no expiry date: the save sends none, as held.
        const QString expected = QStringLiteral(
            "<request><module name=\"clientDeviceMgr\"><modDev cd_id=\"4\" cd_type=\"1\" cd_name=\"Telefon Anny\" "
            "cd_desc=\"\" cd_active=\"1\" cd_valid_unlimited=\"1\" cd_valid_to=\"\" cd_scale=\"102\" "
            "pin_auth_mode=\"2\" pin=\"1234\" cd_scale_min=\"50\" cd_scale_max=\"150\"/></module></request>");
        // diff returns an empty string for a match, and comparing with QString() puts the
        // difference itself into the failure output.
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.devicesSent), expected), QString());
        // The fields are empty before any reply has come, so a refused save would need the PIN
        // typed again.
        QVERIFY(rig.ui.cd_pinEdit->text().isEmpty());

        // The reply changes the row and returns to the list.
        rig.updateDevices(QStringLiteral("<modDev msg=\"Zapisano\" error=\"0\" cd_id=\"4\" cd_type=\"2\" "
                                         "cd_name=\"Telefon Anny\" cd_active=\"1\" cd_valid_unlimited=\"1\" cd_version=\"21\"/>"));
        // The request said type 1 but the reply says type 2 with version 21. The row shows the
        // latter, so it is filled from the answer and not from what the form sent.
        QCOMPARE(rig.devices->devices().value(4)->nameLabel->text(), QStringLiteral("Telefon Anny"));
        QCOMPARE(rig.devices->devices().value(4)->typeLabel->text(), QStringLiteral("Telefon/iPhone (2.1)"));
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 0);
        QCOMPARE(rig.ui.cd_devPageText->text(), QStringLiteral("Zapisano"));
    }

    // The own device is never deleted; another one only after the question.
    void deleting()
    {
        AccessRig rig;
        Singleton::getInstance()->cdId = 3;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")) + AccessRig::device(4, QStringLiteral("Telefon")));
        // With the own device picked, delClicked ends without a request; the same call for device
        // 4 gets as far as the question.
        rig.devices->devFrameClicked(3);
        rig.devices->delClicked();
        QCOMPARE(rig.devicesSent.size(), 0);
        rig.devices->devFrameClicked(4);
        rig.devices->delClicked();
        QCOMPARE(rig.devicesSent.size(), 0);
        // okDeleteDev stands for the user's yes. The request leaves here, not in delClicked, and
        // the row stays until the server confirms.
        rig.devices->okDeleteDev();
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.devicesSent),
                                  QStringLiteral("<request><module name=\"clientDeviceMgr\"><delDev cd_id=\"4\"/></module></request>")),
                 QString());
        // The spy starts after the list was fed, so it counts only what the two answers cause. The
        // refusal keeps device 4, the success removes it, and together they make a single
        // devicesUpdated.
        QSignalSpy updated(rig.devices, &ClientDeviceMgr::devicesUpdated);
        rig.updateDevices(QStringLiteral("<delDev msg=\"Nie\" error=\"1\" cd_id=\"4\"/>"));
        QVERIFY(rig.devices->isCd(4));
        rig.updateDevices(QStringLiteral("<delDev msg=\"Usunięto\" error=\"0\" cd_id=\"4\"/>"));
        QVERIFY(!rig.devices->isCd(4));
        QCOMPARE(updated.size(), 1);
        QCOMPARE(rig.ui.cd_scrollArea->widget()->findChildren<MyPinFrame *>().size(), 1);
    }

    // Answers to another panel: a client paired through its port only joins
    // the list, and its PIN answers leave this user's fields alone. A client
    // paired through this page's port shows the list with it.
    void anotherPanelsAnswersLeaveThePage()
    {
        AccessRig rig;
        Singleton::getInstance()->cdId = 3;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")) + AccessRig::device(4, QStringLiteral("Telefon")));
        rig.devices->devFrameClicked(4);
        rig.devices->modClicked();
        // Unsaved input goes into the form first, so the answers that follow have something to
        // destroy.
        rig.ui.cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
        rig.ui.cd_pinEdit->setText(QStringLiteral("4321"));
        rig.ui.cd_pinEdit2->setText(QStringLiteral("4321"));
        // No port was opened from this page, so device 7 may add a third frame but must not switch
        // the page, show its message or touch the typed name and PINs.
        rig.updateDevices(QStringLiteral("<devAdded msg=\"Dodano\" error=\"0\" cd_id=\"7\" cd_type=\"3\" cd_name=\"Tablet\"/>"));
        rig.updateDevices(QStringLiteral("<updateLastLogin cd_id=\"4\" cd_last_login=\"2026-12-16 09:00\" cd_version=\"21\"/>"));
        QVERIFY(rig.devices->isCd(7));
        QCOMPARE(rig.ui.cd_scrollArea->widget()->findChildren<MyPinFrame *>().size(), 3);
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 1);
        QCOMPARE(rig.ui.cd_nameEdit->text(), QStringLiteral("Telefon Ani"));
        QCOMPARE(rig.ui.cd_pinEdit2->text(), QStringLiteral("4321"));
        // A login of the device on the form refreshes this one label in place; refilling the whole
        // form would lose the typed name.
        QCOMPARE(rig.ui.cd_lastLog->text(), QStringLiteral("2026-12-16 09:00"));
        QVERIFY(rig.ui.cd_devPageText->text().isEmpty());

        // Next the PIN page: it has sent no setPin here, so a success answer belongs to someone
        // else and must not empty the fields, as the same answer does in ownPinAndMode.
        rig.ui.cd_pinPageButton->click();
        rig.ui.cd_oldPin->setText(QStringLiteral("1111"));
        rig.ui.cd_newPin->setText(QStringLiteral("2222"));
        rig.updateDevices(QStringLiteral("<pinUpdate msg=\"PIN zmieniony\" error=\"0\"/>"));
        rig.updateDevices(QStringLiteral("<authModeUpdate/>"));
        QCOMPARE(rig.ui.cd_oldPin->text(), QStringLiteral("1111"));
        QCOMPARE(rig.ui.cd_newPin->text(), QStringLiteral("2222"));

        // Opening the port makes the next devAdded this page's own. The kind of answer that left
        // the page alone for device 7 now returns to the list, index 0, and shows its message for
        // device 8.
        rig.devices->addClicked();
        rig.ui.cd_portOpenButton->click();
        QCOMPARE(AccessRig::command(rig.devicesSent).tagName(), QStringLiteral("beginAddClient"));
        rig.updateDevices(QStringLiteral("<devAdded msg=\"Dodano\" error=\"0\" cd_id=\"8\" cd_type=\"1\" cd_name=\"Panel\"/>"));
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 0);
        QCOMPARE(rig.ui.cd_devPageText->text(), QStringLiteral("Dodano"));
    }

    // The own PIN page: the checks, the exact requests, and the mode.
    void ownPinAndMode()
    {
        AccessRig rig;
        Singleton::getInstance()->cdId = 3;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")));
        rig.ui.cd_pinPageButton->click();
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 4);
        // The casts to the base class give the braced list one element type, which the range-for
        // needs to deduce it, whatever classes the two fields are declared with.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(rig.ui.cd_oldPin), static_cast<QLineEdit *>(rig.ui.cd_newPin)})
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // First 1 against 12 differs; then 1 against 1 agrees, but it is a single digit and the
        // old PIN is still empty. Neither try may send anything.
        rig.ui.cd_newPin->setText(QStringLiteral("1"));
        rig.ui.cd_newPin2->setText(QStringLiteral("12"));
        rig.devices->savePin();
        rig.ui.cd_newPin2->setText(QStringLiteral("1"));
        rig.devices->savePin();
        QCOMPARE(rig.devicesSent.size(), 0);
        rig.ui.cd_oldPin->setText(QStringLiteral("1111"));
        rig.ui.cd_newPin->setText(QStringLiteral("2222"));
        rig.ui.cd_newPin2->setText(QStringLiteral("2222"));
        rig.devices->savePin();
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.devicesSent),
                                  QStringLiteral("<request><module name=\"clientDeviceMgr\"><setPin pin=\"2222\" "
                                                 "oldPin=\"1111\" cd_id=\"3\"/></module></request>")),
                 QString());
        // This answer follows a setPin sent from this page, so here it does empty the fields.
        rig.updateDevices(QStringLiteral("<pinUpdate msg=\"PIN zmieniony\" error=\"0\"/>"));
        QVERIFY(rig.ui.cd_newPin->text().isEmpty() && rig.ui.cd_oldPin->text().isEmpty());

        // The argument is a row of cd_pinAuthMode_2, not a mode: ownModeInTheDevicesForm gets it
        // from findData. Row 2 gives pinAuthMode 2, sent for the own device.
        rig.devices->savePinAuthMode(2);
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.devicesSent),
                                  QStringLiteral("<request><module name=\"clientDeviceMgr\"><setAuthMode pinAuthMode=\"2\" "
                                                 "cd_id=\"3\"/></module></request>")),
                 QString());
    }

    void ownModeInTheDevicesForm_data()
    {
        QTest::addColumn<bool>("answeredFirst"); // the mode's answer comes before the form opens
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("desc");       // typed on the form, none: left as opened
        QTest::addColumn<int>("formMode");       // chosen on the form, -1: none
        QTest::addColumn<int>("mode");           // the form's mode at the end, and its save's

        // The success answer carries no mode, so the manager has to remember which one it asked
        // for. A refusal arrives as a pinUpdate with error 1, the same element that answers a PIN
        // change.
        const QString done = QStringLiteral("<authModeUpdate/>");
        const QString refused = QStringLiteral("<pinUpdate msg=\"Można zmienić tylko własne urządzenie\" error=\"1\"/>");
        QTest::newRow("answered, then opened") << true << done << "Nowy opis" << -1 << 2;
        QTest::newRow("answered while the form is changed") << false << done << "Nowy opis" << -1 << 2;
        QTest::newRow("answered while the form is as opened") << false << done << QString() << -1 << 2;
        // The user picks 1 on the form while 2 is on its way. The form and its save keep 1,
        // although the PIN page ends at 2.
        QTest::newRow("the user's choice on the form stays") << false << done << "Nowy opis" << 1 << 1;
        // The refusal takes the mode back to 0, yet the typed description stays: each field
        // follows the server only as long as the user has not changed it.
        QTest::newRow("refused while the form is changed") << false << refused << "Nowy opis" << -1 << 0;
        QTest::newRow("refused while the form is as opened") << false << refused << QString() << -1 << 0;
    }

    // The own mode chosen on the PIN page (2) is this client's device's:
    // its form opens with it while it is on its way and after its answer,
    // follows its answer or refusal as it follows another panel's change
    // (refilled as opened, the user's change kept), and its save sends the
    // mode the controller holds or the user chose on it, never the one
    // before.
    void ownModeInTheDevicesForm()
    {
        QFETCH(bool, answeredFirst);
        QFETCH(QString, answer);
        QFETCH(QString, desc);
        QFETCH(int, formMode);
        QFETCH(int, mode);
        AccessRig rig;
        Singleton::getInstance()->cdId = 3;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel"), QStringLiteral("cd_desc=\"Salon\"")));
        rig.ui.cd_pinPageButton->click();
        // findData turns mode 2 into its row, since savePinAuthMode takes a row.
        rig.devices->savePinAuthMode(rig.ui.cd_pinAuthMode_2->findData(2));
        // The answer comes at one of two moments, here or after the form was opened and changed,
        // so exactly one of the two updateDevices calls runs per row.
        if (answeredFirst)
            rig.updateDevices(answer);
        rig.ui.cd_list->click();
        rig.devices->devFrameClicked(3);
        rig.devices->modClicked();
        QCOMPARE(rig.ui.cd_pinAuthMode->currentData().toInt(), 2);
        if (!desc.isEmpty())
            rig.ui.cd_descEdit->setPlainText(desc);
        // -1 marks no choice because 0 is itself a mode, hence the test for >= 0.
        if (formMode >= 0)
            rig.ui.cd_pinAuthMode->setCurrentIndex(rig.ui.cd_pinAuthMode->findData(formMode));
        if (!answeredFirst)
            rig.updateDevices(answer);
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 1);
        QCOMPARE(rig.ui.cd_pinAuthMode->currentData().toInt(), mode);
        const QString shownDesc = desc.isEmpty() ? QStringLiteral("Salon") : desc;
        QCOMPARE(rig.ui.cd_descEdit->toPlainText(), shownDesc);
        // The PIN page shows what the controller holds and ignores the form: after a success it is
        // 2 even in the row where the form ends at 1, and after a refusal 0.
        QCOMPARE(rig.ui.cd_pinAuthMode_2->currentData().toInt(), answer.contains(QLatin1String("error=\"1\"")) ? 0 : 2);

        rig.devices->saveDevClicked();
        const QDomElement sent = AccessRig::command(rig.devicesSent);
        QCOMPARE(sent.tagName(), QStringLiteral("modDev"));
        QCOMPARE(sent.attribute(QStringLiteral("pin_auth_mode")).toInt(), mode);
        QCOMPARE(sent.attribute(QStringLiteral("cd_desc")), shownDesc);
    }

    // The history: a search for the picked device, the reply's rows, the
    // activity kinds replaced (not doubled) by a second login, and no search
    // at all for a device deleted since it was picked.
    void history()
    {
        AccessRig rig;
        rig.feedDevices(AccessRig::device(3, QStringLiteral("Panel")) + AccessRig::device(4, QStringLiteral("Telefon")));
        const QDomElement activities = AccessRig::element(
            QStringLiteral("<allActivities><a usa_id=\"1\" text=\"Wszystko\"/><a usa_id=\"2\" text=\"Logowania\"/></allActivities>"));
        rig.devices->xmlAllActivities(activities);
        rig.devices->xmlAllActivities(activities);
        QCOMPARE(rig.ui.cd_histActivityCombo->count(), 2);

        rig.devices->devFrameClicked(4);
        // Opening the history searches at once, without a click on the search button, for the
        // device picked in the list.
        rig.devices->historyClicked();
        QCOMPARE(rig.ui.cd_stackedWidget->currentIndex(), 3);
        const QDate today = QDate::currentDate();
        // The default range runs from 30 days back at 00:00 to today at 23:59, so a search on 31
        // January starts on 1 January. Activity 1 is the first entry of the list fed above.
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.devicesSent),
                                  QStringLiteral("<request><module name=\"clientDeviceMgr\"><histDev cd_id=\"4\" "
                                                 "la_from=\"%1 00:00\" la_to=\"%2 23:59\" la_activity=\"1\"/></module></request>")
                                      .arg(today.addDays(-30).toString(QStringLiteral("yyyy-MM-dd")),
                                           today.toString(QStringLiteral("yyyy-MM-dd")))),
                 QString());
        // The second row has an unknown device and a date that is no date. It must still become a
        // table row, not be dropped.
        rig.updateDevices(QStringLiteral("<histDev><r cd_id=\"4\" la_date=\"2026-12-01 10:00\" la_error=\"0\" actor_type=\"160\" "
                                         "actor_value=\"Zalogowano\"/><r cd_id=\"9\" la_date=\"x\" la_error=\"2\" "
                                         "actor_type=\"160\" actor_value=\"Błąd\"/></histDev>"));
        QTableWidget *table = rig.ui.cd_histTable;
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Telefon"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Brak urządzenia o id:9"));
        // The row's la_error of 2 is what paints this cell red.
        QCOMPARE(table->item(1, 2)->background().color(), QColor(Qt::red));
        QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
        // Clearing removes the cells but keeps the row count, and item() returns null for a cell
        // without an item.
        rig.devices->histClearClicked();
        QCOMPARE(table->rowCount(), 2);
        QVERIFY(!table->item(0, 0));

        rig.updateDevices(QStringLiteral("<delDev msg=\"\" error=\"0\" cd_id=\"4\"/>"));
        // The count is taken after the deletion and serves as the baseline: neither the history
        // button with the deleted device picked nor a search with an empty combo may add to it.
        const int sent = rig.devicesSent.size();
        rig.devices->historyClicked();
        rig.ui.cd_histDevCombo->setCurrentIndex(-1);
        rig.devices->histSearchClicked();
        QCOMPARE(rig.devicesSent.size(), sent);
    }
    // A controller update first names the client devices whose program
    // versions would not serve the new controller, and sends nothing yet.
    void controllerUpdateNamesTheDevicesLeftBehind()
    {
        AccessRig rig;
        Singleton *s = Singleton::getInstance();
        // The table belongs to Singleton, which outlives this test, so it is kept here and put
        // back at the end.
        const QMap<int, QList<int>> versions = s->serverVersions;
        // The update below offers version 22. The entry for 21 lists it and the entry for 20 does
        // not, so Panel with version 21 can go on while Telefon with version 20 is left behind.
        s->serverVersions = {{20, {20, 21}}, {21, {21, 22}}};
        rig.feedDevices(QStringLiteral("<d cd_id=\"3\" cd_type=\"1\" cd_name=\"Panel\" cd_active=\"1\" cd_version=\"21\"/>"
                                       "<d cd_id=\"4\" cd_type=\"2\" cd_name=\"Telefon &lt;Ani&gt;\" cd_active=\"1\" "
                                       "cd_version=\"20\" cd_last_login=\"2026-12-01 10:00\"/>"));
        // Declared after the rig, so it is destroyed first, while the widgets it uses still exist.
        UpdateMgr update(nullptr, &rig.ui);
        // This link lets the update manager learn about outdated devices; it holds no device list
        // of its own here.
        linkStaleDevices(&update, rig.devices);
        QSignalSpy sent(&update, &UpdateMgr::sendToServer);
        QDomDocument info;
        info.setContent(QStringLiteral("<module name=\"serverUpdate\"><updateInfo new_version=\"22\" min_client=\"20\" "
                                       "error=\"0\"/></module>"));
        update.updateUpdateServerInfo(info.documentElement());
        rig.ui.cp_updateButton->click();
        QCOMPARE(sent.size(), 0);
        QString shown;
        // The warning is looked for in the labels of every top-level widget, so the test does not
        // depend on which window or dialog shows it.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            for (QLabel *label : top->findChildren<QLabel *>())
                shown += label->text();
        }
        // The name was escaped in the XML and appears here with plain angle brackets, so it is
        // decoded once and not escaped again. On failure the whole collected text is printed.
        QVERIFY2(shown.contains(QStringLiteral("Telefon <Ani> ostatnie logowanie:2026-12-01 10:00")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("Panel ostatnie")));
        s->serverVersions = versions;
    }
};

// The class with Q_OBJECT sits in a .cpp file, so the .moc below must be included after it;
// otherwise its meta-object code would be missing at link time.
TARVO_TEST(ClientDeviceMgrTest)
#include "client-device-mgr-test.moc"
