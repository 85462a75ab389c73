// The string variables and the placeholder variable: the physical block's
// texts (tag, descriptor, message, installation date, identification, serial
// number, revisions, diagnosis extension and its mask, certification), the
// device's own serial number, a local text of 32 characters, three station
// texts from the device's GSD, and `dummy`, the one enumerated variable
// without enumerators.
//
// The four texts a user may write carry the write lock; every other row is
// fixed and reads nothing.
#pragma once

#include "items/variables/scalar_plain_unsigned.h"  // softwareRevisionLabel
#include "items/variables/scalar_routine.h"

namespace variables::scalar {

// Each row gives the item, its size in characters and its handling, and may add a default, a label
// and a help text. A label or help holds an English text followed by other languages, each
// introduced by a marker such as "|de|". In these rows, text with characters outside ASCII is
// written as u8 with the _l1 suffix, and plain ASCII text is an ordinary literal. Every default
// here is a Txt no longer than its row's size: " ----------" fills all 11 of manu_serial_num, and
// "" stays within 1. Both software-revision rows share softwareRevisionLabel, and manu_serial_num
// takes helpIsLabel in place of its own help.
inline constexpr ScalarRow stringRows[] = {
    {.id = item::VEK_phys_device_id, .size = 16, .handling = Read},
    {.id = item::VEK_phys_software_rev, .size = 16, .handling = Read},
    {.id = item::phys_software_rev_rest, .size = 10, .handling = Read,
     .label = softwareRevisionLabel},
    {.id = item::phys_software_rev, .size = 16, .defaultValue = Txt("?"), .handling = Read,
     .label = softwareRevisionLabel,
     .help = u8"This revision corresponds to the software or firmware that is embedded   in the Field Device."
             u8"  |de|Diese Revision entspricht der im Feldgerät eingebetteten Software oder Firmware."
             u8"  |fr|Cette révision correspond au logiciel ou micrologiciel intégré dans l'appareil de terrain."
             u8"  |it|Questa revisione corrisponde al software o firmware integrato nell'apparecchio da campo."
             u8"  |es|Esta revisión corresponde al software o firmware integrado en el aparato de campo."_l1},
    {.id = item::phys_hardware_rev, .size = 16, .handling = Read,
     .label = u8"Hardware Revision  |de|Hardware-Revision  |fr|Révision matériel  |it|Versione hardware  |es|Revisión de hardware"_l1,
     .help = u8"Revision that corresponds to the electronics hardware of the Field Device."
             u8"  |de|Revision, die der Elektronik-Hardware des Feldgerätes entspricht."
             u8"  |fr|Révision correspondant au matériel électronique de l'appareil de terrain."
             u8"  |it|Revisione corrispondente all'hardware elettronico dell'apparecchio da campo."
             u8"  |es|Revisión que corresponde al hardware electrónico del aparato de campo."_l1},
    {.id = item::phys_device_id, .size = 16, .defaultValue = Txt("KRX2X3P"), .handling = Read,
     .label = u8"Device ID  |de|Gerätebezeichnung  |fr|Désignation de l'appareil  |it|Denominazione apparecchio  |es|Identificador del aparato"_l1,
     .help = u8"Uniquely identifies the Field Device when combined with the Manufacturer   Identification and Device Type. Therefore, this variable cannot be   modified by the Host user."
             u8"  |de|Kennzeichnet das Feldgerät eindeutig in Verbindung mit der Herstellerkennung und dem Gerätetyp. Deshalb kann dieser Parameter vom Anwender des Hosts nicht geändert werden."
             u8"  |fr|Identifie l'appareil de terrain de manière unique en combinaison avec l'identification du fabricant et le type d'appareil. C'est pourquoi l'utilisateur de l'hôte ne peut pas modifier cette variable."
             u8"  |it|Identifica in modo univoco l'apparecchio da campo insieme all'identificazione del costruttore e al tipo di apparecchio. Perciò questa variabile non può essere modificata dall'utente dell'host."
             u8"  |es|Identifica de forma única el aparato de campo junto con la identificación del fabricante y el tipo de aparato. Por ello, el usuario del host no puede modificar esta variable."_l1},
    {.id = item::phys_serial_num, .size = 16, .handling = Read,
     .label = u8"Device Serial Num  |de|Geräte-Seriennummer  |fr|Numéro de série de l'appareil  |it|Numero di serie dell'apparecchio  |es|Número de serie del aparato"_l1,
     .help = u8"Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host."
             u8"  |de|Kennzeichnet das Feldgerät eindeutig. Deshalb kann dieser Parameter vom Host nicht geändert werden."
             u8"  |fr|Identifie l'appareil de terrain de manière unique. C'est pourquoi l'hôte ne peut pas modifier cette variable."
             u8"  |it|Identifica in modo univoco l'apparecchio da campo. Perciò questa variabile non può essere modificata dall'host."
             u8"  |es|Identifica de forma única el aparato de campo. Por ello, el host no puede modificar esta variable."_l1},
    {.id = item::phys_diagnosis_extension, .size = 6, .handling = Read,
     .label = u8"Diagnosis Extension  |de|Erweiterter Diagnose  |fr|Diagnostic étendu  |it|Ulteriori comunicazioni di errore  |es|Estado detallado del aparato"_l1,
     .help = u8"additional manufacturer-specific information of the device, coded   bit-by-bit. More than one message possible at once."
             u8"  |de|Zusätzliche herstellerspezifische Informationen des Gerätes, bitweise codiert. Mehrere Meldungen gleichzeitig möglich."
             u8"  |fr|Informations supplémentaires de l'appareil, spécifiques au fabricant, codées bit par bit. Plusieurs messages possibles simultanément."
             u8"  |it|Informazioni aggiuntive dell'apparecchio, specifiche del costruttore, codificate bit per bit. Sono possibili più messaggi contemporaneamente."
             u8"  |es|Información adicional del aparato, específica del fabricante, codificada bit a bit. Son posibles varios mensajes a la vez."_l1},
    {.id = item::phys_diagnosis_extension_mask, .size = 6, .handling = Read,
     .label = u8"Extended Diagnosis Mask  |de|Erweiterte Diagnosemaske  |fr|Masque de diagnostic étendu  |it|Maschera dettagliata di diagnostica   |es|Máscara detallada de diagnóstico"_l1,
     .help = u8"Definition of supported Diagnosis extension bits."
             u8"  |de|Festlegung der unterstützten Bits der erweiterten Diagnose."
             u8"  |fr|Définition des bits de diagnostic étendu pris en charge."
             u8"  |it|Definizione dei bit di diagnostica estesa supportati."
             u8"  |es|Definición de los bits de diagnóstico ampliado admitidos."_l1},
    {.id = item::phys_device_certification, .size = 16, .handling = ReadWrite,
     .label = u8"Device Certification  |de|Zertifikation Gerät  |fr|Certification appareil  |it|Certificato apparecchio  |es|Certificación del aparato"_l1,
     .help = u8"Certification of the device.  |de|Zertifikation des Gerätes.  |fr|Certification de l'appareil.  |it|Certificato dell'apparecchio  |es|Certificación del aparato."_l1},
    {.id = item::manu_serial_num, .size = 11, .defaultValue = Txt(" ----------"), .handling = Read,
     .label = "VAH3   Serial number  |de|VAH3   Seriennummer", .help = helpIsLabel},
    {.id = item::VEK_FDTLogingLocation, .size = 32, .handling = ReadWrite,
     .placement = HandlingAfterClasses},
    {.id = item::VEKGSD_OctetReserved, .size = 24, .defaultValue = Txt("000000000000000000000000"), .handling = None,
     .label = "Reserved"},
    {.id = item::VEKGSD_AddTab, .size = 12, .defaultValue = Txt("050000000000"), .handling = None,
     .label = "AddTab"},
    {.id = item::VEKGSD_SlaveUserData, .size = 1, .defaultValue = Txt(""), .handling = None,
     .label = "SlaveUserData"},
    {.id = item::phys_tag_desc, .size = 32, .handling = WriteLock,
     .label = "VAH0   Tag  |de|VAH0   Messtelle  |fr|VAH0   Point de mesure  |it|VAH0   Tag",
     .help = u8"Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant."
             u8"  |de|Text; frei verwendbar. Empfohlen wird die Verwendung als eindeutige Bezeichnung eines Feldgerätes in der Anlage."
             u8"  |fr|Texte ; utilisation libre. Il est recommandé de l'utiliser comme désignation unique d'un appareil de terrain dans l'installation."
             u8"  |it|Testo; utilizzabile liberamente. Si raccomanda di usarlo come denominazione univoca di un apparecchio da campo nell'impianto."
             u8"  |es|Texto; de uso libre. Se recomienda utilizarlo como identificación única de un aparato de campo en la planta."_l1},
    {.id = item::phys_descriptor, .size = 32, .handling = WriteLock,
     .label = u8"Descriptor  |de|Beschreibung  |fr|Description  |it|Descrizione  |es|Descripción"_l1,
     .help = u8"Text that is associated with the Field Device. This text can be used   by the user in any way. There is no specific recommended use."
             u8"  |de|Dem Feldgerät zugeordneter Text. Der Anwender kann diesen Text beliebig verwenden. Es gibt keine bestimmte empfohlene Verwendung."
             u8"  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut utiliser ce texte librement. Il n'existe pas d'utilisation recommandée particulière."
             u8"  |it|Testo associato all'apparecchio da campo. L'utente può usare questo testo liberamente. Non esiste un uso raccomandato specifico."
             u8"  |es|Texto asociado al aparato de campo. El usuario puede utilizar este texto libremente. No hay un uso recomendado específico."_l1},
    {.id = item::phys_message, .size = 32, .handling = WriteLock,
     .label = "Message  |de|Nachricht  |fr|Message  |it|Messaggio  |es|Mensaje",
     .help = u8"Text that is associated with the Field Device. This text can be used   by the user in any way. There is no recommended use."
             u8"  |de|Dem Feldgerät zugeordneter Text. Der Anwender kann diesen Text beliebig verwenden. Es gibt keine empfohlene Verwendung."
             u8"  |fr|Texte associé à l'appareil de terrain. L'utilisateur peut utiliser ce texte librement. Il n'existe pas d'utilisation recommandée."
             u8"  |it|Testo associato all'apparecchio da campo. L'utente può usare questo testo liberamente. Non esiste un uso raccomandato."
             u8"  |es|Texto asociado al aparato de campo. El usuario puede utilizar este texto libremente. No hay un uso recomendado."_l1},
    {.id = item::phys_install_date, .size = 8, .handling = WriteLock,
     .label = "Installation Date  |de|Einbaudatum  |fr|Date d'installation  |it|Data di installazione  |es|Fecha de montaje",
     .help = u8"Date, on which the device was installed.  |de|Datum, an dem das Gerät eingebaut wurde.  |fr|Date d'installation de l'appareil  |it|Data in cui l'apparecchio è stato installato.  |es|Fecha en que fue montado el aparato."_l1},
};

// A table of its own with one row. Unlike the string rows, its default is the number Int(0) rather
// than a Txt, its handling is None, its size is 1 and its label is empty.
inline constexpr ScalarRow placeholderRows[] = {
    {.id = item::dummy, .size = 1, .defaultValue = Int(0), .handling = None, .label = ""},
};

}  // namespace variables::scalar
