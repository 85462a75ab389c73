// The bit-enumerated parameters of the physical block: the permitted mode,
// the four alarm sums and the diagnosis with its mask. Fixed lists in the
// device's order (nothing is sorted); a mask of 0 names the state with no bit
// set. All seven are read only and read nothing.
//
// Four diagnosis entries have a help that repeats the last segments of their
// description, beginning with two blanks and a tag; they stay as the device
// gives them.
#pragma once

#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

// The only bit the permitted mode offers, 0x08, with an empty help. Each row in bitEnumeratedRows
// keeps maxIndex equal to the largest value in its list. For this one-byte field that is 0x08, not
// the field's top bit 0x80, so an entry added above 0x08 would have to raise the row's maxIndex
// with it. Unlike alarmSumBits and diagnosisBits, this list has no entry for 0, so a value with no
// bit set has no text of its own here.
inline constexpr BitEnumerator phys_permitted_mode_bits[] = {
    {0x08, "AUTO", ""},
};

// The four alarm sums' list.
inline constexpr BitEnumerator alarmSumBits[] = {
    {0x0000, "No Alarm  |de|Kein Alarm  |fr|Pas d'alarme  |it|Nessun allarme  |es|No alarma", ""},
    {0x8000, u8"Parameter modification  |de|Parametersatz-Änderung  |fr|Modification du jeu de paramètres  |it|Modifica set di parametri  |es|Modificación de los parámetros"_l1, ""},
};

// The diagnosis list; the mask offers all of it but the first entry.
inline constexpr BitEnumerator diagnosisBits[] = {
    {0x00000000, "Status OK  |de|Zustand OK  |fr|Etat OK  |it|Stato OK.  |es|Estado OK", ""},
    {0x01000000, u8"Hardware failure electronics.  |de|Hardware-Fehler Elektronik.  |fr|Erreur du matériel, électronique  |it|Errore elettronica hardware.  |es|Error electrónica del hardware."_l1, ""},
    {0x02000000, u8"Hardware failure mechanics.  |de|Hardware-Fehler Mechanik.  |fr|Erreur du matériel, mécanique  |it|Errore meccanica hardware.   |es|Error mecánica del hardware."_l1, ""},
    {0x04000000, u8"Motor temperature too high.  |de|Motortemperatur zu hoch.  |fr|Température moteur trop élevée  |it|Temperatura motore troppo elevata.  |es|Temperatura excesiva del motor."_l1, ""},
    {0x08000000, u8"Electronics temperature too high.  |de|Elektroniktemperatur zu hoch.  |fr|Température électronique trop élevée  |it|Temperatura della parte elettronica troppo elevata.  |es|Temperatura excesiva del sistema electrónico."_l1, ""},
    {0x10000000, u8"Memory checksum error.  |de|Speicher Prüfsummenfehler.  |fr|Erreur de total de contrôle mémoire.  |it|Errore cumulativo del controllo della memoria.  |es|Error de suma de control de la memoria."_l1, ""},
    {0x20000000, u8"Failure in measurement.  |de|Fehler in Meßwerterfassung.  |fr|Erreur de mesure  |it|Errore di acquisizione valori di misura.  |es|Error de medición."_l1, u8"  |es|Error de medición. "_l1},
    {0x40000000, u8"Device not initialized.  |de|Gerät nicht initialisiert.  |fr|Appareil non initialisé  |it|Apparecchio non inizializzato.  |es|Aparato no inicializado."_l1, ""},
    {0x80000000, u8"Selfcalibration failed.  |de|Selbstabgleich fehlerhaft.  |fr|Autocalibrage erroné  |it|Autocompensazione errata.  |es|Error en la autocompensación. "_l1, u8"  |it|Autocompensazione errata.  |es|Error en la autocompensación."_l1},
    {0x00010000, u8"Zero point error (limit position).  |de|Nullpunktfehler (Endlage).  |fr|Erreur de point zéro (fin de course)  |it|Errore punto zero (finecorsa).  |es|Error límite punto cero (posición final)."_l1, ""},
    {0x00020000, u8"Power supply failed.  |de|Keine Hilfsenergie.  |fr|Pas d'énergie auxiliaire  |it|Nessuna energia ausiliaria.  |es|Fallo en la fuente de energía."_l1, ""},
    {0x00040000, u8"Configuration not valid.  |de|Konfiguration ungültig.  |fr|Configuration non valide  |it|Configurazione non valida.  |es|Configuración no válida."_l1, u8"  |es|Configuración no válida. "_l1},
    {0x00080000, u8"New start-up (warm startup) carried out.  |de|Wiederanlauf (Warmstart) ausgeführt.  |fr|Redémarrage (à chaud) effectué  |it|Riavviamento (avviamento a caldo) eseguito.  |es|Ejecutado reinicio (arranque en caliente) "_l1, "  |es|Ejecutado reinicio (arranque en caliente)"},
    {0x00100000, u8"Restart (cold startup) carried out.  |de|Neuanlauf (Kaltstart) ausgeführt.  |fr|Redémarrage (à froid) effectué  |it|Nuovo avviamento (avviamento a freddo) eseguito.  |es|Ejecutado reinicio (arranque en frío)"_l1, ""},
    {0x00200000, u8"Maintenance required.  |de|Wartung erforderlich.  |fr|Maintenance nécessaire  |it|Manutenzione necessaria.  |es|Requiere mantenimiento."_l1, ""},
    {0x00400000, u8"Characterization invalid.  |de|Kennlinie ungültig.  |fr|Caractéristique non valide  |it|Curva caratteristica non valida.  |es|Curva característica no válida. "_l1, ""},
    {0x00000080, u8"More information available.  |de|Weitere Informationen verfügbar.  |fr|Informations supplémentaires disponibles  |it|Ulteriori informazioni disponibili.  |es|Más información disponible."_l1, ""},
};

