// The methods of the host's own menus: the communication-error filter (54 to
// 56) and the standard commands of the File, View, Options and Help menus
// with the separator (58 to 90), whose procedures are empty. One row per
// method, in identifier order.
#pragma once

#include "items/methods/method_row.h"

namespace methods {

// The three CommError rows are the only ones here with a real procedure and an explicit empty
// help; all three carry accessOffline. Every other row runs emptyProcedure, so the row only
// provides the menu entry and its label. Within each language, "&" comes before the character that
// the menu convention underlines as the access key. A tab comes before the shortcut text, so
// "&Print...\tCtrl+P" shows "Print..." with P underlined and "Ctrl+P" set to the right. Each
// translation places its own "&", for example "Sal&va" in Italian. SEPARATOR's label is a single
// space.
inline constexpr MethodRow hostMenuMethods[] = {
    {.id = item::CommError_IgnoreAllErrors, .procedure = commErrorIgnoreAllErrors, .label = u8"Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  |es|Ignorar todos los errores"_l1, .help = "", .access = accessOffline},
    {.id = item::CommError_CheckAllErrors, .procedure = commErrorCheckAllErrors, .label = u8"Check all Errors  |de|Alle Fehler prüfen  |fr|Vérifier toutes les erreurs  |it|Controlla tutti gli errori  |es|Comprobar todos los errores"_l1, .help = "", .access = accessOffline},
    {.id = item::CommError_DefaultHandling, .procedure = commErrorDefaultHandling, .label = u8"Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  |es|Tratamiento estándar"_l1, .help = "", .access = accessOffline},
    {.id = item::std_Save, .procedure = emptyProcedure, .label = u8"&Save \tCtrl+S  |de|&Speichern\tStrg+S  |fr|&Enregistrer\tCtrl+S  |it|Sal&va\tCtrl+S  |es|&Guardar\tCtrl+S"_l1},
    {.id = item::SEPARATOR, .procedure = emptyProcedure, .label = u8" "_l1},
    {.id = item::std_Eigenschaften, .procedure = emptyProcedure, .label = u8"&Properties...  |de|&Eigenschaften...  |fr|&Propriétés...  |it|&Proprietà...  |es|&Propiedades..."_l1},
    {.id = item::std_Comparison, .procedure = emptyProcedure, .label = u8"&Value comparison...  |de|&Wertevergleich...  |fr|&Comparaison de valeurs...  |it|Co&nfronta valori...  |es|&Comparar valores..."_l1},
    {.id = item::std_Print, .procedure = emptyProcedure, .label = u8"&Print...\tCtrl+P  |de|&Drucken...\tStrg+P  |fr|&Imprimer...\tCtrl+P  |it|&Stampa...\tCtrl+P  |es|&Imprimir...\tCtrl+P"_l1},
    {.id = item::std_PrintPreview, .procedure = emptyProcedure, .label = u8"Print Pre&view  |de|Sei&tenansicht  |fr|Aperçu a&vant impression  |it|Antepri&ma di stampa  |es|&Presentación preliminar"_l1},
    {.id = item::std_PrintSetup, .procedure = emptyProcedure, .label = u8"Pr&int Setup...  |de|Drucker einri&chten...  |fr|C&onfiguration de l'imprimante...  |it|Imposta s&tampante...  |es|Con&figurar impresora..."_l1},
    {.id = item::std_PageSetup, .procedure = emptyProcedure, .label = u8"Pa&ge Setup...  |de|Seite ein&richten...  |fr|&Mise en page...  |it|Imp&osta pagina...  |es|Pr&eparar página..."_l1},
    {.id = item::std_Schriftfelder, .procedure = emptyProcedure, .label = u8"&Labels...  |de|Schr&iftfelder...  |fr|En-têtes et &bas de page...  |it|Campi di scritt&ura...  |es|Encabe&zado/Pie de página..."_l1},
    {.id = item::std_Exit, .procedure = emptyProcedure, .label = u8"E&xit  |de|&Beenden  |fr|&Quitter  |it|&Esci  |es|&Salir"_l1},
    {.id = item::std_NodeAddress, .procedure = emptyProcedure, .label = u8"Set Address...  |de|Adresse vergeben...  |fr|Attribuer adresse...  |it|Assegna indirizzo ...  |es|&Asignar dirección..."_l1, .access = accessOffline},
    {.id = item::std_LoadinDevice, .procedure = emptyProcedure, .label = u8"Load to &Device  |de|Laden in &Gerät  |fr|Charger dans l'&appareil  |it|&Carica nel dispositivo  |es|Cargar en &aparato"_l1, .access = accessOffline},
    {.id = item::std_LoadinPC, .procedure = emptyProcedure, .label = u8"Load to &PG/PC  |de|Laden in &PG/PC  |fr|Charger dans &PG/PC  |it|Carica &nel PG/PC  |es|Cargar en &PG/PC"_l1, .access = accessOffline},
    {.id = item::std_Funktionsleiste, .procedure = emptyProcedure, .label = u8"&Toolbar  |de|&Funktionsleiste  |fr|Barre d'o&utils  |it|&Barra degli strumenti  |es|Barra de &herramientas"_l1, .access = accessOffline},
    {.id = item::std_Statuszeile, .procedure = emptyProcedure, .label = u8"&Status Bar  |de|&Statuszeile  |fr|Ba&rre d'état  |it|Barra di st&ato  |es|Barra de &estado"_l1, .access = accessOffline},
    {.id = item::std_Update, .procedure = emptyProcedure, .label = u8"&Update\tF5  |de|A&ktualisieren\tF5  |fr|A&ctualiser\tF5  |it|&Aggiorna\tF5  |es|A&ctualizar\tF5"_l1, .access = accessOffline},
    {.id = item::std_HilfeGeraet, .procedure = emptyProcedure, .label = u8"Device &Parameter Help ...  |de|Hilfe zu Geräte&parameter ...  |fr|Aide a&ppareil...  |it|Guida al &dispositivo ...  |es|Ayuda del a&parato ..."_l1},
    {.id = item::std_Hilfethemen, .procedure = emptyProcedure, .label = u8"&Help Topics  |de|&Hilfethemen...  |fr|&Rubriques d'aide...  |it|&Argomenti della Guida...  |es|Temas de &Ayuda..."_l1},
    {.id = item::std_HilfeKontext, .procedure = emptyProcedure, .label = u8"Conte&xt Help\tF1  |de|Hilfe zum &Kontext\tF1  |fr|Aide conte&xtuelle\tF1  |it|&Guida al contesto\tF1  |es|Ayuda conte&xtual\tF1"_l1},
    {.id = item::std_HilfeEinfuehrung, .procedure = emptyProcedure, .label = u8"&Introduction  |de|&Einführung  |fr|&Introduction  |it|&Introduzione  |es|&Introducción"_l1},
    {.id = item::std_HilfeErsteSchritte, .procedure = emptyProcedure, .label = u8"&Getting Started  |de|Erste &Schritte  |fr|&Mise en route  |it|&Primi passi  |es|&Primeros pasos"_l1},
    {.id = item::std_Hilfebenutzen, .procedure = emptyProcedure, .label = u8"&Using Help  |de|Hilfe &benutzen  |fr|&Utiliser l'aide  |it|&Uso della Guida  |es|&Uso de la Ayuda"_l1},
    {.id = item::std_Info, .procedure = emptyProcedure, .label = u8"&About...  |de|Inf&o...  |fr|&A propos de...  |it|Inf&ormazioni su...  |es|&Acerca de..."_l1},
    {.id = item::std_Einstellungen, .procedure = emptyProcedure, .label = u8"Customi&ze...  |de|&Einstellungen...  |fr|&Paramètres...  |it|&Impostazioni...  |es|&Preferencias..."_l1},
    {.id = item::std_Untereintraege, .procedure = emptyProcedure, .label = u8"&Subitems  |de|&Untereinträge anzeigen  |fr|Afficher les &sous-entrées  |it|&Contenuto cartelle  |es|&Visualizar subentradas"_l1},
};

}  // namespace methods
