/*
 * Turns numeric actor, command, device and error codes into translated text for labels, lists and
 * messages, and fills the pickers from which a user chooses commands, actors and error types.
 * Fixed wording comes either from switches or from maps that the constructor builds through
 * retranslate, while names of individual actors are fetched through the lookup methods on each
 * call. Longer descriptions are assembled from the smaller name methods, so a change of wording in
 * one of those shows up in several places. Command error texts are the exception: they are unknown
 * until xmlAllCmdErrors has read them, and they survive a language change.
 */
#include "catalogue/actor-mgr.h"

#include "core/actor-list-model.h"
#include "core/singleton.h"

#include <QComboBox>
#include <QDebug>
#include <QDomElement>
#include <QListWidget>
#include <QListWidgetItem>
#include <QLocale>
#include <QSignalBlocker>

namespace {

// Needed because the form of QString::arg that fills several places in one call takes strings.
// Filling them in one call matters: with chained calls, a "%2" inside an actor's name would be
// taken for a placeholder by the next call.
QString num(int value)
{
    return QString::number(value);
}

// Refills a command picker without reporting the change as a choice.
void fillCombo(QComboBox *combo, const QMap<int, QString> &names, const QList<int> &codes)
{
    // Holds back the combo's signals until the function returns. Clearing and refilling both move
    // the current index, and slots connected to it would otherwise run as if the user had picked
    // something.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int code : codes)
        combo->addItem(names.value(code), code);
}

// Only appends, in the order of ids; a caller that reuses a widget has to clear it first.
void addErrorItems(QListWidget *widget, const QMap<int, QString> &names, const QList<int> &ids)
{
    for (int id : ids) {
        // Passing the widget as parent both inserts the item and hands its ownership to the list,
        // so nothing here deletes it.
        auto *item = new QListWidgetItem(names.value(id), widget);
        item->setData(ActorListModel::IdRole, id);
        item->setSizeHint(QSize(100, 30));
    }
}

} // namespace

ActorMgr::ActorMgr(QObject *parent, const ActorDirectory *actors)
    : QObject(parent),
      actors(actors)
{
    // Fills the text maps at once; until this has run, map-based names such as getCmdName would
    // give their fallbacks.
    retranslate();
}

// The maps hold finished translations, not keys, so they must be rebuilt after each change of
// language. cmdErrorMap is left alone because its texts come from XML and could not be recreated
// here. Combos and lists already filled keep copies of the old text until they are filled again.
void ActorMgr::retranslate()
{
    xcDevTypeMap.clear();
    dvDevTypeMap.clear();
    displayErrorMap.clear();
    cmdMap.clear();
    createDevTypeMaps();
    createDisplayErrorMap();
    prepareCmdMap();
}

// ---------------------------------------------------------------- tables

void ActorMgr::createDevTypeMaps()
{
    xcDevTypeMap.insert(XcUndefined, tr("Nie zdefiniowane"));
    xcDevTypeMap.insert(XcTaaSingle, tr("CTAASingle"));
    xcDevTypeMap.insert(XcTaaDual, tr("CTAADual"));
    xcDevTypeMap.insert(XcTaaQuad, tr("CTAAQuad"));
    xcDevTypeMap.insert(XcSensorTemperature, tr("CRCASensor Temperature"));
    xcDevTypeMap.insert(XcSwitch, tr("CSASwitch"));
    xcDevTypeMap.insert(XcDimmer, tr("CDADimmer"));
    xcDevTypeMap.insert(XcJalo, tr("CJAUJalo"));
    xcDevTypeMap.insert(XcBinaryInput230, tr("CBEUBinaryInput230"));
    xcDevTypeMap.insert(XcBinaryInputBattery, tr("CBEUBinaryInputBattery"));
    xcDevTypeMap.insert(XcTeuSensor, tr("CTEUSensor"));
    xcDevTypeMap.insert(XcAeeAnalog, tr("CAEEAnalog"));
    xcDevTypeMap.insert(XcAaeAnalog, tr("CAAEAnalog"));
    xcDevTypeMap.insert(XcRoomManager, tr("Room Manager"));
    xcDevTypeMap.insert(XcJaloSecure, tr("CJAUJaloSecure"));
    xcDevTypeMap.insert(XcMotion, tr("CBMAMotion"));
    xcDevTypeMap.insert(XcRemote2, tr("Pilot dwukanałowy"));
    xcDevTypeMap.insert(XcRemote12, tr("Pilot 12 kanałowy bez LCD"));
    xcDevTypeMap.insert(XcRemote12Lcd, tr("Pilot 12 kanałowy z LCD"));
    xcDevTypeMap.insert(XcSensorHumidity, tr("CRCASensor Humidity"));
    xcDevTypeMap.insert(XcHrvValve, tr("Zawór bateryjny HRV"));
    xcDevTypeMap.insert(XcHeat12, tr("CHAZ_Heat12"));
    xcDevTypeMap.insert(XcSwitchNg, tr("CSASwitch NG"));

    // Read by getDvGatewayName only. getDvDevTypeName has its own switch with a different text for
    // DvUndefined, so a new type has to be added in both places.
    dvDevTypeMap.insert(DvUndefined, tr("Nieznany typ"));
    dvDevTypeMap.insert(DvQuad, tr("DVQUAD"));
    dvDevTypeMap.insert(DvLink, tr("DVLINK"));
}

void ActorMgr::createDisplayErrorMap()
{
    displayErrorMap.insert(DispErrNone, tr("Nie wyświetlaj błędów"));
    displayErrorMap.insert(DispErrCommunication, tr("Wszystkie błędy komunikacji"));
    displayErrorMap.insert(DispErrLowBattery, tr("Słaba bateria"));
    displayErrorMap.insert(DispErrNoSignal24h, tr("Brak sygnału od 24 godzin"));
    displayErrorMap.insert(DispErrNoSignal7d, tr("Brak sygnału od 7 dni"));
    displayErrorMap.insert(DispErrNoSignal30d, tr("Brak sygnału od 30 dni"));
    displayErrorMap.insert(DispErrValveStuck, tr("Zawór się zacina"));
    displayErrorMap.insert(DispErrValveRangeSmall, tr("Zakres pracy zaworu zbyt mały"));
    displayErrorMap.insert(DispErrValveRangeLarge, tr("Zakres pracy zaworu zbyt duży"));
    displayErrorMap.insert(DispErrValveDeepSleep, tr("Zawór w trybie głębokiego snu"));
}

