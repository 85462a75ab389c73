// The unsigned variables whose attributes are fixed: the physical block's
// unsigned parameters, the device's own (software version, relay count,
// transmitter type, current input, pressure state), the three holders of the
// lock code, the communication-error delays, two local copies of earlier
// values and three unsigned placeholders. Nothing here reads a value.
//
// The three lock-code variables are read+write themselves, with range
// 0..9998 and the lock code as default.
#pragma once

#include "items/variables/scalar_routine.h"

namespace variables::scalar {

// Shared label of the eight software-revision rows: the numeric one of size 2 and the seven
// single-byte rows 000 to 006. Each of these rows sets only this label and no help. Unlike the
// V-coded texts, it carries a fifth language section after the "|es|" marker, as do the physical
// block's texts below.
inline constexpr const char* softwareRevisionLabel =
    u8"Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  |es|Revisión de software"_l1;
// Serves as both label and help of the three lock-code rows, set explicitly on each rather than
// through helpIsLabel. It has no Spanish section, unlike the physical block texts beside it.
// Editing it relabels all three holders at once.
inline constexpr const char* lockCodeText =
    u8"V8H9   Security locking  |de|V8H9   Verriegelung  |fr|V8H9   Verrouillage  |it|V8H9   Blocco sicurezza"_l1;

// The three placeholders set only id and size. The factory reset is the only write-only row. Seven
// rows are read+write: strategy, alert key, security locking, set unit to bus and the three
// lock-code holders. The two delays and the two last_ rows use None, and the rest are read-only.
// Sizes are 1, 2 or 4 bytes, and 4 is used only by the 32-bit placeholder, the two delays and the
// DD reference. Only the two delays carry a unit, ms, and they alone place it after the default.
// Several device rows have an empty or single-space label or help.
inline constexpr ScalarRow plainUnsignedRows[] = {
    {.id = item::VEK_dummy_8bit, .size = 1},
    {.id = item::VEK_dummy_16bit, .size = 2},
    {.id = item::VEK_dummy_32bit, .size = 4},
    {.id = item::CommError_Delay_Read, .size = 4, .unit = "ms", .defaultValue = Int(0), .handling = None,
     .label = u8"Delay Read  |de|Lese-Verzögerung  |fr|Retard de lecture  |it|Delay Read (Ritardo di lettura)  |es|Retardo de lectura"_l1,
     .help = u8"Delay after every Read Command  |de|Verzögerung nach jedem Lesebefehl.  |fr|Retard après chaque commande de lecture.  |it|Delay after every Read Command (Ritardo dopo ogni ordine di lettura).  |es|Retardo tras cada comando de lectura."_l1,
     .placement = UnitAfterDefault},
    {.id = item::CommError_Delay_Write, .size = 4, .unit = "ms", .defaultValue = Int(0), .handling = None,
     .label = u8"Delay Write  |de|Schreib-Verzögerung  |fr|Retard d'écriture  |it|Delay Write (Ritardo di scrittura)  |es|Retardo de escritura"_l1,
     .help = u8"Delay after every Write Command  |de|Verzögerung nach jedem Schreibbefehl.  |fr|Retard après chaque commande d'écriture.  |it|Delay after every Write Command (Ritardo dopo ogni ordine di scrittura).  |es|Retardo tras cada comando de escritura"_l1,
     .placement = UnitAfterDefault},
    {.id = item::phys_software_rev_numeric, .size = 2, .defaultValue = Int(0), .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_000, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_001, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_002, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_003, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_004, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_005, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_software_rev_006, .size = 1, .handling = Read, .label = softwareRevisionLabel},
    {.id = item::phys_blk_reserve, .size = 1, .handling = Read,
     .label = u8"Reserved Profile Parameter  |de|Reservierter Profilparameter  |fr|Paramètre de profil réservé  |it|Parametro di profilo riservato  |es|Parámetro de perfil reservado"_l1,
     .help = u8"Parameter is reserved and contains no relevant data."
             u8"  |de|Der Parameter ist reserviert und enthält keine relevanten Daten."
             u8"  |fr|Le paramètre est réservé et ne contient aucune donnée pertinente."
             u8"  |it|Il parametro è riservato e non contiene dati rilevanti."
             u8"  |es|El parámetro está reservado y no contiene datos relevantes."_l1},
    {.id = item::phys_blk_dd_reference, .size = 4, .handling = Read,
     .label = u8"DD Reference  |de|DD-Referenz  |fr|Référence DD  |it|Referenza DD  |es|Referencia DD"_l1,
     .help = u8"The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the Revision of the Device Description."
             u8"  |de|Die DD-Referenz besteht aus dem Herstellercode, dem Gerätetyp, der Geräterevision und der Revision der Gerätebeschreibung."
             u8"  |fr|La référence DD se compose du code du fabricant, du type d'appareil, de la révision de l'appareil et de la révision de la description d'appareil."
             u8"  |it|La referenza DD è composta dal codice del costruttore, dal tipo di apparecchio, dalla revisione dell'apparecchio e dalla revisione della descrizione dell'apparecchio."
             u8"  |es|La referencia DD se compone del código del fabricante, el tipo de aparato, la revisión del aparato y la revisión de la descripción del aparato."_l1},
    {.id = item::phys_blk_dd_rev, .size = 2, .handling = Read,
     .label = u8"DD Revision  |de|DD-Revision  |fr|Révision DD  |it|Revisione DD  |es|Revisión DD "_l1,
     .help = u8"Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There is only one DD Revision per   Device Type and per Device Revision in a Host."
             u8"  |de|Revision der Gerätebeschreibung (z. B. geänderte Menüstruktur; dies ist nicht die Geräterevision). In einem Host gibt es je Gerätetyp und je Geräterevision nur eine DD-Revision."
             u8"  |fr|Révision de la description d'appareil (p. ex. structure de menu modifiée ; il ne s'agit pas de la révision de l'appareil). Dans un hôte, il n'existe qu'une seule révision DD par type d'appareil et par révision d'appareil."
             u8"  |it|Revisione della descrizione dell'apparecchio (ad es. struttura dei menu modificata; non è la revisione dell'apparecchio). In un host esiste una sola revisione DD per tipo di apparecchio e per revisione dell'apparecchio."
             u8"  |es|Revisión de la descripción del aparato (p. ej. estructura de menús modificada; no es la revisión del aparato). En un host solo hay una revisión DD por tipo de aparato y por revisión del aparato."_l1},
    {.id = item::phys_blk_profile, .size = 2, .handling = Read,
     .label = u8"Profile  |de|Profil  |fr|Profil  |it|Profilo  |es|Perfil"_l1,
     .help = u8"Class and term of the profile associated with the block.  |de|Klasse und Bezeichnung des zum Block gehörenden Profils.  |fr|Catégorie et désignation du profil associé au bloc.  |it|Classe e denominazione del profilo appartenente al blocco.  |es|Clase y denominación del perfil asociado al bloque."_l1},
    {.id = item::phys_blk_execution_time, .size = 1, .handling = Read,
     .label = u8"Execution Time  |de|Ausführungszeit  |fr|Temps d'exécution  |it|Tempo di esecuzione  |es|Periodo de ejecución"_l1,
     .help = u8"Parameter is reserved for future use and contains no relevant data."
             u8"  |de|Der Parameter ist für eine künftige Verwendung reserviert und enthält keine relevanten Daten."
             u8"  |fr|Le paramètre est réservé à un usage futur et ne contient aucune donnée pertinente."
             u8"  |it|Il parametro è riservato per un uso futuro e non contiene dati rilevanti."
             u8"  |es|El parámetro está reservado para un uso futuro y no contiene datos relevantes."_l1},
    {.id = item::phys_blk_highest_rel_offset, .size = 2, .handling = Read,
     .label = u8"No. of Parameters  |de|Anzahl Parameter  |fr|Nombre de paramètres  |it|Numero parametri  |es|Número de parámetros"_l1,
     .help = u8"Number of used indices (parameters) of a block including the non-implemented   optional parameters. HIGH BYTE = highest index, LOW BYTE = highest offset."
             u8"  |de|Anzahl der belegten Indizes (Parameter) eines Blocks einschließlich der nicht implementierten optionalen Parameter. HIGH BYTE = höchster Index, LOW BYTE = höchster Offset."
             u8"  |fr|Nombre d'index utilisés (paramètres) d'un bloc, y compris les paramètres optionnels non implémentés. HIGH BYTE = index le plus élevé, LOW BYTE = offset le plus élevé."
             u8"  |it|Numero degli indici utilizzati (parametri) di un blocco, compresi i parametri opzionali non implementati. HIGH BYTE = indice più alto, LOW BYTE = offset più alto."
             u8"  |es|Número de índices utilizados (parámetros) de un bloque, incluidos los parámetros opcionales no implementados. HIGH BYTE = índice más alto, LOW BYTE = offset más alto."_l1},
    {.id = item::phys_blk_index_view_1, .size = 2, .handling = Read,
     .label = u8"Index of View_1  |de|Index of View_1  |fr|Index de visualisation_1  |it|Indice di visualizzazione_1  |es|Índice de View_1"_l1,
     .help = u8"The index of the View 1.  |de|Index View_1: Index der Anzeigeliste 1.  |fr|Index de la liste d'affichage 1.  |it|Indice della lista di visualizzazione 1  |es|Indice de View_1: El índice del listado 1."_l1},
    {.id = item::phys_blk_num_view_lists, .size = 1, .handling = Read,
     .label = u8"Number of View Lists  |de|Anzahl Anzeigelisten  |fr|Nombre de listes d'affichage  |it|Numero liste di visualizzazione  |es|Número de listados de visualización"_l1,
     .help = u8"Number of view lists defined in a block."
             u8"  |de|Anzahl der in einem Block definierten Anzeigelisten."
             u8"  |fr|Nombre de listes d'affichage définies dans un bloc."
             u8"  |it|Numero delle liste di visualizzazione definite in un blocco."
             u8"  |es|Número de listados de visualización definidos en un bloque."_l1},
    {.id = item::phys_st_rev, .size = 2, .handling = Read,
     .label = u8"Static Revision No.  |de|Statische Rev.-Nr.  |fr|N° de révision statique  |it|N° di revisione statica  |es|Revisión estática n°"_l1,
     .help = u8"The revision level of the static data associated with the block.   The Static Revision No. is changed by the device each time data are   written to the static parameter."
             u8"  |de|Revisionsstand der zum Block gehörenden statischen Daten. Die statische Revisionsnummer wird vom Gerät bei jedem Schreiben in einen statischen Parameter geändert."
             u8"  |fr|Niveau de révision des données statiques associées au bloc. L'appareil modifie le n° de révision statique à chaque écriture de données dans un paramètre statique."
             u8"  |it|Livello di revisione dei dati statici associati al blocco. Il n° di revisione statica viene modificato dall'apparecchio ogni volta che vengono scritti dati in un parametro statico."
             u8"  |es|Nivel de revisión de los datos estáticos asociados al bloque. El aparato modifica el n° de revisión estática cada vez que se escriben datos en un parámetro estático."_l1},
    {.id = item::phys_strategy, .size = 2, .handling = ReadWrite,
     .label = u8"Strategy  |de|Strategie  |fr|Stratégie  |it|Strategia  |es|Estrategia"_l1,
     .help = u8"The strategy field can be used to help group blocks. These data are   not checked or processed by the block."
             u8"  |de|Das Feld Strategie kann zur Gruppierung von Blöcken verwendet werden. Diese Daten werden vom Block weder geprüft noch verarbeitet."
             u8"  |fr|Le champ stratégie peut servir à regrouper des blocs. Ces données ne sont ni vérifiées ni traitées par le bloc."
             u8"  |it|Il campo strategia può essere usato per raggruppare i blocchi. Questi dati non vengono né verificati né elaborati dal blocco."
             u8"  |es|El campo estrategia puede utilizarse para agrupar bloques. El bloque no comprueba ni procesa estos datos."_l1},
    {.id = item::phys_alert_key, .size = 1, .handling = ReadWrite,
     .label = u8"Alert Key  |de|Alarmschlüssel  |fr|Clé d'alarme  |it|Chiave di allarme  |es|Clave de alarma"_l1,
     .help = u8"The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events generated by a block."
             u8"  |de|Der Alarmparameter (0 - 255) hat einen vom Anwender vergebenen Wert, mit dem die von einem Block erzeugten Alarme oder Ereignisse sortiert werden können."
             u8"  |fr|Le paramètre d'alarme (0 - 255) a une valeur attribuée par l'utilisateur, qui peut servir à trier les alarmes ou événements générés par un bloc."
             u8"  |it|Il parametro di allarme (0 - 255) ha un valore assegnato dall'utente, che può essere usato per ordinare gli allarmi o gli eventi generati da un blocco."
             u8"  |es|El parámetro de alarma (0 - 255) tiene un valor asignado por el usuario que puede utilizarse para ordenar las alarmas o eventos generados por un bloque."_l1},
    {.id = item::phys_security_locking, .size = 2, .handling = ReadWrite,
     .label = u8"Security Locking  |de|Sicherheits-Verriegelung  |fr|Verrouillage de sécurité  |it|Chiusura di sicurezza  |es|Bloqueo de seguridad"_l1,
     .help = u8"Storage location for a password used by the host software to check   if the device parameters are accessible."
             u8"  |de|Speicherplatz für ein Passwort, mit dem die Host-Software prüft, ob die Geräteparameter zugänglich sind."
             u8"  |fr|Emplacement de mémoire d'un mot de passe utilisé par le logiciel hôte pour vérifier si les paramètres de l'appareil sont accessibles."
             u8"  |it|Posizione di memoria per una password usata dal software host per verificare se i parametri dell'apparecchio sono accessibili."
             u8"  |es|Posición de memoria para una contraseña que el software host utiliza para comprobar si los parámetros del aparato son accesibles."_l1},
    {.id = item::phys_factory_reset, .size = 2, .handling = Write,
     .label = u8"Factory Reset  |de|Rücksetzen in Auslieferzustand  |fr|Remise à l'état de livraison  |it|Reset allo stato d fornitura  |es|Reposición al estado original de suministro"_l1,
     .help = u8"Command for setting device for default value."
             u8"  |de|Befehl zum Setzen des Gerätes auf die Standardwerte."
             u8"  |fr|Commande de remise de l'appareil aux valeurs par défaut."
             u8"  |it|Comando per riportare l'apparecchio ai valori predefiniti."
             u8"  |es|Comando para poner el aparato en los valores por defecto."_l1},
    {.id = item::phys_device_bus_address, .size = 1, .defaultValue = Int(0), .handling = Read,
     .label = u8"VAH1   Device address  |de|VAH1   Geräteadresse  |fr|VAH1   Adresse de l'appareil  |it|VAH1   indirizzo dell'apparecchio"_l1,
     .help = "  |de|"},
    {.id = item::phys_bus_address, .size = 1, .defaultValue = Int(0), .handling = Read,
     .label = u8"V9H4   Instrument Address  |de|V9H4   Geräteadresse"_l1, .help = " "},
    {.id = item::phys_device_software_number, .size = 2, .defaultValue = Int(0), .handling = Read,
     .label = " ", .help = " "},
    {.id = item::phys_pa_set_unit_to_bus, .size = 1, .defaultValue = Int(0), .handling = ReadWrite,
     .label = "V6H1   Set Unit to Bus  |de|V6H1   Setze Einheit Out", .help = " "},
    {.id = item::manu_alarm_enable_code, .size = 2, .defaultValue = Int(lockCode), .min = Int(0), .max = Int(9998), .handling = ReadWrite,
     .label = lockCodeText, .help = lockCodeText},
    {.id = item::manu_SW_version, .size = 2, .defaultValue = Int(221), .handling = Read,
     .label = "VAH2   SW version  |de|VAH2   SW-Version  |fr|VAH2   Version software  |it|VAH2   Versione-software", .help = helpIsLabel},
    {.id = item::manu_relay_number, .size = 1, .defaultValue = Int(4), .handling = Read,
     .label = " ", .help = " "},
    {.id = item::last_manu_mode, .size = 1, .defaultValue = Int(0), .handling = None,
     .label = "last_units"},
    {.id = item::manu_transmitter_type, .size = 1, .handling = Read,
     .label = "", .help = ""},
    {.id = item::manu_current_input_enabled, .size = 1, .defaultValue = Int(1), .handling = Read,
     .label = "manu_current_input_enabled", .help = "manu_current_input_enabled"},
    {.id = item::manu_pressure_state, .size = 1, .handling = Read,
     .label = ""},
    {.id = item::last_manu_unit_display, .size = 1, .defaultValue = Int(0), .handling = None,
     .label = "manu_unit_display"},
    {.id = item::manu_alarm_enable_code_BACKUP, .size = 2, .defaultValue = Int(lockCode), .min = Int(0), .max = Int(9998), .handling = ReadWrite,
     .label = lockCodeText, .help = lockCodeText},
    {.id = item::manu_alarm_enable_code_DIAGNOSTIC, .size = 2, .defaultValue = Int(lockCode), .min = Int(0), .max = Int(9998), .handling = ReadWrite,
     .label = lockCodeText, .help = lockCodeText},
};

}  // namespace variables::scalar