// Seven rows, all Handling::Read, in the device's order: one byte for the permitted mode, two for
// each alarm sum, four for the diagnosis and its mask. In every row maxIndex is the largest value
// of its list: 0x08, 0x8000 (top bit of 16) and 0x80000000 (top bit of 32). The four alarm-sum
// rows name the one alarmSumBits array, so an edit there changes all four. The mask row drops
// element 0 with subspan(1), which works only while the 0x00000000 entry stays first: of
// diagnosisBits' 17 entries, the mask gets the 16 single-bit ones.
inline constexpr EnumeratedRow bitEnumeratedRows[] = {
    {.id = item::phys_permitted_mode, .size = 1, .maxIndex = 0x08, .handling = Handling::Read,
     .label = u8"Permitted Mode  |de|Erlaubter Modus  |fr|Mode autorisé  |it|Modo permesso  |es|Modo permitido"_l1,
     .help = u8"The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is allowed for the block.  |de|Das Attribut Erlaubter Modus ist der Teil des Modus-Parameters, der angibt, welche Betriebsart für den Block zulässig ist.  |fr|L'attribut Mode autorisé est la partie du paramètre de mode qui indique quel mode de fonctionnement est permis pour le bloc.  |it|L'attributo Modo permesso è la parte del parametro modo che indica quale modo operativo è consentito per il blocco.  |es|El atributo Modo permitido es la parte del parámetro de modo que indica qué modo de operación está permitido para el bloque."_l1,
     .bits = phys_permitted_mode_bits},
    {.id = item::phys_current_state_alarm_sum, .size = 2, .maxIndex = 0x8000, .handling = Handling::Read,
     .label = u8"Current State Alarm Sum  |de|Aktueller Summenalarm  |fr|Etat actuel de l'alarme groupée  |it|Allarme cumulativo attuale  |es|Alarma agrupada actual"_l1,
     .help = u8"The alarm sum of the current alarm state.  |de|Summenalarm für Alarmstatus AKTUELL.  |fr|Alarme groupée pour l'état d'alarme ACTUEL  |it|Allarme cumulativo per lo stato di allarme ATTUALE  |es|La alarma agrupada para el status de alarma ACTUAL."_l1,
     .bits = alarmSumBits},
    {.id = item::phys_unacknowledged_state_alarm_sum, .size = 2, .maxIndex = 0x8000, .handling = Handling::Read,
     .label = u8"Unacknowledged State Alarm Sum  |de|Unquittierter Summenalarm  |fr|Alarme groupée non acquittée  |it|Allarme cumulativo non confermato  |es|Alarma agrupada sin confirmar"_l1,
     .help = u8"The alarm sum of the unacknowledged alarm state.  |de|Summenalarm für Alarmstatus UNQUITTIERT.  |fr|Alarme groupée pour l'état d'alarme NON ACQUITTE.  |it|Allarme cumulativo per stato di allarme NON CONFERMATO.  |es|Alarma agrupada para el status IGNORADO."_l1,
     .bits = alarmSumBits},
    {.id = item::phys_unreported_state_alarm_sum, .size = 2, .maxIndex = 0x8000, .handling = Handling::Read,
     .label = u8"Unreported State Alarm Sum  |de|Ungemeldeter Summenalarm  |fr|Alarme groupée non signalée  |it|Allarme cumulativo non segnalato  |es|Alarma agrupada no declarada"_l1,
     .help = u8"The alarm sum of the unreported alarm state.  |de|Summenalarm für Alarmstatus UNGEMELDET.  |fr|Alarme groupée pour l'état d'alarme NON SIGNALE.  |it|Allarme cumulativo per stato di allarme NON SEGNALATO  |es|Alarma agrupada para el status de alarma NO DECLARADA."_l1,
     .bits = alarmSumBits},
    {.id = item::phys_disabled_state_alarm_sum, .size = 2, .maxIndex = 0x8000, .handling = Handling::Read,
     .label = u8"Disabled State Alarm Sum  |de|Deaktivierter Summenalarm  |fr|Alarme groupée désactivée  |it|Allarme cumulativo disattivato  |es|Alarma agrupada desactivada"_l1,
     .help = u8"The alarm sum of the disabled alarm state.  |de|Summenalarm für Alarmstatus DEAKTIVIERT.  |fr|Somme d'alarme pour l'état d'alarme DESACTIVE  |it|Allarme cumulativo per stato di allarme DISATTIVATO.  |es|Alarma agrupada para el status de alarma DESACTIVADA."_l1,
     .bits = alarmSumBits},
    {.id = item::phys_diagnosis, .size = 4, .maxIndex = 0x80000000, .handling = Handling::Read,
     .label = "Diagnosis  |de|Diagnose  |fr|Diagnostic de l'appareil   |it|Stato del dispositivo  |es|Estado del aparato",
     .help = u8"Detailed status information about the field device's operating condition.   Health of device (not process).  |de|Detaillierte Zustandsinformation über den Betriebszustand des Feldgeräts. Zustand des Geräts (nicht des Prozesses).  |fr|Informations détaillées sur l'état de fonctionnement de l'appareil de terrain. État de l'appareil (pas du process).  |it|Informazioni dettagliate sullo stato operativo del dispositivo da campo. Stato del dispositivo (non del processo).  |es|Información detallada sobre el estado de funcionamiento del aparato de campo. Estado del aparato (no del proceso)."_l1,
     .bits = diagnosisBits},
    {.id = item::phys_diagnosis_mask, .size = 4, .maxIndex = 0x80000000, .handling = Handling::Read,
     .label = u8"Diagnosis Mask   |de|Diagnosemaske  |fr|Masque de diagnostic  |it|Maschera di diagnostica  |es|Máscara de diagnóstico"_l1,
     .help = u8"Diagnosis Mask: Definition of supported Diagnosis information bits.   0 = not supported, 1 = supported.  |de|Diagnosemaske: Festlegung der unterstützten Bits der Diagnoseinformation. 0 = nicht unterstützt, 1 = unterstützt.  |fr|Masque de diagnostic : définition des bits d'information de diagnostic pris en charge. 0 = non pris en charge, 1 = pris en charge.  |it|Maschera di diagnostica: definizione dei bit di informazione diagnostica supportati. 0 = non supportato, 1 = supportato.  |es|Máscara de diagnóstico: definición de los bits de información de diagnóstico soportados. 0 = no soportado, 1 = soportado."_l1,
     .bits = BitEnumeratorList(diagnosisBits).subspan(1)},
};

}  // namespace variables::enumerated