void ActorMgr::prepareCmdMap()
{
    // This entry is the prompt shown at the top of a picker, not the name of a command.
    // getActorCmdName words the same code as "Brak komendy".
    cmdMap.insert(CmdNone, tr("Wybierz komendę..."));
    const QString on = tr("Włącz");
    const QString off = tr("Wyłącz");
    const QString smoothOn = tr("Włącz płynnie");
    const QString smoothOff = tr("Wyłącz płynnie");
    const QString brighter = tr("Jaśniej");
    const QString darker = tr("Ciemniej");
    const QString program = tr("Włącz program");
    const QString open = tr("Otwórz");
    const QString close = tr("Zamknij");
    const QString stop = tr("Zatrzymaj");
    const QString percent = tr("Ustaw % otwarcia");
    // Codes of different actor kinds share one translated string, so the picker reads alike for
    // all of them. The wording is separate from getActorCmdName, which says "Uruchom funkcje" for
    // CmdFunctionRun. Codes that pickers do not offer, such as CmdCheck or CmdValveOpen, get no
    // entry in this map.
    for (int code : {CmdOn, CmdDimOn, CmdRgbOn, CmdFunctionRun})
        cmdMap.insert(code, on);
    for (int code : {CmdOff, CmdDimOff, CmdRgbOff, CmdFunctionStop})
        cmdMap.insert(code, off);
    for (int code : {CmdDimSmoothOn, CmdRgbSmoothOn})
        cmdMap.insert(code, smoothOn);
    for (int code : {CmdDimSmoothOff, CmdRgbSmoothOff})
        cmdMap.insert(code, smoothOff);
    for (int code : {CmdDimBrighter, CmdRgbBrighter})
        cmdMap.insert(code, brighter);
    for (int code : {CmdDimDarker, CmdRgbDarker})
        cmdMap.insert(code, darker);
    for (int code : {CmdDimProgram, CmdRgbProgram})
        cmdMap.insert(code, program);
    cmdMap.insert(CmdRgbColor, tr("Włącz kolor"));
    for (int code : {CmdJaloOpen, CmdMotorOpen, CmdWindowOpen})
        cmdMap.insert(code, open);
    for (int code : {CmdJaloClose, CmdMotorClose, CmdWindowClose})
        cmdMap.insert(code, close);
    for (int code : {CmdJaloStop, CmdMotorStop, CmdWindowStop})
        cmdMap.insert(code, stop);
    for (int code : {CmdJaloPercent, CmdMotorPercent})
        cmdMap.insert(code, percent);
    cmdMap.insert(CmdPause, tr("Pauza wykonania"));
    cmdMap.insert(CmdTaskDeactivate, tr("Dezaktywuj"));
    cmdMap.insert(CmdTaskActivate, tr("Aktywuj"));
}

// ---------------------------------------------------------------- actors and models

QString ActorMgr::getActorName(PanelActorTypes actor_type, int actor_id)
{
    // These types are handled here and not in commonActorName because getDeviceName calls that
    // method too and does not name them: ActorHeating, for example, is a room here but an unknown
    // device there. A type wanted in both belongs in commonActorName.
    switch (int(actor_type)) {
    case ActorNone:
        return tr("Brak typu urządzenia");
    case ActorDimmerGroup:
    case ActorRgbGroup:
        return circuitMgrLookup(CircuitQuery::GroupName, actor_id);
    case ActorJaloGroup:
        return jaloMgrLookup(JaloQuery::GroupName, actor_id);
    // fillInActorListWidget marks the windows of its list with ActorLogicWindow; the id is still a
    // plain window id, so both types share one lookup.
    case ActorLogicWindow:
    case ActorWindow:
        return windowMgrLookup(WindowQuery::WindowName, actor_id);
    case ActorWindowMotorGroup:
        return windowMgrLookup(WindowQuery::MotorGroupName, actor_id);
    case ActorWindowGroup:
        return windowMgrLookup(WindowQuery::WindowGroupName, actor_id);
    case ActorHeating:
        return roomMgrLookup(actor_id);
    case ActorPanelFunction:
        return controlPanelMgrLookup(actor_id);
    case ActorStateMachine:
        return stateMachineMgrLookup(StateMachineQuery::Name, actor_id);
    default:
        break;
    }
    // An empty optional means that the type is not covered. An unknown id of a covered type still
    // returns a text, the lookup's fallback, and so never reaches the warning below.
    if (const std::optional<QString> name = commonActorName(actor_type, actor_id))
        return *name;
    qWarning().nospace() << "ActorMgr::getActorName::getActorName unknown actor_type:"
                         << int(actor_type) << " actor_id:" << actor_id;
    return tr("Nieznany aktor typ:%1 id:%2").arg(num(actor_type), num(actor_id));
}

// Names that commands and devices give an actor alike.
std::optional<QString> ActorMgr::commonActorName(int actor_type, int actor_id) const
{
    switch (actor_type) {
    case ActorValve:
        return wateringMgrLookup(actor_id);
    case ActorCircuit:
    case ActorDimmer:
    case ActorRgb:
        return circuitMgrLookup(CircuitQuery::Name, actor_id);
    case ActorCircuitGroup:
        return circuitMgrLookup(CircuitQuery::GroupName, actor_id);
    case ActorJalo:
        return jaloMgrLookup(JaloQuery::Name, actor_id);
    case ActorWindowMotor:
        return windowMgrLookup(WindowQuery::MotorName, actor_id);
    case ActorMotionSensor:
        return motionMgrLookup(MotionQuery::SensorName, actor_id);
    case ActorWindowSensor:
        return windowMgrLookup(WindowQuery::SensorName, actor_id);
    // Dusk, rain and wind sensors get a fixed text and the id is ignored, so two sensors of one
    // kind cannot be told apart by name.
    case ActorDuskSensor:
        return tr("Czujnik zmierzchu");
    case ActorTempSensor:
        return tempSensorMgrLookup(TempSensorQuery::Name, actor_id);
    case ActorRadiator:
        return radiatorMgrName(actor_id);
    case ActorRainSensor:
        return tr("Czujnik deszczu");
    case ActorHeatZone:
        return heatZoneMgrName(actor_id);
    case ActorHumiditySensor:
        return humidityMgrLookup(actor_id);
    case ActorWindSensor:
        return tr("Czujnik wiatru");
    case ActorHrv:
        return hrvMgrName(actor_id);
    case ActorKontrakton:
        return stateMachineMgrLookup(StateMachineQuery::KontraktonName, actor_id);
    case ActorCounter:
        return counterMgrLookup(actor_id);
    case ActorPause:
        return tr("Pauza wykonania");
    default:
        return std::nullopt;
    }
}

