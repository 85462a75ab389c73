// The communication-error filters: for each range of error codes, whether
// the host checks or ignores errors of that range, and whether ignored errors
// are shown. Local variables with fixed lists; they read nothing and keep
// the handling the host's object came with.
//
// The filters' labels have no German segment; the Spanish segment of the
// write-constraint filter keeps the device's own spelling.
#pragma once

#include "items/variables/enumerated_routine.h"

namespace variables::enumerated {

// The list every filter offers.
inline constexpr Enumerator ignoreOrCheck[] = {
    {0, "Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar", ""},
    {1, u8"Check  |de|Prüfen  |fr|Contrôler  |it|Verifica  |es|Comprobar"_l1, ""},
};

// Values for the show-ignored-errors row at the end of commErrorRows: 0 hides ignored errors and 1
// shows them. That row sets defaultValue 1, so its default is the second entry, show. Only that
// row uses this list. The 26 filters use ignoreOrCheck, whose 0 and 1 mean Ignore and Check, so
// the two lists share values but not meanings.
inline constexpr Enumerator CommError_ShowIgnoredErrors_list[] = {
    {0, "don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar", ""},
    {1, "show  |de|anzeigen  |fr|Afficher  |it|Visualizza  |es|visualizar", ""},
};

// A filter: no default, max index 1, the empty help, no handling.
constexpr EnumeratedRow filter(std::int32_t id, const char* label) {
    // Every call yields a one-byte row whose enumerators are the shared ignoreOrCheck list, so all
    // filters offer the same two values, and maxIndex 1 is that list's largest value. defaultValue
    // is not named, so it takes the member's default from EnumeratedRow. The designated
    // initializers must follow the struct's declared field order, as C++20 requires, so a field
    // set here goes between its neighbours in that order. commErrorRows is constexpr, so every
    // call is evaluated at compile time and each id and label passed in must be a constant
    // expression.
    return {.id = id, .size = 1, .maxIndex = 1, .handling = Handling::None,
            .label = label, .help = "", .enumerators = fixedList(ignoreOrCheck)};
}

// Twenty-seven rows. The first 26 are filters built by filter(), one per id, in the order of the
// ranges their ids name, from CommError_0000_009F up to CommError_00D0_00FF. The
// show-ignored-errors row follows, written out in full. Each filter passes only an id and a label;
// the rest comes from filter(), so a change to a filter's size, handling or list goes through
// filter() and reaches all 26 at once. The last row differs from them in three fields:
// defaultValue 1, a non-empty help and its own list.
inline constexpr EnumeratedRow commErrorRows[] = {
    filter(item::CommError_0000_009F, u8"Error Reserved  |fr|Error Reserved (erreur réservée)  |it|Error Reserved (Riservato per errori)  |es|Error Reserved (Error reservado)"_l1),
    filter(item::CommError_00A0_00A0, u8"Read Error  |fr|Read Error (erreur de lecture)  |it|Read Error (Errore di lettura)  |es|Error de lectura"_l1),
    filter(item::CommError_00A1_00A1, u8"Write Error  |fr|Write Error (erreur d'écriture)  |it|Write Error (Errore di scrittura)  |es|Write Error (Error de escritura)"_l1),
    filter(item::CommError_00A2_00A2, u8"Module Failure  |fr|Erreur de module  |it|Module Failure (Errore nel modulo)  |es|Fallo del módulo"_l1),
    filter(item::CommError_00A3_00A7, u8"Application Reserved  |fr|Application réservée  |it|Application Reserved (Applicazione riservata)  |es|Aplicación reservada"_l1),
    filter(item::CommError_00A8_00A8, u8"Version Conflict  |fr|Conflit de version  |it|Version Conflict (Versione incompatibile)  |es|Conflicto versión"_l1),
    filter(item::CommError_00A9_00A9, u8"Feature Not Supported  |fr|Fonction non supportée  |it|Feature Not Supported (Funzione non supportata)  |es|Función no asistida:"_l1),
    filter(item::CommError_00AA_00AF, u8"Application User Specific  |fr|Application spécifique à l'utilisateur  |it|Application User Specific (Applicazione personalizzata)  |es|Aplicación específica usuario"_l1),
    filter(item::CommError_00B0_00B0, u8"Invalid Index  |fr|Indice invalide  |it|Invalid Index (Indice non valido)  |es|Invalid Index (Indice no válido)"_l1),
    filter(item::CommError_00B1_00B1, u8"Write Length Error  |fr|Write Length Error (Erreur de longueur d'écriture)  |it|Errore di lunghezza di scrittura  |es|Write Length Error (Error longitud de escritura)"_l1),
    filter(item::CommError_00B2_00B2, u8"Invalid Slot  |fr|Slot non valide  |it|Invalid Slot (Slot non valido)  |es|Slot no válido"_l1),
    filter(item::CommError_00B3_00B3, u8"Type Conflict  |fr|Conflit de type  |it|Conflitto di tipo  |es|Conflicto de tipo"_l1),
    filter(item::CommError_00B4_00B4, u8"Invalid Area  |fr|Zone invalide  |it|Area non valida  |es|Área no válida"_l1),
    filter(item::CommError_00B5_00B5, u8"State Conflict  |fr|Conflit d'état  |it|State Conflict  |es|Conflicto estado"_l1),
    filter(item::CommError_00B6_00B6, u8"Access Denied  |fr|Accès refusé  |it|Access Denied (Accesso non consentito)  |es|Acceso denegado"_l1),
    filter(item::CommError_00B7_00B7, u8"Invalid Range  |fr|Plage non valide  |it|Invalid Range  |es|Rango no válido"_l1),
    filter(item::CommError_00B8_00B8, u8"Invalid Parameter  |fr|Paramètre non valide  |it|Invalid Parameter (Parametro non valido)  |es|Parámetro no válido"_l1),
    filter(item::CommError_00B9_00B9, u8"Invalid Type  |fr|Type non valide  |it|Invalid Type  |es|Tipo no válido"_l1),
    filter(item::CommError_00BA_00BF, u8"Access User Specific  |fr|Accès spécifique à l'utilisateur  |it|Access User Specific (Accesso personalizzato)  |es|Acceso específico usuario"_l1),
    filter(item::CommError_00C0_00C0, u8"Read Constrain Conflict  |fr|Read Constrain Conflict  |it|Read Constrain Conflict  |es|Conflicto forzado lectura"_l1),
    filter(item::CommError_00C1_00C1, u8"Write Constrain Conflict  |fr|Conflit contraintes d'écriture  |it|Conflitto di scrittura  |es|Write Constrain Confllict (Conflicto forzado escritura)"_l1),
    filter(item::CommError_00C2_00C2, u8"Resource Busy  |fr|Ressource occupée  |it|Resource Busy  |es|Recurso ocupado"_l1),
    filter(item::CommError_00C3_00C3, u8"Resource Unavailable  |fr|Ressource non disponible  |it|Resource Unavailable (Risorsa non disponibile)  |es|Recurso inaccesible"_l1),
    filter(item::CommError_00C4_00C7, u8"Resource Reserved  |fr|Ressource réservée  |it|Resource Reserved  |es|Recurso reservado"_l1),
    filter(item::CommError_00C8_00CF, u8"Resource User Specific  |fr|Ressource spécifique à l'utilisateur  |it|Resource User Specific (Risorsa personalizzata)  |es|Recurso específico usuario"_l1),
    filter(item::CommError_00D0_00FF, u8"User Specific  |fr|Spécifique à l'utilisateur  |it|User Specific (Personalizzato)  |es|Personalizado"_l1),
    {.id = item::CommError_ShowIgnoredErrors, .size = 1, .maxIndex = 0, .defaultValue = 1, .handling = Handling::None,
     .label = u8"Ignored Errors  |de|Ignorierte Fehler  |fr|Erreurs ignorées  |it|Errori ignorati  |es|Errores ignorados"_l1,
     .help = u8"Parameter defines whether ignored errors are displayed.  |de|Der Parameter legt fest, ob ignorierte Fehler angezeigt werden.  |fr|Le paramètre définit si les erreurs ignorées sont affichées.  |it|Il parametro definisce se gli errori ignorati vengono visualizzati.  |es|El parámetro define si se muestran los errores ignorados."_l1,
     .enumerators = fixedList(CommError_ShowIgnoredErrors_list)},
};

}  // namespace variables::enumerated
