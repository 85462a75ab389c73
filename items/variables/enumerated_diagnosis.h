// The device's current diagnosis code, V8H0 of the operating matrix: 46
// codes, each with an English and German description ("E", three digits, a
// colon and the title) and a help that adds cause and remedy where the
// device has them. The variable's own help lists the codes up to E153; in it
// the alpha-table error's cause runs into its remedy without a line break,
// and four German remedy lines carry the English label, as the device's text
// has them. The German remedy line of E037's own help does so too.
#pragma once

#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

// Entries are keyed by their first field, not their position: E046 is the eleventh entry but has
// value 46, and the codes rise with gaps (2, 7, 8, 10, 25 …). Each description is the three-digit
// code and title in English, then two blanks, |de| and the German. Each help holds the English
// block, then two blanks, |de| and the German block, and every block ends in a blank line. A Cause
// line comes before a Remedy line where both exist, as for 80 (E080). Codes 162 and 171 to 174
// have text only in their own help here.
inline constexpr Enumerator phys_actual_error_code_list[] = {
    {0, u8"E000: No system error present  |de|E000: Kein Systemfehler vorhanden."_l1,
        u8"E000: No system error present\n\n"
        u8"  |de|E000: Kein Systemfehler vorhanden.\n\n"_l1},
    {1, u8"E001: EEPROM memory error  |de|E001: EEPROM-Speicherfehler"_l1,
        u8"E001: EEPROM memory error\n\n"
        u8"  |de|E001: EEPROM-Speicherfehler\n\n"_l1},
    {2, u8"E002: Invalid data  |de|E002: Ungültige Daten"_l1,
        u8"E002: Invalid data\n"
        u8"  Cause: Instrument not calibrated, calibration data invalid, no user data available or user data invalid (EEPROM error). Instrument software not suitable for hardware (cental module)\n\n"
        u8"  |de|E002: Ungültige Daten\n"
        u8"  Ursache: Messgerät nicht kalibriert, Kalibrierdaten ungültig, keine Anwenderdaten vorhanden oder Anwenderdaten ungültig (EEPROM-Fehler). Gerätesoftware passt nicht zur Hardware (Zentralbaugruppe)\n\n"_l1},
    {7, u8"E007: Transmitter error  |de|E007: Transmitter-Fehler"_l1,
        u8"E007: Transmitter error\n"
        u8"  Cause: Instrument software not suitable for hardware (transmitter)\n\n"
        u8"  |de|E007: Transmitter-Fehler\n"
        u8"  Ursache: Transmitter gestört. Gerätesoftware passt nicht zur Hardware (Transmitter)\n\n"_l1},
    {8, u8"E008: Meas. cell or meas. cell connection faulty  |de|E008: Meßzelle oder Meßzellenanschluß fehlerhaft"_l1,
        u8"E008: Meas. cell or meas. cell connection faulty\n"
        u8"  Remedy: Check measuring cell and measuring cell connection (QZ Service).\n\n"
        u8"  |de|E008: Meßzelle oder Meßzellenanschluß fehlerhaft\n"
        u8"  Behebung: Meßzelle und Meßzellenanschluß überprüfen (QZ Service).\n\n"_l1},
    {10, u8"E010: Temperature sensor error  |de|E010: Temperaturfühler-Fehler"_l1,
        u8"E010: Temperature sensor error\n"
        u8"  Cause: No temperature sensor connected or temperature sensor short-circuited (temperature sensor faulty)\n"
        u8"  Remedy: Check temperature sensor and connections; if necessary, check instrument with temperature simulator.\n\n"
        u8"  |de|E010: Temperaturfühler-Fehler\n"
        u8"  Ursache: Kein Temperaturfühler angeschlossen oder Temperaturfühler kurzgeschlossen (Temperaturfühler ist defekt)\n"
        u8"  Behebung: Temperaturfühler und Anschlüsse überprüfen; evtl. Messgerät mit dem Temperatursimulator prüfen.\n\n"_l1},
    {25, u8"E025: Limit for Airset offset exceeded  |de|E025: Grenzwert für Airset-Offset überschritten"_l1,
        u8"E025: Limit for Airset offset exceeded\n"
        u8"  Remedy: Repeat Airset (in air) or replace measuring cell. Dry cell.\n\n"
        u8"  |de|E025: Grenzwert für Airset-Offset überschritten\n"
        u8"  Behebung: Airset erneut durchführen (an Luft) oder Meßzelle tauschen. Zelle trocknen.\n\n"_l1},
    {36, u8"E036: Calibration range of meas. cell exceeded  |de|E036: Kalibrierbereich Meßzelle überschritten"_l1,
        u8"E036: Calibration range of meas. cell exceeded\n"
        u8"  Remedy: Clean measuring cell and recalibrate; if necessary, check measuring cell and connections\n\n"
        u8"  |de|E036: Kalibrierbereich Meßzelle überschritten\n"
        u8"  Behebung: Meßzelle reinigen und nachkalibrieren; ggf. Meßzelle und Anschlüsse überprüfen.\n\n"_l1},
    {37, u8"E037: Below calibration range of meas. cell  |de|E037: Kalibrierbereich Meßzelle unterschritten"_l1,
        u8"E037: Below calibration range of meas. cell\n"
        u8"  Remedy: Clean measuring cell and recalibrate; if necessary, check measuring cell and connections\n\n"
        u8"  |de|E037: Kalibrierbereich Meßzelle unterschritten\n"
        u8"  Remedy: Meßzelle reinigen und nachkalibrieren; ggf. Meßzelle und Anschlüsse überprüfen.\n\n"_l1},
    {45, u8"E045: Calibration aborted  |de|E045: Kalibrierung abgebrochen"_l1,
        u8"E045: Calibration aborted\n"
        u8"  Remedy: Repeat calibration\n\n"
        u8"  |de|E045: Kalibrierung abgebrochen\n"
        u8"  Behebung: Kalibrierung wiederholen\n\n"_l1},
    {46, u8"E046: Param. limits for current output 1 interchanged  |de|E046: Parametergrenzen Stromausgang 1 vertauscht"_l1,
        u8"E046: Param. limits for current output 1 interchanged\n"
        u8"  Remedy: Set value for 20 mA > value for 4 mA\n\n"
        u8"  |de|E046: Parametergrenzen Stromausgang 1 vertauscht\n"
        u8"  Behebung: Wert für 20 mA > Wert für 4 mA einstellen\n\n"_l1},
    {47, u8"E047: Param. limits for current output 2 interchanged  |de|E047: Parametergrenzen Stromausgang 2 vertauscht"_l1,
        u8"E047: Param. limits for current output 2 interchanged\n"
        u8"  Remedy: Set value for 20 mA > value for 4 mA\n\n"
        u8"  |de|E047: Parametergrenzen Stromausgang 2 vertauscht\n"
        u8"  Behebung: Wert für 20 mA > Wert für 4 mA einstellen\n\n"_l1},
    {49, u8"E049: Calib. range of install. factor exceeded  |de|E049: Kalibrierbereich Einbaufaktor überschritten"_l1,
        u8"E049: Calib. range of install. factor exceeded\n"
        u8"  Remedy: Check pipe diameter, clean measuring cell and repeat calibration.\n\n"
        u8"  |de|E049: Kalibrierbereich Einbaufaktor überschritten\n"
        u8"  Behebung: Rohrdurchmesser prüfen, Meßzelle reinigen und Kalibrierung erneut durchführen.\n\n"_l1},
    {50, u8"E050: Below calib. range of install. factor  |de|E050: Kalibrierbereich Einbaufaktor unterschritten"_l1,
        u8"E050: Below calib. range of install. factor\n"
        u8"  Remedy: Check pipe diameter, clean measuring cell and repeat calibration.\n\n"
        u8"  |de|E050: Kalibrierbereich Einbaufaktor unterschritten\n"
        u8"  Behebung: Rohrdurchmesser prüfen, Meßzelle reinigen und Kalibrierung erneut durchführen.\n\n"_l1},
    {55, u8"E055: Main parameter below measuring range  |de|E055: Messbereich des Hauptparameters unterschritten"_l1,
        u8"E055: Main parameter below measuring range\n"
        u8"  Remedy: Immerse sensor in conductive medium or perform Airset.\n\n"
        u8"  |de|E055: Messbereich des Hauptparameters unterschritten\n"
        u8"  Behebung: Sensor in leitfähiges Medium eintauchen oder Airset durchführen.\n\n"_l1},
    {57, u8"E057: Main parameter above measuring range  |de|E057: Messbereich des Hauptparameters überschritten"_l1,
        u8"E057: Main parameter above measuring range\n"
        u8"  Remedy: Check measurement, control and connections\n\n"
        u8"  |de|E057: Messbereich des Hauptparameters überschritten\n"
        u8"  Behebung: Messung, Regelung und Anschlüsse überprüfen\n\n"_l1},
    {59, u8"E059: Temperature below measuring range  |de|E059: Messbereich des Temperaturwertes unterschritten"_l1,
        u8"E059: Temperature below measuring range\n"
        u8"  Remedy: Check measurement, control and connections\n\n"
        u8"  |de|E059: Messbereich des Temperaturwertes unterschritten\n"
        u8"  Behebung: Messung, Regelung und Anschlüsse überprüfen\n\n"_l1},
    {61, u8"E061: Temperature above measuring range  |de|E061: Messbereich des Temperaturwertes überschritten"_l1,
        u8"E061: Temperature above measuring range\n"
        u8"  Remedy: Check measurement, control and connections\n\n"
        u8"  |de|E061: Messbereich des Temperaturwertes überschritten\n"
        u8"  Behebung: Messung, Regelung und Anschlüsse überprüfen\n\n"_l1},
    {63, u8"E063: Current output 1: range undershot  |de|E063: Stromausgang 1: Bereich unterschritten"_l1,
        u8"E063: Current output 1: range undershot\n"
        u8"  Remedy: Check configuration\n\n"
        u8"  |de|E063: Stromausgang 1: Bereich unterschritten\n"
        u8"  Behebung: Konfiguration überprüfen\n\n"_l1},
    {64, u8"E064: Current output 1: range exceeded  |de|E064: Stromausgang 1: Bereich überschritten"_l1,
        u8"E064: Current output 1: range exceeded\n"
        u8"  Remedy: Check measured value and current output assignment\n\n"
        u8"  |de|E064: Stromausgang 1: Bereich überschritten\n"
        u8"  Behebung: Messwert und Stromausgangszuordnung überprüfen\n\n"_l1},
    {65, u8"E065: Current output 2: range undershot  |de|E065: Stromausgang 2: Bereich unterschritten"_l1,
        u8"E065: Current output 2: range undershot\n"
        u8"  Remedy: Check measured value and current output assignment\n\n"
        u8"  |de|E065: Stromausgang 2: Bereich unterschritten\n"
        u8"  Behebung: Messwert und Stromausgangszuordnung überprüfen\n\n"_l1},
    {66, u8"E066: Current output 2: range exceeded  |de|E066: Stromausgang 2: Bereich überschritten"_l1,
        u8"E066: Current output 2: range exceeded\n"
        u8"  Remedy: Check measured value and current output assignment\n\n"
        u8"  |de|E066: Stromausgang 2: Bereich überschritten\n"
        u8"  Behebung: Messwert und Stromausgangszuordnung überprüfen\n\n"_l1},
    {67, u8"E067: Alarm threshold limit contactor 1 exceeded  |de|E067: Alarmschwelle Grenzwertgeber 1 überschritten"_l1,
        u8"E067: Alarm threshold limit contactor 1 exceeded\n"
        u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
        u8"  |de|E067: Alarmschwelle Grenzwertgeber 1 überschritten\n"
        u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"_l1},
    {68, u8"E068: Alarm threshold limit contactor 2 exceeded  |de|E068: Alarmschwelle Grenzwertgeber 2 überschritten"_l1,
        u8"E068: Alarm threshold limit contactor 2 exceeded\n"
        u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
        u8"  |de|E068: Alarmschwelle Grenzwertgeber 2 überschritten\n"
        u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"_l1},
    {69, u8"E069: Alarm threshold limit contactor 3 exceeded  |de|E069: Alarmschwelle Grenzwertgeber 3 überschritten"_l1,
        u8"E069: Alarm threshold limit contactor 3 exceeded\n"
        u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
        u8"  |de|E069: Alarmschwelle Grenzwertgeber 3 überschritten\n"
        u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"_l1},
    {70, u8"E070: Alarm threshold limit contactor 4 exceeded  |de|E070: Alarmschwelle Grenzwertgeber 4 überschritten"_l1,
        u8"E070: Alarm threshold limit contactor 4 exceeded\n"
        u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
        u8"  |de|E070: Alarmschwelle Grenzwertgeber 4 überschritten\n"
        u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"_l1},
    {71, u8"E071: Inaccurate measurement/polarisation  |de|E071: Fehlmessung/Polarisation"_l1,
        u8"E071: Inaccurate measurement/polarisation\n"
        u8"  Remedy: Clean measuring cell; check table; choose suitable measuring cell\n\n"
        u8"  |de|E071: Fehlmessung/Polarisation\n"
        u8"  Behebung: Meßzelle reinigen; Tabelle überprüfen; geeignete Meßzelle wählen\n\n"_l1},
    {77, u8"E077: Temp. outside alpha value table range  |de|E077: Temp. außerhalb Alpha-Wert-Tabellenbereich"_l1,
        u8"E077: Temp. outside alpha value table range\n"
        u8"  Remedy: Clean measuring cell; check tables.\n\n"
        u8"  |de|E077: Temp. außerhalb Alpha-Wert-Tabellenbereich\n"
        u8"  Behebung: Meßzelle reinigen; Tabellen überprüfen.\n\n"_l1},
    {78, u8"E078: Temperature outside conc. table  |de|E078: Temp. außerhalb Konzentrationstabelle"_l1,
        u8"E078: Temperature outside conc. table\n"
        u8"  Remedy: Clean measuring cell; check tables.\n\n"
        u8"  |de|E078: Temp. außerhalb Konzentrationstabelle\n"
        u8"  Behebung: Meßzelle reinigen; Tabellen überprüfen.\n\n"_l1},
    {79, u8"E079: Conductivity outside conc. table  |de|E079: Leitfähigkeit außerhalb Konzentrationstabelle"_l1,
        u8"E079: Conductivity outside conc. table\n"
        u8"  Remedy: Clean measuring cell; check tables.\n\n"
        u8"  |de|E079: Leitfähigkeit außerhalb Konzentrationstabelle\n"
        u8"  Behebung: Meßzelle reinigen; Tabellen überprüfen.\n\n"_l1},
    {80, u8"E080: Current output 1 span too small  |de|E080: Bereich der Stromausgang 1 zu klein"_l1,
        u8"E080: Current output 1 span too small\n"
        u8"  Cause: Distance between 0/4 mA and 20 mA values at output 1 too short\n"
        u8"  Remedy: Adjust spreading for current output 1\n\n"
        u8"  |de|E080: Bereich der Stromausgang 1 zu klein\n"
        u8"  Ursache: Abstand der Werte 0/4 mA und 20 mA an Ausgang 1 zu gering\n"
        u8"  Behebung: Spreizung für Stromausgang 1 anpassen\n\n"_l1},
    {81, u8"E081: Current output 2 span too small  |de|E081: Bereich der Stromausgang 2 zu klein"_l1,
        u8"E081: Current output 2 span too small\n"
        u8"  Cause: Distance between 0/4 mA and 20 mA values at output 2 too short\n"
        u8"  Remedy: Adjust spreading for current output 2\n\n"
        u8"  |de|E081: Bereich der Stromausgang 2 zu klein\n"
        u8"  Ursache: Abstand der Werte 0/4 mA und 20 mA an Ausgang 2 zu gering\n"
        u8"  Behebung: Spreizung für Stromausgang 2 anpassen\n\n"_l1},
    {100, u8"E100: Current simulation active  |de|E100: Stromsimulation aktiv"_l1,
        u8"E100: Current simulation active\n\n"
        u8"  |de|E100: Stromsimulation aktiv\n\n"_l1},
    {101, u8"E101: Service function active  |de|E101: Servicefunktion aktiv"_l1,
        u8"E101: Service function active\n"
        u8"  Remedy: Switch off service function or switch instrument off and backon\n\n"
        u8"  |de|E101: Servicefunktion aktiv\n"
        u8"  Behebung: Servicefunktion ausschalten oder Gerät aus- und wieder einschalten\n\n"_l1},
    {102, u8"E102: Manual mode active  |de|E102: Handbetrieb aktiv"_l1,
        u8"E102: Manual mode active\n\n"
        u8"  |de|E102: Handbetrieb aktiv\n\n"_l1},
    {106, u8"E106: Download active  |de|E106: Download aktiv"_l1,
        u8"E106: Download active\n"
        u8"  Remedy: Wait for download to end\n\n"
        u8"  |de|E106: Download aktiv\n"
        u8"  Behebung: Ende Download abwartend\n\n"_l1},
    {116, u8"E116: Download error  |de|E116: Download-Fehler"_l1,
        u8"E116: Download error\n"
        u8"  Remedy: Repeat download\n\n"
        u8"  |de|E116: Download-Fehler\n"
        u8"  Behebung: Download wiederholen\n\n"_l1},
    {150, u8"E150: Error in alpha table  |de|E150: Fehler in Alpha-Tabelle"_l1,
        u8"E150: Error in alpha table\n"
        u8"  Cause: Distance between temp. values in alpha table too small or not monotonically increasing\n"
        u8"  Remedy: Enter correct values in alpha table (minimum distance between temperature values of 1 K required).\n\n"
        u8"  |de|E150: Fehler in Alpha-Tabelle\n"
        u8"  Ursache: Abstand der Temperaturwerte in der Alpha-Tabelle zu klein oder nicht monoton steigend\n"
        u8"  Behebung: Korrekte Werte in die Alpha-Tabelle eingeben (Mindestabstand der Temperaturwerte von 1 K nötig).\n\n"_l1},
    {151, u8"E151: USP error  |de|E151: USP-Fehler"_l1,
        u8"E151: USP error\n\n"
        u8"  |de|E151: USP-Fehler\n\n"_l1},
    {152, u8"E152: PCS alarm  |de|E152: PCS-Alarm"_l1,
        u8"E152: PCS alarm\n"
        u8"  Remedy: Check measuring cell and connection.\n\n"
        u8"  |de|E152: PCS-Alarm\n"
        u8"  Behebung: Meßzelle und Anschluß prüfen.\n\n"_l1},
    {153, u8"E153: USP temperature error  |de|E153: USP-Temperaturfehler"_l1,
        u8"E153: USP temperature error\n\n"
        u8"  |de|E153: USP-Temperaturfehler\n\n"_l1},
    {162, u8"E162: Controller (dosing) switches off  |de|E162: Regler-(Dosier-)Abschaltung"_l1,
        u8"E162: Controller (dosing) switches off\n"
        u8"  Cause: Controller (dosing) switches off due to alarm caused by check function(s)\n"
        u8"  Remedy: If necessary, make a manual reference measurement; service the sensor as per its manual; recalibrate the measuring instrument; check the flow rate, the chemical supply and dosing devices.\n\n"
        u8"  |de|E162: Regler-(Dosier-)Abschaltung\n"
        u8"  Ursache: Regler (Dosierung) schaltet wegen eines Alarms der Prüffunktion(en) ab\n"
        u8"  Behebung: Gegebenenfalls manuelle Referenzmessung durchführen; Sensor gemäß seiner Anleitung warten; Messgerät neu kalibrieren; Durchfluss, Chemikalienversorgung und Dosierung überprüfen.\n\n"_l1},
    {171, u8"E171: Flow in main stream too low or zero  |de|E171: Durchfluss im Hauptstrom zu gering oder null"_l1,
        u8"E171: Flow in main stream too low or zero\n"
        u8"  Remedy: Restore flow.\n\n"
        u8"  |de|E171: Durchfluss im Hauptstrom zu gering oder null\n"
        u8"  Behebung: Durchfluss wiederherstellen.\n\n"_l1},
    {172, u8"E172: Switch-off limit for current input exceeded  |de|E172: Abschaltgrenzwert für Stromeingang überschritten"_l1,
        u8"E172: Switch-off limit for current input exceeded\n"
        u8"  Remedy: Check process variables at sending measuring instrument.\n\n"
        u8"  |de|E172: Abschaltgrenzwert für Stromeingang überschritten\n"
        u8"  Behebung: Prozessgrößen beim sendenden Messgerät überprüfen.\n\n"_l1},
    {173, u8"E173: Current input < 4 mA  |de|E173: Stromeingang < 4 mA"_l1,
        u8"E173: Current input < 4 mA\n"
        u8"  Remedy: Check process variables at sending measuring instrument. Change range assignment if required.\n\n"
        u8"  |de|E173: Stromeingang < 4 mA\n"
        u8"  Behebung: Prozessgrößen beim sendenden Messgerät überprüfen. Ggf. Bereichszuordnung ändern.\n\n"_l1},
    {174, u8"E174: Current input > 20 mA  |de|E174: Stromeingang > 20 mA"_l1,
        u8"E174: Current input > 20 mA\n"
        u8"  Remedy: Check process variables at sending measuring instrument. Change range assignment if required.\n\n"
        u8"  |de|E174: Stromeingang > 20 mA\n"
        u8"  Behebung: Prozessgrößen beim sendenden Messgerät überprüfen. Ggf. Bereichszuordnung ändern.\n\n"_l1},
};

// The variable's own help: the codes up to E153, English, then German.
inline constexpr const char* phys_actual_error_code_help =
    u8"E000: No system error present\n\n"
    u8"  E001: EEPROM memory error\n\n"
    u8"  E002: Invalid data\n"
    u8"  Cause: Instrument not calibrated, calibration data invalid, no user data available or user data invalid (EEPROM error). Instrument software not suitable for hardware (cental module)\n\n"
    u8"  E007: Transmitter error\n"
    u8"  Cause: Instrument software not suitable for hardware (transmitter)\n\n"
    u8"  E008: Meas. cell or meas. cell connection faulty\n"
    u8"  Remedy: Check measuring cell and measuring cell connection (QZ Service).\n\n"
    u8"  E010: Temperature sensor error\n"
    u8"  Cause: No temperature sensor connected or temperature sensor short-circuited (temperature sensor faulty)\n"
    u8"  Remedy: Check temperature sensor and connections; if necessary, check instrument with temperature simulator.\n\n"
    u8"  E025: Limit for Airset offset exceeded\n"
    u8"  Remedy: Repeat Airset (in air) or replace measuring cell. Dry cell.\n\n"
    u8"  E036: Calibration range of meas. cell exceeded\n"
    u8"  Remedy: Clean measuring cell and recalibrate; if necessary, check measuring cell and connections\n\n"
    u8"  E037: Below calibration range of meas. cell\n"
    u8"  Remedy: Clean measuring cell and recalibrate; if necessary, check measuring cell and connections\n\n"
    u8"  E045: Calibration aborted\n"
    u8"  Remedy: Repeat calibration\n\n"
    u8"  E046: Param. limits for current output 1 interchanged\n"
    u8"  Remedy: Set value for 20 mA > value for 4 mA\n\n"
    u8"  E047: Param. limits for current output 2 interchanged\n"
    u8"  Remedy: Set value for 20 mA > value for 4 mA\n\n"
    u8"  E049: Calib. range of install. factor exceeded\n"
    u8"  Remedy: Check pipe diameter, clean measuring cell and repeat calibration.\n\n"
    u8"  E050: Below calib. range of install. factor\n"
    u8"  Remedy: Check pipe diameter, clean measuring cell and repeat calibration.\n\n"
    u8"  E055: Main parameter below measuring range\n"
    u8"  Remedy: Immerse sensor in conductive medium or perform Airset.\n\n"
    u8"  E057: Main parameter above measuring range\n"
    u8"  Remedy: Check measurement, control and connections\n\n"
    u8"  E059: Temperature below measuring range\n"
    u8"  Remedy: Check measurement, control and connections\n\n"
    u8"  E061: Temperature above measuring range\n"
    u8"  Remedy: Check measurement, control and connections\n\n"
    u8"  E063: Current output 1: range undershot\n"
    u8"  Remedy: Check configuration\n\n"
    u8"  E064: Current output 1: range exceeded\n"
    u8"  Remedy: Check measured value and current output assignment\n\n"
    u8"  E065: Current output 2: range undershot\n"
    u8"  Remedy: Check measured value and current output assignment\n\n"
    u8"  E066: Current output 2: range exceeded\n"
    u8"  Remedy: Check measured value and current output assignment\n\n"
    u8"  E067: Alarm threshold limit contactor 1 exceeded\n"
    u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
    u8"  E068: Alarm threshold limit contactor 2 exceeded\n"
    u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
    u8"  E069: Alarm threshold limit contactor 3 exceeded\n"
    u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
    u8"  E070: Alarm threshold limit contactor 4 exceeded\n"
    u8"  Remedy: Limit or reference value exceeded or undershot\n\n"
    u8"  E071: Inaccurate measurement/polarisation\n"
    u8"  Remedy: Clean measuring cell; check table; choose suitable measuring cell\n\n"
    u8"  E077: Temp. outside alpha value table range\n"
    u8"  Remedy: Clean measuring cell; check tables.\n\n"
    u8"  E078: Temperature outside conc. table\n"
    u8"  Remedy: Clean measuring cell; check tables.\n\n"
    u8"  E079: Conductivity outside conc. table\n"
    u8"  Remedy: Clean measuring cell; check tables.\n\n"
    u8"  E080: Current output 1 span too small\n"
    u8"  Cause: Distance between 0/4 mA and 20 mA values at output 1 too short\n"
    u8"  Remedy: Adjust spreading for current output 1\n\n"
    u8"  E081: Current output 2 span too small\n"
    u8"  Cause: Distance between 0/4 mA and 20 mA values at output 2 too short\n"
    u8"  Remedy: Adjust spreading for current output 2\n\n"
    u8"  E100: Current simulation active\n\n"
    u8"  E101: Service function active\n"
    u8"  Remedy: Switch off service function or switch instrument off and backon\n\n"
    u8"  E102: Manual mode active\n\n"
    u8"  E106: Download active\n"
    u8"  Remedy: Wait for download to end\n\n"
    u8"  E116: Download error\n"
    u8"  Remedy: Repeat download\n\n"
    u8"  E150: Error in alpha table\n"
    u8"  Cause: Distance between temp. values in alpha table too small or not monotonically increasing  Remedy: Enter correct values in alpha table (minimum distance between temperature values of 1 K required).\n\n"
    u8"  E151: USP error\n\n"
    u8"  E152: PCS alarm\n"
    u8"  Remedy: Check measuring cell and connection.\n\n"
    u8"  E153: USP temperature error\n\n"
    u8"  |de|E000: Kein Systemfehler vorhanden.\n\n"
    u8"  E001: EEPROM-Speicherfehler\n\n"
    u8"  E002: Ungültige Daten\n"
    u8"  Ursache: Messgerät nicht kalibriert, Kalibrierdaten ungültig, keine Anwenderdaten vorhanden oder Anwenderdaten ungültig (EEPROM-Fehler). Gerätesoftware passt nicht zur Hardware (Zentralbaugruppe)\n\n"
    u8"  E007: Transmitter-Fehler\n"
    u8"  Ursache: Transmitter gestört. Gerätesoftware passt nicht zur Hardware (Transmitter)\n\n"
    u8"  E008: Meßzelle oder Meßzellenanschluß fehlerhaft\n"
    u8"  Behebung: Meßzelle und Meßzellenanschluß überprüfen (QZ Service).\n\n"
    u8"  E010: Temperaturfühler-Fehler\n"
    u8"  Ursache: Kein Temperaturfühler angeschlossen oder Temperaturfühler kurzgeschlossen (Temperaturfühler ist defekt)\n"
    u8"  Behebung: Temperaturfühler und Anschlüsse überprüfen; evtl. Messgerät mit dem Temperatursimulator prüfen.\n\n"
    u8"  E025: Grenzwert für Airset-Offset überschritten\n"
    u8"  Behebung: Airset erneut durchführen (an Luft) oder Meßzelle tauschen. Zelle trocknen.\n\n"
    u8"  E036: Kalibrierbereich Meßzelle überschritten\n"
    u8"  Remedy: Meßzelle reinigen und nachkalibrieren; ggf. Meßzelle und Anschlüsse überprüfen.\n\n"
    u8"  E037: Kalibrierbereich Meßzelle unterschritten\n"
    u8"  Remedy: Meßzelle reinigen und nachkalibrieren; ggf. Meßzelle und Anschlüsse überprüfen.\n\n"
    u8"  E045: Kalibrierung abgebrochen\n"
    u8"  Behebung: Kalibrierung wiederholen\n\n"
    u8"  E046: Parametergrenzen Stromausgang 1 vertauscht\n"
    u8"  Behebung: Wert für 20 mA > Wert für 4 mA einstellen\n\n"
    u8"  E047: Parametergrenzen Stromausgang 2 vertauscht\n"
    u8"  Behebung: Wert für 20 mA > Wert für 4 mA einstellen\n\n"
    u8"  E049: Kalibrierbereich Einbaufaktor überschritten\n"
    u8"  Remedy: Rohrdurchmesser prüfen, Meßzelle reinigen und Kalibrierung erneut durchführen.\n\n"
    u8"  E050: Kalibrierbereich Einbaufaktor unterschritten\n"
    u8"  Remedy: Rohrdurchmesser prüfen, Meßzelle reinigen und Kalibrierung erneut durchführen.\n\n"
    u8"  E055: Messbereich des Hauptparameters unterschritten\n"
    u8"  Behebung: Sensor in leitfähiges Medium eintauchen oder Airset durchführen.\n\n"
    u8"  E057: Messbereich des Hauptparameters überschritten\n"
    u8"  Behebung: Messung, Regelung und Anschlüsse überprüfen\n\n"
    u8"  E059: Messbereich des Temperaturwertes unterschritten\n"
    u8"  Behebung: Messung, Regelung und Anschlüsse überprüfen\n\n"
    u8"  E061: Messbereich des Temperaturwertes überschritten\n"
    u8"  Behebung: Messung, Regelung und Anschlüsse überprüfen\n\n"
    u8"  E063: Stromausgang 1: Bereich unterschritten\n"
    u8"  Behebung: Konfiguration überprüfen\n\n"
    u8"  E064: Stromausgang 1: Bereich überschritten\n"
    u8"  Behebung: Messwert und Stromausgangszuordnung überprüfen\n\n"
    u8"  E065: Stromausgang 2: Bereich unterschritten\n"
    u8"  Behebung: Messwert und Stromausgangszuordnung überprüfen\n\n"
    u8"  E066: Stromausgang 2: Bereich überschritten\n"
    u8"  Behebung: Messwert und Stromausgangszuordnung überprüfen\n\n"
    u8"  E067: Alarmschwelle Grenzwertgeber 1 überschritten\n"
    u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"
    u8"  E068: Alarmschwelle Grenzwertgeber 2 überschritten\n"
    u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"
    u8"  E069: Alarmschwelle Grenzwertgeber 3 überschritten\n"
    u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"
    u8"  E070: Alarmschwelle Grenzwertgeber 4 überschritten\n"
    u8"  Behebung: Grenz- oder Sollwert über- oder unterschritten\n\n"
    u8"  E071: Fehlmessung/Polarisation\n"
    u8"  Behebung: Meßzelle reinigen; Tabelle überprüfen; geeignete Meßzelle wählen\n\n"
    u8"  E077: Temp. außerhalb Alpha-Wert-Tabellenbereich\n"
    u8"  Behebung: Meßzelle reinigen; Tabellen überprüfen.\n\n"
    u8"  E078: Temp. außerhalb Konzentrationstabelle\n"
    u8"  Behebung: Meßzelle reinigen; Tabellen überprüfen.\n\n"
    u8"  E079: Leitfähigkeit außerhalb Konzentrationstabelle\n"
    u8"  Behebung: Meßzelle reinigen; Tabellen überprüfen.\n\n"
    u8"  E080: Bereich der Stromausgang 1 zu klein\n"
    u8"  Ursache: Abstand der Werte 0/4 mA und 20 mA an Ausgang 1 zu gering\n"
    u8"  Behebung: Spreizung für Stromausgang 1 anpassen\n\n"
    u8"  E081: Bereich der Stromausgang 2 zu klein\n"
    u8"  Ursache: Abstand der Werte 0/4 mA und 20 mA an Ausgang 2 zu gering\n"
    u8"  Behebung: Spreizung für Stromausgang 2 anpassen\n\n"
    u8"  E100: Stromsimulation aktiv\n\n"
    u8"  E101: Servicefunktion aktiv\n"
    u8"  Behebung: Servicefunktion ausschalten oder Gerät aus- und wieder einschalten\n\n"
    u8"  E102: Handbetrieb aktiv\n\n"
    u8"  E106: Download aktiv\n"
    u8"  Behebung: Ende Download abwartend\n\n"
    u8"  E116: Download-Fehler\n"
    u8"  Behebung: Download wiederholen\n\n"
    u8"  E150: Fehler in Alpha-Tabelle\n"
    u8"  Ursache: Abstand der Temperaturwerte in der Alpha-Tabelle zu klein oder nicht monoton steigend  Behebung: Korrekte Werte in die Alpha-Tabelle eingeben (Mindestabstand der Temperaturwerte von 1 K nötig).\n\n"
    u8"  E151: USP-Fehler\n\n"
    u8"  E152: PCS-Alarm\n"
    u8"  Behebung: Meßzelle und Anschluß prüfen.\n\n"
    u8"  E153: USP-Temperaturfehler\n\n"_l1;

// A single row for the diagnostic code: two bytes, read only, with defaultValue 0, which is the
// value of E000, no system error present. The row fills .enumerators rather than .bits, the field
// the rows of bitEnumeratedRows use, so its values are the codes of phys_actual_error_code_list,
// such as 80 for E080, and not a set of bits. Its help is the separate phys_actual_error_code_help
// constant rather than a literal written in place. The label has English, German, French and
// Italian segments but no Spanish one.
inline constexpr EnumeratedRow diagnosisRows[] = {
    {.id = item::phys_actual_error_code, .size = 2, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = u8"V8H0   Diagnostic code  |de|V8H0   Diagnose Code  |fr|V8H0   Défaut instant.  |it|V8H0   Diagnosi attuale"_l1,
     .help = phys_actual_error_code_help,
     .enumerators = fixedList(phys_actual_error_code_list)},
};

}  // namespace variables::enumerated