QString ActorMgr::getActorTypeName(PanelActorTypes actor_type)
{
    // Names the kind and not the individual actor, so the group types of circuits, dimmers and RGB
    // collapse into one text. A new actor type needs a case here as well as in the name methods,
    // or it is logged and shown by number.
    switch (int(actor_type)) {
    case ActorNone:
        return tr("Brak typu urządzenia");
    case ActorValve:
        return tr("Zawór nawadniania");
    case ActorCircuit:
        return tr("Obwód elektryczny");
    case ActorCircuitGroup:
    case ActorDimmerGroup:
    case ActorRgbGroup:
        return tr("Grupa obwodów");
    case ActorDimmer:
        return tr("Obwód elektryczny (ściemniacz)");
    case ActorRgb:
        return tr("Obwód RGB");
    case ActorJalo:
        return tr("Roleta");
    case ActorJaloGroup:
        return tr("Grupa rolet");
    case ActorWindowMotor:
        return tr("Silnik okna");
    case ActorWindowMotorGroup:
        return tr("Grupa silników okna");
    case ActorWindow:
        return tr("Okno");
    case ActorWindowGroup:
        return tr("Grupa okien");
    case ActorHeating:
    case ActorHeatZone:
        return tr("Ogrzewanie");
    case ActorMotionSensor:
        return tr("Czujnik ruchu");
    case ActorWindowSensor:
        return tr("Czujnik okna");
    case ActorButton:
        return tr("Przycisk");
    case ActorPanelFunction:
        return tr("Funkcja VRM");
    case ActorDuskSensor:
        return tr("Czujnik zmierzchu");
    case ActorTempSensor:
        return tr("Czujnik temperatury");
    case ActorRadiator:
        return tr("Radiator");
    case ActorRainSensor:
        return tr("Czujnik deszczu");
    case ActorHumiditySensor:
        return tr("Czujnik wilgotności");
    case ActorWindSensor:
        return tr("Czujnik wiatru");
    case ActorStateMachine:
        return tr("Obiekt");
    case ActorHrv:
        return tr("Zawór bateryjny (HRV)");
    case ActorKontrakton:
        return tr("Kontrakton");
    case ActorXcGateway:
        return tr("Bramka xComfort");
    case ActorDvGateway:
        return tr("Bramka Dovanta");
    case ActorPause:
        return tr("Pauza wykonania");
    default:
        qWarning().nospace() << "ActorMgr::getActorTypeName unknown actor_type:" << int(actor_type);
        return tr("Nieznany aktor typ:%1").arg(num(actor_type));
    }
}

QString ActorMgr::getXcDevTypeName(DeviceTypes dev_type)
{
    // The fallback is for codes missing from the map. XcUndefined has an entry, so it reads "Nie
    // zdefiniowane" instead.
    return xcDevTypeMap.value(dev_type, tr("Nieznany typ urządzenia"));
}

QString ActorMgr::getDvDevTypeName(DvDevTypes dev_type)
{
    switch (int(dev_type)) {
    case DvUndefined:
        return tr("Nie zdefiniowany typ");
    case DvQuad:
        return tr("DVQUAD");
    case DvLink:
        return tr("DVLINK");
    default:
        return tr("Nienznay typ");
    }
}

QString ActorMgr::getDvGatewayName(DvDevTypes dev_type)
{
    return dvDevTypeMap.value(dev_type, tr("Nieznany typ"));
}

// Logic and motion type names are asked of the directory on each call and not kept in the maps, so
// retranslate has nothing to rebuild for them.
QString ActorMgr::getLogicConfigName(int logic_config_type)
{
    return logicMgrLookup(LogicQuery::ConfigName, logic_config_type);
}

QString ActorMgr::getLogicName(int logic_type)
{
    return logicMgrLookup(LogicQuery::Name, logic_type);
}

QString ActorMgr::getMotionConfigTypeName(int mc_type)
{
    return motionMgrLookup(MotionQuery::ConfigTypeName, mc_type);
}

// ---------------------------------------------------------------- commands

QString ActorMgr::getCmdName(PanelCmdTypes cmd_type)
{
    // CmdNone is in the map, so it returns the picker's prompt and not the unknown-command text.
    return cmdMap.value(cmd_type, tr("Nieznana komenda"));
}

// Describes a command together with its value in the form it arrived, as text. A program or colour
// therefore appears by its raw value: CmdDimProgram with "4" gives "Włącz program, program:4",
// without the name lookup that createCmdDesc does.
QString ActorMgr::getActorCmdName(PanelCmdTypes actor_cmd, QString actor_value)
{
    switch (int(actor_cmd)) {
    case CmdNone:
        return tr("Brak komendy");
    case CmdOn:
    case CmdRgbOn:
        return tr("Włącz");
    case CmdOff:
    case CmdDimOff:
    case CmdRgbOff:
        return tr("Wyłącz");
    case CmdCheck:
    case CmdDimCheck:
    case CmdJaloCheck:
    case CmdMotorCheck:
    case CmdRgbCheck:
    case CmdValveCheck:
    case CmdValveCheck2:
        return tr("Sprawdź status");
    // Kept apart from CmdOn and CmdRgbOn because this text includes the value.
    case CmdDimOn:
        return tr("Włącz, wartość:%1").arg(actor_value);
    case CmdDimSmoothOn:
    case CmdRgbSmoothOn:
        return tr("Włącz płynnie, wartość:%1").arg(actor_value);
    case CmdDimSmoothOff:
    case CmdRgbSmoothOff:
        return tr("Wyłącz płynnie");
    case CmdDimBrighter:
    case CmdRgbBrighter:
        return tr("Jaśniej");
    case CmdDimDarker:
    case CmdRgbDarker:
        return tr("Ciemniej");
    case CmdDimStop:
    case CmdRgbStop:
        return tr("Stop ściemniania");
    case CmdDimProgram:
    case CmdRgbProgram:
        return tr("Włącz program, program:%1").arg(actor_value);
    case CmdJaloOpen:
    case CmdMotorOpen:
    case CmdWindowOpen:
        return tr("Otwórz");
    case CmdJaloClose:
    case CmdMotorClose:
    case CmdWindowClose:
        return tr("Zamknij");
    case CmdJaloStop:
    case CmdMotorStop:
    case CmdWindowStop:
        return tr("Zatrzymaj");
    case CmdJaloPercent:
    case CmdMotorPercent:
        return tr("Ustaw % otwarcia");
    case CmdRgbColor:
        return tr("Włącz kolor, kolor:%1").arg(actor_value);
    case CmdButtonUp:
        return tr("Przycisk w górę");
    case CmdButtonDown:
        return tr("Przycisk w dół");
    case CmdButtonLongUp:
        return tr("Przycisk długo w górę");
    case CmdButtonLongDown:
        return tr("Przycisk długo w dół");
    case CmdValveOpen:
    case CmdValveOpen2:
        return tr("Otwórz zawór");
    case CmdValveClose:
    case CmdValveClose2:
        return tr("Zamknij zawór");
    case CmdSetTemperature:
        return tr("Ustaw temperaturę, wartość:%1").arg(actor_value);
    case CmdSetProgram:
        return tr("Ustaw program, program:%1").arg(actor_value);
    case CmdFunctionRun:
        return tr("Uruchom funkcje");
    case CmdFunctionStop:
        return tr("Wyłącz funkcje");
    case CmdPauseReported:
        return tr("Pauza wykonania");
    default:
        return tr("Nieznana komenda id:%1, wartość:%2").arg(num(actor_cmd), actor_value);
    }
}

