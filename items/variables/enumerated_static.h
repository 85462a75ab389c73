// Enumerated variables with fixed attributes and a fixed list: parameters of
// the physical block (block object, classes, profile revision, the three
// modes) and device settings and states whose labels open with their place
// in the operating matrix. They read nothing; only the target mode and the
// relay and table options are writable. The manufacturer and diagnosis code
// lists, members of this family, have group files of their own.
#pragma once

#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

// Each list here holds a value, a description and a help text, and every help text in this file is
// empty. A text carries one segment per language: the first has no tag, and the others follow
// |de|, |fr|, |it| or |es|. A text with letters beyond ASCII is a u8 literal with the _l1 suffix;
// a pure-ASCII text is a plain literal. This list has one entry of value 1, and its row has no
// default, so the row's maxIndex is 1, the largest value.
inline constexpr Enumerator phys_blk_object_list[] = {
    {1, u8"Physical Block  |de|Physical Block  |fr|Bloc physique  |it|Blocco fisico  |es|Bloque físico"_l1, ""},
};
// This list has the single value 1. The parent-class row sets no default either, so, like the
// block object's row, it takes maxIndex 1.
inline constexpr Enumerator phys_blk_parent_class_list[] = {
    {1, u8"Transmitter  |de|Meßumformer  |fr|Transmetteur  |it|Trasduttore di misura  |es|Transductor de medida"_l1, ""},
};
// The class value is 250. The row sets no default, so the max-index rule makes its maxIndex 250,
// the largest value, not 1, the number of entries.
inline constexpr Enumerator phys_blk_class_list[] = {
    {250, u8"Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado"_l1, ""},
};
// Value 512 is above 255, and its row is the only one in this table with size 2. It has no
// default, so its maxIndex is 512.
inline constexpr Enumerator phys_blk_profile_rev_list[] = {
    {512, "2.0", ""},
};
// The target, actual and normal mode.
inline constexpr Enumerator autoMode[] = {
    {8, "AUTO", ""},
};
// Values 0 to 3. The row puts default 0 and leaves defaultAt at BeforeList, so rowFits requires
// maxIndex 0 rather than 3, the largest value. Setting defaultAt to AfterList would require
// maxIndex 3.
inline constexpr Enumerator manu_relay_select_relay_list[] = {
    {0, "Relay 1  |de|Relais 1  |fr|Relais 1  |it|Rele' 1", ""},
    {1, "Relay 2  |de|Relais 2  |fr|Relais 2  |it|Rele' 2", ""},
    {2, "Relay 3  |de|Relais 3  |fr|Relais 3  |it|Rele' 3", ""},
    {3, "Relay 4  |de|Relais 4  |fr|Relais 4  |it|Rele' 4", ""},
};
// The concentration and alpha tables' options.
inline constexpr Enumerator readOrEdit[] = {
    {0, "read  |de|Lesen  |fr|Lire  |it|Leggi", ""},
    {1, u8"edit  |de|Editieren  |fr|Créer  |it|Compila"_l1, ""},
};
// The concentration and alpha tables' states.
inline constexpr Enumerator tableStatus[] = {
    {0, "OK  |de|OK  |fr|OK  |it|OK", ""},
    {1, "Please wait  |de|Bitte warten  |fr|Attendre svp  |it|Attendi", ""},
    {2, "In progress  |de|In Bearbeitung  |fr|En cours  |it|In progress", ""},
    {3, u8"Invalid data  |de|Ungültige Daten  |fr|Val. erronées  |it|Invalid dato"_l1, ""},
};
// The switches and the alarm state here, and two alarm settings of the
// lock-gated group.
inline constexpr Enumerator noYes[] = {
    {0, "No  |de|Nein  |fr|Non  |it|No  |es|No", ""},
    {1, u8"Yes  |de|Ja  |fr|Oui  |it|Sì  |es|Sí"_l1, ""},
};
// The values 0, 10 and 11 are not consecutive, since each enumerator carries its own value rather
// than its position. The row puts default 0 before the list, so its maxIndex is 0. With the
// default after the list it would have to be 11.
inline constexpr Enumerator manu_relay_limit_switch_state_list[] = {
    {0, "nothing  |de|nichts", ""},
    {10, "MIN  |de|MIN", ""},
    {11, "MAX  |de|MAX", ""},
};

