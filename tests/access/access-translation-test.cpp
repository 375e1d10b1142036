/*
 * Runs the access pages without a controller under an English language scope: documents fed
 * through the rig and direct calls of the pages' click handlers bring up texts that are then
 * compared with their English wording.
 */
#include "access-rig.h"
#include "common/test-registry.h"
#include "keyboard/language-scope.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The access pages in English: the texts of the device list, the PIN modes
// and the account texts come from the translation.
class AccessTranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void english()
    {
        // Declared before the rig, the scope is in force while the pages set up their texts, and
        // it ends only after the rig is destroyed.
        LanguageScope english(QStringLiteral("en"));
        AccessRig rig;
        // Version 20 reads as 2.0 and type 2 as the phone; cd_active 0 gives the inactive text.
        rig.feedDevices(QStringLiteral("<d cd_id=\"3\" cd_type=\"2\" cd_name=\"P\" cd_active=\"0\" cd_version=\"20\"/>"));
        const ClientDeviceDataStruct *dev = rig.devices->devices().value(3);
        QCOMPARE(dev->typeLabel->text(), QStringLiteral("Phone/iPhone (2.0)"));
        QCOMPARE(dev->activeLabel->text(), QStringLiteral("Device marked as inactive"));
        QCOMPARE(rig.ui.cd_pinAuthMode->itemText(1), QStringLiteral("When connected over the Internet"));
        QCOMPARE(rig.ui.cd_pinPageButton->text(), QStringLiteral("My PIN"));
        QCOMPARE(rig.users->getUserById(9), QStringLiteral("No user of id:9"));
        rig.users->addClicked();
        // The new account's name is still empty, so saving ends in the page's message.
        rig.users->saveUserClicked();
        QCOMPARE(rig.ui.us_accPageText->text(), QStringLiteral("Enter the user name"));
        // A record gone while it was chosen.
        rig.users->userFrameClicked(9);
        rig.users->modClicked();
        QCOMPARE(rig.ui.us_accPageText->text(), QStringLiteral("This account is no longer there"));
        // Only device 3 was fed, so id 9 finds no record when the change is opened.
        rig.devices->devFrameClicked(9);
        rig.devices->modClicked();
        QCOMPARE(rig.ui.cd_devPageText->text(), QStringLiteral("This device is no longer there"));
        QCOMPARE(RecordPage::gaveUpText(QStringLiteral("modDev")),
                 QStringLiteral("The controller did not confirm the device's change"));
        // A device that holds no expiry date shows none.
        rig.feedDevices(AccessRig::device(4, QStringLiteral("Telefon")));
        // The rig's device row has cd_valid_unlimited but no cd_valid_to.
        rig.devices->devFrameClicked(4);
        rig.devices->modClicked();
        QCOMPARE(rig.ui.cd_validToEdit->text(), QStringLiteral("no date"));
        rig.authDoc(QStringLiteral("<authReq type=\"2\"/>"));
        rig.ui.ap_okUserButton->click();
        QCOMPARE(rig.ui.ap_feedback->text(), QStringLiteral("Enter the user name"));
    }
};

TARVO_TEST(AccessTranslationTest)
#include "access-translation-test.moc"