// Tells whether a command takes parameters for the given vendor. The list stays empty for a vendor
// without a case, so the answer is then false. CmdDimProgram, for example, gives true for Dovanta
// and false for xComfort.
bool ActorMgr::hasCmdParams(PanelCmdTypes cmd_type, VendorTypes actor_vendor)
{
    QList<int> withParams;
    switch (int(actor_vendor)) {
    case VendorNone:
        withParams = {CmdPause};
        break;
    case VendorXComfort:
        withParams = {CmdDimOn, CmdJaloPercent, CmdMotorPercent};
        break;
    case VendorDovanta:
        withParams = {CmdDimOn, CmdDimSmoothOn, CmdDimSmoothOff, CmdDimProgram, CmdRgbOn,
                      CmdRgbSmoothOn, CmdRgbSmoothOff, CmdRgbProgram, CmdRgbColor, CmdPause};
        break;
    case VendorWago:
        withParams = {CmdRgbOn, CmdRgbProgram, CmdRgbColor, CmdPause};
        break;
    default:
        break;
    }
    return withParams.contains(cmd_type);
}

// This overload decides by button mode instead of vendor. Modes 1 and 2 accept every command
// except CmdNone; modes 3 and 5, which fillInCmdCombo treats as a long press, accept only the four
// brighter and darker commands; other modes have no parameters.
bool ActorMgr::hasCmdParams(int button_mode, PanelCmdTypes cmd_type)
{
    switch (button_mode) {
    case 1:
    case 2:
        return cmd_type != CmdNone;
    case 3:
    case 5:
        return cmd_type == CmdDimBrighter || cmd_type == CmdDimDarker
               || cmd_type == CmdRgbBrighter || cmd_type == CmdRgbDarker;
    default:
        return false;
    }
}

// Writes through all three pointers without a test, so each must point to a valid int, even for a
// command that uses only the first value.
void ActorMgr::setDefaultCmdValues(int *cmd_value1, int *cmd_value2, int *cmd_value3,
                                   VendorTypes actor_vendor)
{
    // Full brightness depends on the vendor's scale: xComfort values are percentages, as the
    // percent sign in createCmdDesc shows, and the others run up to 255.
    const int value = actor_vendor == VendorXComfort ? 100 : 255;
    *cmd_value1 = value;
    *cmd_value2 = value;
    *cmd_value3 = value;
}

QString ActorMgr::getTimeString(int cmd_time)
{
    // The time counts hundredths of a second, and the integer division cuts it to tenths before
    // the conversion to a decimal. 1234 becomes 123 and is shown as 12.3, while 59 becomes 5 and
    // is shown as 0.5. The locale supplies the decimal separator, and the 'g' format drops a
    // trailing zero, so 2000 reads 20.
    const int tenths = cmd_time / 10;
    return tr("%1 sekundy").arg(Singleton::getInstance()->locale.toString(tenths / 10.0, 'g', 6));
}

QString ActorMgr::getPauseTimeString(int cmd_pause)
{
    // Splits whole seconds into minutes and the rest, and prints both parts even when one is zero:
    // 125 gives 2 minutes and 5 seconds, 45 gives 0 minutes and 45 seconds. Each part is
    // translated on its own before the two are joined.
    return QStringLiteral("%1 %2").arg(tr("%1 minut").arg(cmd_pause / 60),
                                       tr("%1 sekund").arg(cmd_pause % 60));
}

// Type 1 is a weekly schedule that uses days, and type 2 is a single day that uses date. For other
// types both are ignored and the text starts with the hour.
QString ActorMgr::getTimeDesc(int date_type, QDate date, QTime time, QList<int> days, int active)
{
    QString text;
    if (date_type == 1) {
        text += tr("Cyklicznie: ");
        // Only the number of entries is tested, so the list is expected to hold each weekday once
        // at most.
        if (days.size() == 7) {
            text += tr("Każdego dnia, ");
        } else {
            const QLocale &locale = Singleton::getInstance()->locale;
            // QLocale counts days from 1 for Monday to 7 for Sunday, and days has to use the same
            // numbering. In a Polish locale, 1 and 3 add "poniedziałek, środa, " and the trailing
            // comma leads on to the hour.
            for (int day : days)
                text += QStringLiteral("%1, ").arg(locale.dayName(day, QLocale::LongFormat));
        }
    } else if (date_type == 2) {
        text += tr("Data: %1, ").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
    }
    text += tr("godzina: %1").arg(time.toString(QStringLiteral("hh:mm")));
    // Only zero marks an inactive entry; other values add nothing.
    if (active == 0)
        text += tr(". NIE AKTYWNE");
    return text;
}

// ---------------------------------------------------------------- descriptions