// Every row uses fixedList, so prepare builds one type object per row and chosenList always
// returns 0. No row reads another variable on a request. Rows without a default set maxIndex to
// the largest value in their list. Rows with a default leave defaultAt at BeforeList and so set
// maxIndex 0. With helpIsLabel, prepare takes the help from the label's text, so those variables
// get the same text as label and help. A row's id selects its type and class flags from the
// catalogue. For rowFits to accept a new row here, the catalogue entry must be typeEnumerated and
// the size at least 1. The shared lists autoMode, readOrEdit, tableStatus and noYes are spans that
// several rows point to, not copies.
inline constexpr EnumeratedRow staticRows[] = {
    {.id = item::phys_blk_object, .size = 1, .maxIndex = 1, .handling = Handling::Read,
     .label = "Block Object  |de|Blockobjekt  |fr|Objet bloc  |it|Oggetto blocco  |es|Objeto bloque",
     .help = "Type of related block.  |de|Typ des entsprechenden Blocks.  |fr|Type du bloc correspondant.  |it|Tipo del relativo blocco.  |es|Tipo del respectivo bloque",
     .enumerators = fixedList(phys_blk_object_list)},
    {.id = item::phys_blk_parent_class, .size = 1, .maxIndex = 1, .handling = Handling::Read,
     .label = u8"Parent Class  |de|Hauptklasse  |fr|Catégorie principale  |it|Classe principale  |es|Clase principal"_l1,
     .help = u8"Parent Class: Defines the physical block parent class (Transmitter,   Actuator, Controller etc.).  |de|Hauptklasse: Legt die Hauptklasse des Physical Block fest (Messumformer, Stellglied, Regler usw.).  |fr|Catégorie principale : définit la catégorie principale du bloc physique (transmetteur, actionneur, régulateur, etc.).  |it|Classe principale: definisce la classe principale del blocco fisico (trasmettitore, attuatore, regolatore ecc.).  |es|Clase principal: define la clase principal del bloque físico (transmisor, actuador, controlador, etc.)."_l1,
     .enumerators = fixedList(phys_blk_parent_class_list)},
    {.id = item::phys_blk_class, .size = 1, .maxIndex = 250, .handling = Handling::Read,
     .label = u8"Class  |de|Klasse  |fr|Catégorie  |it|Classe  |es|Clase"_l1,
     .help = u8"Class: Defines the physical block class (Device type).  |de|Klasse: Legt die Klasse des Physical Block fest (Gerätetyp).  |fr|Catégorie : définit la catégorie du bloc physique (type d'appareil).  |it|Classe: definisce la classe del blocco fisico (tipo di dispositivo).  |es|Clase: define la clase del bloque físico (tipo de aparato)."_l1,
     .enumerators = fixedList(phys_blk_class_list)},
    {.id = item::phys_blk_profile_rev, .size = 2, .maxIndex = 512, .handling = Handling::Read,
     .label = u8"Profile Revision  |de|Profil-Revision  |fr|Révision de profil  |it|Versione profilo  |es|Versión del perfil"_l1,
     .help = u8"Revision number of the profile relating to the block.  |de|Revisionsnummer des Blockprofils.  |fr|Numéro de révision du profil de bloc.  |it|Versione del profilo blocco  |es|Versión del perfil referido al bloque."_l1,
     .enumerators = fixedList(phys_blk_profile_rev_list)},
    {.id = item::phys_target_mode, .size = 1, .maxIndex = 8, .handling = Handling::ReadWrite,
     .label = "Target Mode  |de|Zielmodus  |fr|Mode cible  |it|Modo di destinazione  |es|Modo de destino",
     .help = u8"Defines the target mode of the block.  |de|Einstellbarer Modus für den Block.  |fr|Mode pouvant être défini pour un bloc.  |it|Modo operativo per il blocco.  |es|Modos de destino: Modo ajustable para el bloque."_l1,
     .enumerators = fixedList(autoMode)},
    {.id = item::phys_actual_mode, .size = 1, .maxIndex = 8, .handling = Handling::Read,
     .label = "Actual Mode  |de|Aktueller Modus  |fr|Mode actuel  |it|Modo attuale  |es|Modo actual",
     .help = u8"The actual mode attribute reflects the mode of operation it is able   to achieve. Comparison of the actual with the target indicates whether   the target was achieved. The actual mode is set by the block.  |de|Das Attribut Aktueller Modus gibt die Betriebsart wieder, die der Block erreichen kann. Der Vergleich des aktuellen Modus mit dem Zielmodus zeigt, ob der Zielmodus erreicht wurde. Der aktuelle Modus wird vom Block gesetzt.  |fr|L'attribut Mode actuel indique le mode de fonctionnement que le bloc peut atteindre. La comparaison du mode actuel avec le mode cible indique si le mode cible a été atteint. Le mode actuel est défini par le bloc.  |it|L'attributo Modo attuale indica il modo operativo che il blocco è in grado di raggiungere. Il confronto tra il modo attuale e il modo di destinazione indica se il modo di destinazione è stato raggiunto. Il modo attuale viene impostato dal blocco.  |es|El atributo Modo actual refleja el modo de operación que el bloque puede alcanzar. La comparación del modo actual con el modo de destino indica si se ha alcanzado el modo de destino. El modo actual lo establece el bloque."_l1,
     .enumerators = fixedList(autoMode)},
    {.id = item::phys_normal_mode, .size = 1, .maxIndex = 8, .handling = Handling::Read,
     .label = "Normal Mode  |de|Normalmodus  |fr|Mode normal  |it|Modo normale  |es|Modo normal",
     .help = u8"The normal mode attribute is provided in the mode parameter to help an operator, or a human interface application guiding the operator, select the normal mode of operation of the block.   The normal mode is the desired operating mode of the block.  |de|Das Attribut Normalmodus ist im Modus-Parameter vorhanden, um einem Bediener oder einer Bedieneroberfläche, die den Bediener führt, bei der Auswahl der normalen Betriebsart des Blocks zu helfen. Der Normalmodus ist die gewünschte Betriebsart des Blocks.  |fr|L'attribut Mode normal est fourni dans le paramètre de mode pour aider un opérateur, ou une application d'interface homme-machine guidant l'opérateur, à choisir le mode de fonctionnement normal du bloc. Le mode normal est le mode de fonctionnement souhaité du bloc.  |it|L'attributo Modo normale è presente nel parametro modo per aiutare un operatore, o un'applicazione di interfaccia utente che guida l'operatore, a scegliere il modo operativo normale del blocco. Il modo normale è il modo operativo desiderato del blocco.  |es|El atributo Modo normal se proporciona en el parámetro de modo para ayudar a un operador, o a una aplicación de interfaz de usuario que guía al operador, a seleccionar el modo de operación normal del bloque. El modo normal es el modo de operación deseado del bloque."_l1,
     .enumerators = fixedList(autoMode)},
    {.id = item::manu_relay_select_relay, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::ReadWrite,
     .label = "V3H0   Select relay  |de|V3H0   Relais-Auswahl  |fr|V3H0   Choix du relais  |it|V3H0   Seleziona rele", .help = helpIsLabel,
     .enumerators = fixedList(manu_relay_select_relay_list)},
    {.id = item::manu_conc_tab_option, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::ReadWrite,
     .label = "V5H2   Table  |de|V5H2   Tabelle  |fr|V5H2   Tableau  |it|V5H2   Tabella", .help = helpIsLabel,
     .enumerators = fixedList(readOrEdit)},
    {.id = item::manu_conc_tab_status, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = "V5H8   Status  |de|V5H8   Status  |fr|V5H8   Statut  |it|V5H8   Status", .help = helpIsLabel,
     .enumerators = fixedList(tableStatus)},
    {.id = item::manu_alpha_tab_option, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::ReadWrite,
     .label = "V6H0   Table  |de|V6H0   Tabelle  |fr|V6H0   Tableau  |it|V6H0   Tabella", .help = helpIsLabel,
     .enumerators = fixedList(readOrEdit)},
    {.id = item::manu_alpha_tab_status, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = "V6H5   Status  |de|V6H5   Status  |fr|V6H5   Statut  |it|V6H5   Status", .help = helpIsLabel,
     .enumerators = fixedList(tableStatus)},
    {.id = item::manu_alarm_error_state, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = "V8H5   Alarm status  |de|V8H5   Alarmstatus  |fr|V8H5   Etat alarme  |it|V8H5   Stato di allarme", .help = helpIsLabel,
     .enumerators = fixedList(noYes)},
    {.id = item::manu_s_version_enabled, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::Read,
     .label = u8"V9H2   With S-Version  |de|V9H2   Mit S-Ausführung  |fr|V9H2   Avec S-version  |it|V9H2   Con S-versione"_l1, .help = helpIsLabel,
     .enumerators = fixedList(noYes)},
    {.id = item::manu_cleaning_function_enabled, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::Read,
     .label = "V9H7   With cleaning function  |de|V9H7   Mit Reinigungsfunktion  |fr|V9H7   Avec Fonct. nettoyage  |it|V9H7   Con puliz. funzione", .help = helpIsLabel,
     .enumerators = fixedList(noYes)},
    {.id = item::manu_relay_limit_switch_state, .size = 1, .maxIndex = 0, .defaultValue = 0, .handling = Handling::Read,
     .label = "V4H5   Limit switch state  |de|V4H5   Grenzwertstatus", .help = helpIsLabel,
     .enumerators = fixedList(manu_relay_limit_switch_state_list)},
};

}  // namespace variables::enumerated