QString ActorMgr::createCmdDesc(PanelCmdTypes cmd_type, PanelActorTypes actor_type, int actor_id,
                                VendorTypes actor_vendor, int v1, int v2, int v3, int cmd_pause,
                                int cmd_time, int cmd_program, int cmd_color)
{
    qDebug().nospace() << "ActorMgr::createCmdDesc cmd_type:" << int(cmd_type)
                       << " actor_type:" << int(actor_type) << " actor_id:" << actor_id;
    const QString actorName = getActorName(actor_type, actor_id);
    // A pause without a vendor shows its length in place of the command name, so it leaves before
    // the common text is built. For ActorPause and 90 seconds the result is "Pauza wykonania: 1
    // minut 30 sekund".
    if (actor_vendor == VendorNone && cmd_type == CmdPause)
        return tr("%1: %2").arg(actorName, getPauseTimeString(cmd_pause));

    // A command missing from cmdMap leaves an empty string after the colon, since no default is
    // passed here, unlike in getCmdName.
    QString desc = tr("%1: %2").arg(actorName, cmdMap.value(cmd_type));
    // Parameters are added for xComfort and Dovanta only; for other vendors the description ends
    // with the command's name.
    if (actor_vendor == VendorXComfort) {
        switch (int(cmd_type)) {
        case CmdDimOn:
        case CmdDimSmoothOn:
            // The second percent sign is literal: arg replaces only a percent sign followed by a
            // number, so 60 gives "60%".
            desc += tr(" Wartość: %1%").arg(v1);
            break;
        case CmdJaloPercent:
        case CmdMotorPercent:
            desc += tr(" Wartość %1%").arg(v1);
            break;
        default:
            break;
        }
    } else if (actor_vendor == VendorDovanta) {
        switch (int(cmd_type)) {
        case CmdDimOn:
            desc += tr(" Wartość: %1").arg(v1);
            break;
        case CmdDimSmoothOn:
            desc += tr(" Wartość: %1 Czas zmiany: %2").arg(num(v1), getTimeString(cmd_time));
            break;
        // Of the parameters, only the duration matters for these commands; v1 to v3 are not shown.
        case CmdDimSmoothOff:
        case CmdDimBrighter:
        case CmdDimDarker:
        case CmdRgbSmoothOff:
        case CmdRgbBrighter:
        case CmdRgbDarker:
            desc += tr(" Czas zmiany: %1").arg(getTimeString(cmd_time));
            break;
        case CmdRgbOn:
            desc += tr(" Wartość: %1,%2,%3").arg(num(v1), num(v2), num(v3));
            break;
        case CmdRgbSmoothOn:
            desc += tr(" Wartość: %1,%2,%3 Czas zmiany: %4")
                        .arg(num(v1), num(v2), num(v3), getTimeString(cmd_time));
            break;
        case CmdDimProgram:
            // Programs and colours arrive as ids and are shown by name, with the lookup's own
            // fallback for an unknown id.
            desc += tr(" Program: %1").arg(dovantaMgrLookup(DovantaQuery::LedProgram, cmd_program));
            break;
        case CmdRgbProgram:
            desc += tr(" Program: %1").arg(dovantaMgrLookup(DovantaQuery::RgbProgram, cmd_program));
            break;
        case CmdRgbColor:
            desc += tr(" Kolor: %1").arg(dovantaMgrLookup(DovantaQuery::RgbColor, cmd_color));
            break;
        default:
            break;
        }
    }
    return desc;
}

// Returns the parameters alone, without actor or command name. The command is checked first and
// the vendor second, the reverse of createCmdDesc, so a command whose text does not depend on the
// vendor is described for every vendor. Commands without parameters give an empty string.
QString ActorMgr::getCmdParamString(PanelCmdTypes cmd_type, VendorTypes actor_vendor, int v1,
                                    int v2, int v3, int cmd_pause, int cmd_time, int cmd_program,
                                    int cmd_color)
{
    // The label is rich text (its line break is "<br>"), so names that the
    // controller chose are escaped.
    const bool xc = actor_vendor == VendorXComfort;
    const bool dv = actor_vendor == VendorDovanta;
    const QString unknownVendor = tr("Nieznany dostawca urządzenia");
    switch (int(cmd_type)) {
    case CmdDimOn:
        return tr("Wartość:%1").arg(v1);
    case CmdDimSmoothOn:
        if (xc)
            return tr("Wartość:%1").arg(v1);
        if (dv)
            return tr("Wartość:%1,<br>Czas zmiany:%2").arg(num(v1), getTimeString(cmd_time));
        return unknownVendor;
    case CmdDimSmoothOff:
    case CmdDimBrighter:
    case CmdDimDarker:
    case CmdRgbSmoothOff:
    case CmdRgbBrighter:
    case CmdRgbDarker:
        // For xComfort these commands show no parameter, so the label stays blank; that differs
        // from a vendor not covered here, which gets an explicit message.
        if (xc)
            return QString();
        if (dv)
            return tr("Czas zmiany:%1").arg(getTimeString(cmd_time));
        return unknownVendor;
    case CmdRgbOn:
        return tr("Wartość:%1,%2,%3").arg(num(v1), num(v2), num(v3));
    case CmdRgbSmoothOn:
        if (xc)
            return tr("Wartość:%1").arg(v1);
        if (dv)
            return tr("Wartość:%1,%2,%3<br>Czas zmiany:%4")
                .arg(num(v1), num(v2), num(v3), getTimeString(cmd_time));
        return unknownVendor;
    case CmdDimProgram:
        // Zero means that no program has been chosen yet. It is tested before the lookup so that
        // the label says "not set" and not "unknown program".
        if (cmd_program == 0)
            return tr("Program nie ustawiony");
        // Escaping is applied to the name before it is inserted; escaping the finished string
        // would also alter markup that a translation may contain.
        return tr("Program:%1").arg(dovantaMgrLookup(DovantaQuery::LedProgram, cmd_program).toHtmlEscaped());
    case CmdRgbProgram:
        if (cmd_program == 0)
            return tr("Program nie ustawiony");
        return tr("Program:%1").arg(dovantaMgrLookup(DovantaQuery::RgbProgram, cmd_program).toHtmlEscaped());
    case CmdRgbColor:
        if (cmd_color == 0)
            return tr("Kolor nie ustawiony");
        return tr("Kolor:%1").arg(dovantaMgrLookup(DovantaQuery::RgbColor, cmd_color).toHtmlEscaped());
    case CmdPause:
        return tr("Pauza: %1").arg(getPauseTimeString(cmd_pause));
    default:
        return QString();
    }
}

// ---------------------------------------------------------------- pickers

void ActorMgr::fillInCmdCombo(QComboBox *combo, PanelActorTypes actor_type, int button_mode,
                              VendorTypes actor_vendor)
{
    // The same two modes for which the button-mode overload of hasCmdParams accepts only brighter
    // and darker commands. The two places have to change together.
    const bool longPress = button_mode == 3 || button_mode == 5;
    // Placed first so that the picker opens on the prompt and not on a real command.
    QList<int> codes = {CmdNone};
    switch (int(actor_type)) {
    case ActorNone:
        break;
    case ActorCircuit:
    case ActorCircuitGroup:
        codes << CmdOn << CmdOff;
        break;
    case ActorDimmer:
    case ActorDimmerGroup:
    // An RGB group is offered the dimmer commands, not the RGB ones, so its stored command is one
    // of the CmdDim codes.
    case ActorRgbGroup:
        codes << CmdDimOn << CmdDimOff;
        // Holding a button changes the brightness step by step, so brighter and darker replace the
        // smooth switching commands rather than joining them.
        if (longPress)
            codes << CmdDimBrighter << CmdDimDarker;
        else
            codes << CmdDimSmoothOn << CmdDimSmoothOff;
        // Programs are offered for a single Dovanta dimmer; groups share this case but are
        // excluded by the type test.
        if (actor_type == ActorDimmer && actor_vendor == VendorDovanta)
            codes << CmdDimProgram;
        break;
    case ActorRgb:
        codes << CmdRgbOn << CmdRgbOff;
        // The vendor narrows the list further: Wago gets no smooth commands, but like Dovanta it
        // gets programs and colours. A Wago lamp without a long press thus offers the prompt, on,
        // off, program and colour.
        if (longPress)
            codes << CmdRgbBrighter << CmdRgbDarker;
        else if (actor_vendor != VendorWago)
            codes << CmdRgbSmoothOn << CmdRgbSmoothOff;
        if (actor_vendor == VendorDovanta || actor_vendor == VendorWago)
            codes << CmdRgbProgram << CmdRgbColor;
        break;
    case ActorJalo:
    case ActorJaloGroup:
        codes << CmdJaloOpen << CmdJaloClose << CmdJaloPercent << CmdJaloStop;
        break;
    case ActorWindowMotor:
    case ActorWindowMotorGroup:
        codes << CmdMotorOpen << CmdMotorClose << CmdMotorPercent << CmdMotorStop;
        break;
    case ActorWindow:
    case ActorWindowGroup:
        codes << CmdWindowOpen << CmdWindowClose << CmdWindowStop;
        break;
    case ActorPanelFunction:
        codes << CmdFunctionRun << CmdFunctionStop;
        break;
    case ActorHarmonogramTask:
    case ActorCronTask:
    case ActorLogicTask:
    case ActorMotionTask:
        codes << CmdTaskActivate << CmdTaskDeactivate;
        break;
    case ActorPause:
        // Assigns instead of appending, which drops the prompt: pause is the only entry and is
        // therefore selected straight away.
        codes = {CmdPause};
        break;
    default:
        // The combo is still refilled after the warning, with the prompt alone, so commands of a
        // previously shown actor do not linger.
        qWarning().nospace() << "ActorMgr::fillInCmdCombo unknown actor_type:" << int(actor_type);
        break;
    }
    fillCombo(combo, cmdMap, codes);
}

void ActorMgr::fillInMotionCmdCombo(QComboBox *combo, PanelActorTypes actor_type, int mc_type,
                                    VendorTypes actor_vendor)
{
    // Motion type 1 offers the commands that switch on, and every other value those that switch
    // off, so a rule cannot be given a command of the opposite direction.
    const bool on = mc_type == 1;
    const bool dv = actor_vendor == VendorDovanta;
    QList<int> codes = {CmdNone};
    switch (int(actor_type)) {
    case ActorNone:
        break;
    case ActorCircuit:
        codes << (on ? CmdOn : CmdOff);
        break;
    case ActorDimmer:
        if (on) {
            // Unlike in fillInCmdCombo, there is no button mode here: the smooth command is always
            // offered beside the plain one, and programs depend on the vendor alone.
            codes << CmdDimOn << CmdDimSmoothOn;
            if (dv)
                codes << CmdDimProgram;
        } else {
            codes << CmdDimOff << CmdDimSmoothOff;
        }
        break;
    case ActorRgb:
        if (on) {
            codes << CmdRgbOn << CmdRgbSmoothOn;
            if (dv)
                codes << CmdRgbProgram << CmdRgbColor;
        } else {
            codes << CmdRgbOff << CmdRgbSmoothOff;
        }
        break;
    default:
        qWarning().nospace() << "ActorMgr::fillInMotionCmdCombo unknown actor_type:"
                             << int(actor_type);
        break;
    }
    fillCombo(combo, cmdMap, codes);
}

void ActorMgr::fillInActorListWidget(QListWidget *widget, int LCType)
{
    widget->clear();
    // Stores type, id and vendor in the item under separate roles, because an id identifies an
    // actor only together with its type. The widget owns the items, and the clear above deletes
    // those of the previous list.
    auto addItem = [widget](const QString &text, int actor_type, int actor_id, int vendor) {
        auto *item = new QListWidgetItem(text, widget);
        item->setData(ActorListModel::ActorTypeRole, actor_type);
        item->setData(ActorListModel::ActorIdRole, actor_id);
        item->setData(ActorListModel::VendorRole, vendor);
        item->setSizeHint(QSize(100, 40));
    };
    // Stamps every record with the xComfort vendor, so it suits only lists whose actors all belong
    // to that vendor. Capturing addItem by reference is fine because neither lambda outlives this
    // call.
    auto addRecords = [&addItem](const QList<ActorRecord> &records, int actor_type) {
        for (const ActorRecord &record : records)
            addItem(record.name, actor_type, record.id, VendorXComfort);
    };

    switch (LCType) {
    case 1: {
        // These sensors are listed under the fixed names that commonActorName also gives them, and
        // record.name is not used. The three kinds share one list, which is why each item needs
        // its own actor type.
        const QString rain = tr("Czujnik deszczu");
        const QString dusk = tr("Czujnik zmierzchu");
        const QString wind = tr("Czujnik wiatru");
        for (const ActorRecord &sensor : rainSensorMgrSensors())
            addItem(rain, ActorRainSensor, sensor.id, VendorXComfort);
        for (const ActorRecord &sensor : lightSensorMgrSensors())
            addItem(dusk, ActorDuskSensor, sensor.id, VendorXComfort);
        for (const ActorRecord &sensor : windSensorMgrSensors())
            addItem(wind, ActorWindSensor, sensor.id, VendorXComfort);
        break;
    }
    case 2:
        addRecords(tempSensorMgrSensors(), ActorTempSensor);
        break;
    case 4:
        addRecords(stateMachineMgrObjects(), ActorStateMachine);
        break;
    case 5:
        // Circuits can belong to different vendors, so this loop passes on the vendor of each
        // record instead of using addRecords.
        for (const ActorRecord &circuit : circuitMgrCircuits())
            addItem(circuit.name, ActorCircuit, circuit.id, circuit.vendor);
        break;
    case 6:
        addRecords(jaloMgrBlinds(), ActorJalo);
        break;
    case 7:
        // Windows carry their own type in this list; getActorName treats it like ActorWindow.
        addRecords(windowMgrWindows(), ActorLogicWindow);
        break;
    case 8:
        addRecords(motionMgrSensors(), ActorMotionSensor);
        break;
    // A list type without a case leaves the widget empty, since it was cleared at the start.
    default:
        break;
    }
}

// Selects Dovanta circuits by one of two record flags: rgb when the argument is true, dimmer when
// it is false. The map orders the result by id and not by the directory's order, and were an id to
// occur twice, the later name would stay.
QMap<int, QString> ActorMgr::gatewayCircuits(bool rgb) const
{
    QMap<int, QString> circuits;
    for (const ActorRecord &circuit : circuitMgrCircuits()) {
        if (circuit.vendor == VendorDovanta && (rgb ? circuit.rgb : circuit.dimmer))
            circuits.insert(circuit.id, circuit.name);
    }
    return circuits;
}

QMap<int, QString> ActorMgr::getLedCircuits()
{
    return gatewayCircuits(false);
}

QMap<int, QString> ActorMgr::getRgbCircuits()
{
    return gatewayCircuits(true);
}

// ---------------------------------------------------------------- device errors

void ActorMgr::fillInDispXcErrTypes(QListWidget *widget, PanelActorTypes actor_type,
                                    DeviceTypes dev_type)
{
    // Collected first and added in one go at the end. The order in this list is the order on
    // screen, and the widget's existing items are kept.
    QList<int> ids;
    switch (int(actor_type)) {
    case ActorNone:
        break;
    case ActorValve:
    case ActorCircuit:
    case ActorDimmer:
    case ActorRgb:
    case ActorJalo:
    case ActorWindowMotor:
    case ActorRadiator:
    case ActorHeatZone:
    case ActorHrv:
        ids = {DispErrCommunication};
        // The battery and valve errors apply to one device model only, so they depend on dev_type
        // and not on the actor type: a radiator with another model offers just the communication
        // error.
        if (dev_type == XcHrvValve)
            ids << DispErrLowBattery << DispErrValveStuck << DispErrValveRangeLarge
                << DispErrValveRangeSmall << DispErrValveDeepSleep;
        break;
    case ActorMotionSensor:
    case ActorWindowSensor:
    case ActorDuskSensor:
    case ActorTempSensor:
    case ActorRainSensor:
    case ActorHumiditySensor:
    case ActorWindSensor:
    case ActorKontrakton: {
        const QList<int> batteryModels = {XcSensorTemperature, XcBinaryInputBattery, XcTeuSensor,
                                          XcMotion, XcSensorHumidity};
        // Low battery comes first, and only for models that run on one. A motion sensor of type
        // XcMotion offers four entries, while one wired to XcBinaryInput230 offers only the three
        // about a lost signal.
        if (batteryModels.contains(dev_type))
            ids << DispErrLowBattery;
        ids << DispErrNoSignal24h << DispErrNoSignal7d << DispErrNoSignal30d;
        break;
    }
    case ActorButton:
        // Buttons offer this one error whatever their device model is.
        ids = {DispErrLowBattery};
        break;
    default:
        qWarning().nospace() << "ActorMgr::fillInDispErrTypes unknown actor_type:" << int(actor_type);
        break;
    }
    addErrorItems(widget, displayErrorMap, ids);
}

void ActorMgr::fillInDispDvErrTypes(QListWidget *widget, PanelActorTypes actor_type,
                                    DvDevTypes dev_type)
{
    Q_UNUSED(dev_type)
    if (actor_type == ActorNone)
        return;
    // Only dimmers and RGB circuits have errors to choose from here. ActorNone has already
    // returned silently, since an actor not yet chosen is not worth a warning.
    if (actor_type != ActorDimmer && actor_type != ActorRgb) {
        qWarning().nospace() << "ActorMgr::fillInDispDvErrTypes unknown actor_type:" << int(actor_type);
        return;
    }
    addErrorItems(widget, displayErrorMap, {DispErrCommunication});
}

void ActorMgr::xmlAllCmdErrors(QDomNode node)
{
    // Steps over elements only, so text and comments between them are skipped. The element names
    // are not checked: each direct child counts as one error.
    for (QDomElement error = node.firstChildElement(); !error.isNull();
         error = error.nextSiblingElement()) {
        // A repeated er_id overwrites the earlier text, and the map is not cleared first, so a
        // second call merges into what is already there. A missing or non-numeric id is converted
        // to 0.
        cmdErrorMap.insert(error.attribute(QStringLiteral("er_id")).toInt(),
                           error.attribute(QStringLiteral("text")));
    }
}

QString ActorMgr::getCmdErrStr(int er_id)
{
    // Searches once and tells a stored empty text, which is returned as it is, from a code that
    // has no entry and gets the fallback with its number.
    const auto it = cmdErrorMap.constFind(er_id);
    if (it != cmdErrorMap.constEnd())
        return it.value();
    return tr("Nieznany błąd, kod:%1").arg(er_id);
}

QString ActorMgr::createLaMsg(PanelActorTypes actor_type, int actor_id, PanelCmdTypes actor_cmd,
                              QString actor_value, int la_error)
{
    QString text;
    // For these two types the value already is the whole message, so no type, name or command is
    // looked up.
    if (actor_type == ActorActivityText || actor_type == ActorActivityText2) {
        text = actor_value;
    } else {
        // All three parts go into a single arg call, so percent signs in the actor's name or value
        // are not read as placeholders.
        text = tr("%1 \"%2\", komenda: \"%3\"")
                   .arg(getActorTypeName(actor_type), getActorName(actor_type, actor_id),
                        getActorCmdName(actor_cmd, actor_value));
    }
    // Zero means success. Other codes are resolved through the texts loaded by xmlAllCmdErrors and
    // also appended to a ready-made activity text.
    if (la_error != 0)
        text += tr(", Błąd: \"%1\"").arg(getCmdErrStr(la_error));
    return text;
}

// The variant without actor type and name, for places where the actor is already evident. Its
// error part repeats the value after the error text, which createLaMsg does not do.
QString ActorMgr::createShortLaMsg(PanelActorTypes actor_type, int actor_id,
                                   PanelCmdTypes actor_cmd, QString actor_value, int la_error)
{
    Q_UNUSED(actor_id)
    QString text;
    if (actor_type == ActorActivityText || actor_type == ActorActivityText2)
        text = actor_value;
    else
        text = tr("komenda: \"%1\"").arg(getActorCmdName(actor_cmd, actor_value));
    if (la_error != 0)
        text += tr(", Błąd: \"%1 %2\"").arg(getCmdErrStr(la_error), actor_value);
    return text;
}

// ---------------------------------------------------------------- devices

QString ActorMgr::getDeviceName(int actor_id, PanelActorTypes actor_type, int channelno)
{
    switch (int(actor_type)) {
    case ActorButton:
        return buttonMgrLookup(ButtonQuery::Name, actor_id);
    case ActorSoilSensor:
        return tr("Czujnik wilgoci gleby");
    case ActorPilot:
        // Channels are counted from 0 internally and shown from 1, so channelno 0 reads "kanał:1".
        // This is the only case that uses the channel.
        return tr("%1 kanał:%2").arg(pilotMgrLookup(actor_id), num(channelno + 1));
    case ActorHeatZoneErrors:
        return tr("Błedy stref grzewczych");
    case ActorXcGateway:
    case ActorDvGateway:
        return tr("Bramka nr:%1").arg(actor_id);
    default:
        break;
    }
    // Device-specific types are handled above; the rest share their names with getActorName. A
    // type found in neither place is reported by number in the returned text, without a log entry.
    if (const std::optional<QString> name = commonActorName(actor_type, actor_id))
        return *name;
    return tr("Nieznane urządzenie %1").arg(int(actor_type));
}

QString ActorMgr::getDeviceStoredName(int actor_id, PanelActorTypes actor_type)
{
    // Leaves out the channel suffix that getDeviceName adds for a pilot. For other types the
    // channel has no influence on the name, so the 0 passed below is only a filler.
    if (actor_type == ActorPilot)
        return pilotMgrLookup(actor_id);
    return getDeviceName(actor_id, actor_type, 0);
}

QString ActorMgr::getXcDeviceDesc(int actor_id, PanelActorTypes actor_type, DeviceTypes dev_type,
                                  int channelno, int usbno, int dp)
{
    // The parts used by nearly every case are turned into strings once, since each text is filled
    // by a single arg call. Only the order and the extra part, such as a room or an owning object,
    // differ between cases.
    const QString model = getXcDevTypeName(dev_type);
    const QString channel = num(channelno);
    const QString gateway = num(usbno);
    const QString point = num(dp);
    switch (int(actor_type)) {
    case ActorValve:
        return tr("xComfort (%1), bramka:%2, datapunkt:%3").arg(model, gateway, point);
    case ActorCircuit:
        return tr("xComfort Switch (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4")
            .arg(model, gateway, point, circuitMgrLookup(CircuitQuery::RoomName, actor_id));
    case ActorDimmer:
        return tr("xComfort Dimmer (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4")
            .arg(model, gateway, point, circuitMgrLookup(CircuitQuery::RoomName, actor_id));
    case ActorJalo:
        return tr("xComfort Roleta (%1), bramka:%2, datapunkt:%3").arg(model, gateway, point);
    case ActorWindowMotor:
        // The actor is the motor, so its id is used to find the window it drives.
        return tr("xComfort (%1), bramka:%2, datapunkt:%3, obiekt:%4")
            .arg(model, gateway, point, windowMgrLookup(WindowQuery::WindowNameByMotor, actor_id));
    case ActorMotionSensor:
        // The dedicated motion model is described without a channel; a motion sensor connected
        // through another model needs it to show which input is meant.
        if (dev_type == XcMotion)
            return tr("xComfort motion sensor (%1), bramka:%2, datapunkt:%3")
                .arg(model, gateway, point);
        return tr("xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4")
            .arg(model, channel, gateway, point);
    case ActorWindowSensor:
    case ActorRainSensor:
    case ActorWindSensor:
    case ActorSoilSensor:
    case ActorPilot:
        return tr("xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4")
            .arg(model, channel, gateway, point);
    case ActorButton:
        return tr("xComfort Włącznik (%1 kanał:%2), bramka:%3, datapunkt:%4, pomieszczenie:%5")
            .arg(model, channel, gateway, point, buttonMgrLookup(ButtonQuery::RoomName, actor_id));
    case ActorDuskSensor:
        return tr("xComfort sensor (%1 kanał:%2), bramka:%3, datapunkt:%4")
            .arg(model, channel, gateway, point);
    case ActorTempSensor:
        return tr("xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4, pomieszczenie:%5")
            .arg(model, channel, gateway, point,
                 tempSensorMgrLookup(TempSensorQuery::RoomName, actor_id));
    case ActorRadiator:
        // Takes two steps, from the radiator to its room id and from there to the room's name.
        // Without a directory the id is 0 and the text ends with the unknown-room fallback. Heat
        // zones and HRV valves do the same with their own room lookups.
        return tr("xComfort (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4")
            .arg(model, gateway, point, roomMgrLookup(radiatorMgrRoomId(actor_id)));
    case ActorHeatZone:
        // The input shown is one less than the channel number, so channel 3 is printed as input 2.
        return tr("xComfort (%1 wejście:%2), bramka:%3, datapunkt:%4, pomieszczenie:%5")
            .arg(model, num(channelno - 1), gateway, point,
                 roomMgrLookup(heatZoneMgrRoomId(actor_id)));
    case ActorHumiditySensor:
        return tr("xComfort (%1 kanał:%2), bramka:%3 ,datapunkt:%4")
            .arg(model, channel, gateway, point);
    case ActorHrv:
        return tr("xComfort (%1), bramka:%2, datapunkt:%3, pomieszczenie:%4")
            .arg(model, gateway, point, roomMgrLookup(hrvMgrRoomId(actor_id)));
    case ActorKontrakton:
        return tr("xComfort (%1 kanał:%2), bramka:%3, datapunkt:%4, obiekt:%5")
            .arg(model, channel, gateway, point,
                 stateMachineMgrLookup(StateMachineQuery::NameByKontrakton, actor_id));
    case ActorHeatZoneErrors:
        return tr("Błedy stref grzewczych, bramka:%1, datapunkt:%2").arg(gateway, point);
    default:
        return tr("Nieznane urządzenie (%1) (%2), bramka:%3, datapunkt:%4")
            .arg(num(actor_type), model, gateway, point);
    }
}

QString ActorMgr::getDvDeviceDesc(int actor_id, PanelActorTypes actor_type, DvDevTypes dev_type,
                                  int slave_id, int addr)
{
    Q_UNUSED(actor_id)
    const QString model = getDvDevTypeName(dev_type);
    switch (int(actor_type)) {
    case ActorDimmer:
        // Addresses are stored from 0 and shown from 1, so addr 0 is printed as 1.
        return tr("Dovanta (%1), slave id: %2, adres: %3").arg(model, num(slave_id), num(addr + 1));
    case ActorRgb:
        // An RGB circuit occupies three consecutive addresses, one per colour, and is shown as a
        // range: addr 4 gives 5-7.
        return tr("Dovanta (%1), slave id: %2, adres: %3-%4")
            .arg(model, num(slave_id), num(addr + 1), num(addr + 3));
    default:
        return tr("Nieznane urządzenie: (%1) slave id: (%2) adres: (%3)")
            .arg(model, num(slave_id), num(addr + 1));
    }
}

// The position is the whole identification here and is printed as received; actor id and type do
// not affect the text.
QString ActorMgr::getWgDeviceDesc(int actor_id, PanelActorTypes actor_type, QString position)
{
    Q_UNUSED(actor_id)
    Q_UNUSED(actor_type)
    return tr("Wago pozycja zmiennej:%1").arg(position);
}
