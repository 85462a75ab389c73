// The enumerated variables: the routine's steps and list forms on rows of
// the test's own, then each family's rows through the calculator, their
// lists, defaults, max indexes, reads and handling. Expected texts are
// written as bytes (escapes for the Latin-1 letters).
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/variables/enumerated_rows.h"

namespace {

using namespace variables::enumerated;
using Handlings = std::vector<std::pair<enumDDHandling, bool>>;

// The handling puts of the write-lock arms and of read alone.
const Handlings writeThenRead = {{handlingWrite, false}, {handlingRead, false}, {handlingWrite, true}, {handlingRead, true}};
// Each Handlings list is the exact sequence of handling puts a variable records. All three first
// clear write and read; writeThenRead then sets write before read, readAlone sets read only.
const Handlings readAlone = {{handlingWrite, false}, {handlingRead, false}, {handlingRead, true}};
// The same two sets as writeThenRead in the opposite order; handlingPuts() compares order too, so
// the two are told apart.
const Handlings readThenWrite = {{handlingWrite, false}, {handlingRead, false}, {handlingRead, true}, {handlingWrite, true}};

// Enumerator values in list order; getTypeInfo() is dereferenced, so the variable must already
// have been given a type.
std::vector<std::int32_t> valuesOf(const CDDVariable& v) {
    std::vector<std::int32_t> values;
    for (const CDDEnumerator& e : v.getTypeInfo()->enumerators().items()) values.push_back(e.getValue());
    return values;
}
// bytes() yields the raw text, so expected strings written with Latin-1 escapes compare byte for
// byte.
std::vector<std::string> descriptionsOf(const CDDVariable& v) {
    std::vector<std::string> texts;
    for (const CDDEnumerator& e : v.getTypeInfo()->enumerators().items()) texts.push_back(e.getDescription().bytes());
    return texts;
}
std::vector<std::string> helpsOf(const CDDVariable& v) {
    std::vector<std::string> texts;
    for (const CDDEnumerator& e : v.getTypeInfo()->enumerators().items()) texts.push_back(e.getHelp().bytes());
    return texts;
}

// The fixture inherits calc and host from RegisteredCalculator; fresh builds a new variable from
// the registered definition with no attributes calculated yet.
struct Enumerated : RegisteredCalculator {
    std::unique_ptr<CDDVariable> fresh(std::int32_t id) {
        return std::make_unique<CDDVariable>(registeredDefinitions(calc)[id]);
    }
    // Item `id`'s attributes on a fresh object.
    std::unique_ptr<CDDVariable> calculate(std::int32_t id) {
        auto v = fresh(id);
        // calcAttributes1 is expected to hand back the very object it was given.
        EXPECT_EQ(calc.calcAttributes1(3, v.get()), v.get());
        return v;
    }
    // Applies a row of the test's own to a fresh object of item `id`.
    std::unique_ptr<CDDVariable> applyRow(std::int32_t id, const EnumeratedRow& row) {
        auto v = fresh(id);
        // apply runs a row of the file's own directly, with context 3, the fake host and the
        // registered definitions, bypassing the calculator's own rows.
        ItemContext ctx(3, host, registeredDefinitions(calc), calc);
        apply(ctx, *v, row);
        return v;
    }
    // Values stored this way are what later calculations read back, and each such read is logged
    // in host.valueReads.
    void set(std::int32_t id, int value) { host.setValue(id, CDDCommonVariant(value)); }
};

// Rows of the test's own, one per list form and handling word.
inline constexpr Enumerator zeroOneTwo[] = {{0, "zero", ""}, {1, "one", "h1"}, {2, "two", ""}};
// Single-entry lists let a case tell the two if/else arms apart by one value.
inline constexpr Enumerator five[] = {{5, "five", ""}};
inline constexpr Enumerator nine[] = {{9, "nine", ""}};
// Holds only while the host's manu_mode is integer 1.
inline constexpr Cond modeIsOne[] = {Eq(item::manu_mode, 1)};
// All(2) joins the two conditions after it; the "first fails" case reads only item 219, so the
// second condition is not read once the first fails.
inline constexpr Cond relayThreeAndCleaning[] = {All(2), Eq(item::manu_relay_select_relay, 2),
                                                 Eq(item::manu_cleaning_function_enabled, 1)};
// Cases for the choice form: mode 0 gives three entries, 1 gives five alone, and 7 gives only the
// first entry of zeroOneTwo; a value matching no case falls to the default list.
inline constexpr ChoiceCase byMode[] = {{0, zeroOneTwo}, {1, five}, {7, std::span(zeroOneTwo).first(1)}};

// A row on item manu_mode with maxIndex 9 and the help taken from the label; handling defaults to
// Read so that list tests do not depend on the lock.
constexpr EnumeratedRow testRow(EnumeratorLists lists, Handling handling = Handling::Read) {
    return {.id = item::manu_mode, .size = 1, .maxIndex = 9,
            .handling = handling, .label = "L", .help = helpIsLabel, .enumerators = lists};
}

}  // namespace

// ------------------------------------------------------------- the routine

TEST_F(Enumerated, EachListFormPutsTheArmItsReadsChooseAndReadsOnlyWhatItNeeds) {
    // Each case sets mode, relay and cleaning values and expects the values the list gets and the
    // item ids read from the host, in read order.
    struct Case {
        const char* what;
        EnumeratorLists lists;
        int mode, relay, cleaning;
        std::vector<std::int32_t> values;
        std::vector<std::int32_t> reads;
    } cases[] = {
        {"fixed", fixedList(zeroOneTwo), 1, 0, 0, {0, 1, 2}, {}},
        {"if/else, holds", ifElse(modeIsOne, five, nine), 1, 0, 0, {5}, {203}},
        {"if/else, fails", ifElse(modeIsOne, five, nine), 0, 0, 0, {9}, {203}},
        {"group, both hold", fixedThenGroup(zeroOneTwo, relayThreeAndCleaning, five), 0, 2, 1, {0, 1, 2, 5}, {219, 279}},
        {"group, second fails", fixedThenGroup(zeroOneTwo, relayThreeAndCleaning, five), 0, 2, 0, {0, 1, 2}, {219, 279}},
        {"group, first fails", fixedThenGroup(zeroOneTwo, relayThreeAndCleaning, five), 0, 3, 1, {0, 1, 2}, {219}},
        {"choice, first case", choice(item::manu_mode, byMode, nine), 0, 0, 0, {0, 1, 2}, {203}},
        {"choice, later case", choice(item::manu_mode, byMode, nine), 7, 0, 0, {0}, {203}},
        {"choice, negative", choice(item::manu_mode, byMode, nine), -1, 0, 0, {9}, {203}},
        {"choice, far above", choice(item::manu_mode, byMode, nine), 1000000, 0, 0, {9}, {203}},
    };
    // clearLog empties valueReads, so each case sees only its own reads.
    for (const Case& c : cases) {
        host.clearLog();
        set(item::manu_mode, c.mode);
        set(item::manu_relay_select_relay, c.relay);
        set(item::manu_cleaning_function_enabled, c.cleaning);
        auto v = applyRow(item::manu_mode, testRow(c.lists));
        EXPECT_EQ(valuesOf(*v), c.values) << c.what;
        EXPECT_EQ(host.valueReads, c.reads) << c.what;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 9) << c.what;  // never follows the arm chosen
    }
}

TEST_F(Enumerated, AChoiceOnAValueOfAnotherKindTakesTheArmForAnyOtherValue) {
    // A string "0", an empty variant and 0.5 all match no integer case, so each takes the default
    // list {9}.
    for (const CDDCommonVariant& value : {CDDCommonVariant("0"), CDDCommonVariant(), CDDCommonVariant(0.5)}) {
        host.setValue(item::manu_mode, value);
        auto v = applyRow(item::manu_mode, testRow(choice(item::manu_mode, byMode, nine)));
        EXPECT_EQ(valuesOf(*v), (std::vector<std::int32_t>{9}));
    }
}

// Only a number equal to 47 opens the lock: int, long and double 47 give writeThenRead, while 46,
// -47 and the string "47" leave read alone.
TEST_F(Enumerated, TheWriteLockGivesWriteThenReadOnlyAt47ReadAfterTheList) {
    struct Case {
        CDDCommonVariant code;
        const Handlings& puts;
    } cases[] = {
        {CDDCommonVariant(47), writeThenRead}, {CDDCommonVariant(46), readAlone},
        {CDDCommonVariant(47L), writeThenRead}, {CDDCommonVariant(47.0), writeThenRead},
        {CDDCommonVariant("47"), readAlone},   {CDDCommonVariant(-47), readAlone},
    };
    for (const Case& c : cases) {
        host.clearLog();
        host.setValue(item::manu_alarm_enable_code, c.code);
        auto v = applyRow(item::manu_mode, testRow(ifElse(modeIsOne, five, nine), Handling::WriteLock));
        EXPECT_EQ(v->handlingPuts(), c.puts);
        // The list's condition on item 203 is read before the lock item 275, since the lock is
        // decided after the list.
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 275}));
    }
}

// With Handling::None the row puts nothing, so only the two puts made here remain and both flags
// keep their values for all four combinations.
TEST_F(Enumerated, HandlingNoneKeepsTheHandlingTheObjectCameWith) {
    for (bool read : {false, true}) {
        for (bool write : {false, true}) {
            auto v = fresh(item::manu_mode);
            v->putHandling(handlingRead, read);
            v->putHandling(handlingWrite, write);
            ItemContext ctx(3, host, registeredDefinitions(calc), calc);
            apply(ctx, *v, testRow(fixedList(five), Handling::None));
            EXPECT_EQ(v->handlingPuts().size(), 2u);
            EXPECT_EQ(v->handling(handlingRead), read);
            EXPECT_EQ(v->handling(handlingWrite), write);
        }
    }
}

// One item from each of three families; a second calculation on the same object must replace the
// list rather than append to it.
TEST_F(Enumerated, TwoCalculationsOfOneObjectGiveOneListNotTwo) {
    for (std::int32_t id : {item::VEK_software_rev, item::CommError_00B5_00B5, item::VEKGSD_ChannelSetup02}) {
        auto v = fresh(id);
        calc.calcAttributes1(0, v.get());
        std::vector<std::int32_t> first = valuesOf(*v);
        calc.calcAttributes1(0, v.get());
        EXPECT_EQ(valuesOf(*v), first) << id;
        EXPECT_FALSE(first.empty());
    }
}

// ------------------------------------------ identity, menu pointers, GSD slots

TEST_F(Enumerated, IdentityVariablesPutTheEmptyLabelTheirListAndNothingElse) {
    // Each case gives the expected size, maxIndex, values and descriptions; the descriptions keep
    // their trailing blanks.
    struct Case {
        std::int32_t id;
        int size;
        std::int32_t maxIndex;
        std::vector<std::int32_t> values;
        std::vector<std::string> descriptions;
    } cases[] = {
        {6, 1, 1, {0, 1}, {"KRX2X3P         ", "KRM2X3P         "}},
        {9, 1, 3, {0, 1, 2, 3}, {"2.2             ", "2.3             ", "2.32            ", "2.33            "}},
        {15, 2, 512, {512}, {"2.0"}},
        {16, 2, 5409, {5409}, {"Marvol M / KRX 2x3 ind / DP / V2.30...V2.31"}},
    };
    for (const Case& c : cases) {
        auto v = fresh(c.id);
        // The write put made here must survive: the calculation adds no handling put of its own.
        v->putHandling(handlingWrite, true);
        calc.calcAttributes1(0, v.get());
        EXPECT_EQ(putsOf(v->label()), (std::vector<std::string>{""})) << c.id;
        EXPECT_FALSE(v->help().isPut()) << c.id;
        EXPECT_EQ(v->handlingPuts().size(), 1u) << c.id;  // only the test's own put
        EXPECT_TRUE(v->handling(handlingWrite)) << c.id;
        EXPECT_EQ(v->classes().bits(), 1u << classLocal) << c.id;
        EXPECT_EQ(v->getTypeInfo()->getType(), typeEnumerated);
        EXPECT_EQ(v->getTypeInfo()->size(), c.size) << c.id;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), c.maxIndex) << c.id;
        EXPECT_FALSE(v->getTypeInfo()->defaultValue().has_value()) << c.id;
        EXPECT_EQ(valuesOf(*v), c.values) << c.id;
        EXPECT_EQ(descriptionsOf(*v), c.descriptions) << c.id;
        EXPECT_EQ(helpsOf(*v), std::vector<std::string>(c.values.size(), "")) << c.id;
        EXPECT_TRUE(v->attributesAvailable().value_or(false));
        EXPECT_TRUE(host.valueReads.empty());
    }
}

TEST_F(Enumerated, MenuPointersHaveDefaultZeroOneEntryAndReadHandling) {
    // Labels and helps are compared as the sequence of puts: an empty put first, then the real
    // text; items from 501 on put an empty help as their second put.
    const std::string configuration = "Configuration is in menu:  |de|Konfiguration folgt in Men\xFC:";
    const std::string realTemperature =
        "V1H8   Real temperature  |de|V1H8   Aktuelle Temp.  |fr|V1H8   Temp. actuelle  |it|V1H8   Temp. real";
    const std::string seeCorrection = "see Menu Device -> Temperature correction  |de|s. Men\xFC Ger\xE4t -> Temperaturkorrektur";
    struct Case {
        std::int32_t id;
        std::string label, help, description;
    } cases[] = {
        {216, realTemperature, realTemperature, seeCorrection},
        {218, "V1H9   Temperature correction  |de|V1H9   Temperaturkorrektur  |fr|V1H9   Correction temp.  |it|V1H9   Correzione Temp.",
         "V1H9   Temperature correction  |de|V1H9   Temperaturkorrektur  |fr|V1H9   Correction temp.  |it|V1H9   Correzione Temp.",
         seeCorrection},
        {281, "V9H8   Default values  |de|V9H8   Werkswerte  |fr|V9H8   Val. par default  |it|V9H8   Valori iniziali",
         "V9H8   Default values  |de|V9H8   Werkswerte  |fr|V9H8   Val. par default  |it|V9H8   Valori iniziali",
         "see Menu Device -> Reset  |de|s. Men\xFC Ger\xE4t -> R\xFC" "cksetzen"},
        {501, configuration, "", "Device -> Contact output -> Relay function  |de|Ger\xE4t -> Kontakt Ausgang -> Kontaktfunktion"},
        {504, configuration, "", "Device -> Contact output -> Function settings  |de|Ger\xE4t -> Kontakt Ausgang -> Einstellungen"},
        {507, configuration, "", "Device -> Concentration table  |de|Ger\xE4t -> Konzentrationstabelle"},
        {509, configuration, "", "Device -> Alpha table  |de|Ger\xE4t -> Alpha-Tabelle"},
        {514, configuration, "", "Device -> Alarm relays  |de|Ger\xE4t -> Alarm Relais"},
    };
    for (const Case& c : cases) {
        auto v = calculate(c.id);
        EXPECT_EQ(putsOf(v->label()), (std::vector<std::string>{"", c.label})) << c.id;
        EXPECT_EQ(putsOf(v->help()), (std::vector<std::string>{"", c.help})) << c.id;
        EXPECT_EQ(v->getTypeInfo()->size(), 1);
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
        EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(0)) << c.id;
        EXPECT_EQ(valuesOf(*v), (std::vector<std::int32_t>{0})) << c.id;
        EXPECT_EQ(descriptionsOf(*v), (std::vector<std::string>{c.description})) << c.id;
        EXPECT_EQ(helpsOf(*v), (std::vector<std::string>{""})) << c.id;
        // Every menu pointer is read-only, and none reads a host value.
        EXPECT_EQ(v->handlingPuts(), readAlone) << c.id;
    }
    EXPECT_TRUE(host.valueReads.empty());
}

// Writable exactly when the protection item's value is numeric zero (int 0 or double 0.0); 1, -1,
// 47 and the string "0" close it. The lock code is set the opposite way, 47 when closed and 0 when
// open, so a result that followed the lock would fail.
TEST_F(Enumerated, GsdSlotSelectorsFollowTheirProtectionVariableAndNeverTheLock) {
    struct Case {
        std::int32_t id, protection;
        CDDCommonVariant value;
        bool writable;
    } cases[] = {
        {660, 661, CDDCommonVariant(0), true},   {660, 661, CDDCommonVariant(1), false},
        {660, 661, CDDCommonVariant(-1), false}, {660, 661, CDDCommonVariant(47), false},
        {662, 663, CDDCommonVariant(0), true},   {662, 663, CDDCommonVariant(2), false},
        {662, 663, CDDCommonVariant(0.0), true}, {662, 663, CDDCommonVariant("0"), false},
    };
    for (const Case& c : cases) {
        host.clearLog();
        host.setValue(c.protection, c.value);
        host.setValue(c.id == 660 ? 663 : 661, CDDCommonVariant(0));  // the other slot's protection plays no part
        set(item::manu_alarm_enable_code, c.writable ? 0 : 47);
        auto v = calculate(c.id);
        EXPECT_EQ(v->handlingPuts(), c.writable ? writeThenRead : readAlone) << c.id;
        // Only the slot's own protection item is read; the lock item 275 never is.
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{c.protection})) << c.id;
    }
}

// Each slot offers its own module and the shared value 3, and its default is its own module's
// value.
TEST_F(Enumerated, GsdSlotSelectorsPutMaxIndexThreeTheirModulesAndTheirDefault) {
    struct Case {
        std::int32_t id;
        std::string label;
        std::vector<std::int32_t> values;
        std::vector<std::string> descriptions;
        int defaultValue;
    } cases[] = {
        {660, "Main measurement value", {1, 3}, {"Main measurement value", "Free Place"}, 1},
        {662, "Temperature value", {2, 3}, {"Temperature value", "Free Place"}, 2},
    };
    for (const Case& c : cases) {
        auto v = calculate(c.id);
        EXPECT_EQ(putsOf(v->label()), (std::vector<std::string>{"", c.label}));
        EXPECT_FALSE(v->help().isPut());
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 3);
        EXPECT_EQ(valuesOf(*v), c.values);
        EXPECT_EQ(descriptionsOf(*v), c.descriptions);
        // Both entries carry the same pair of helps on both slots.
        EXPECT_EQ(helpsOf(*v), (std::vector<std::string>{"42840805", "00"}));
        EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(c.defaultValue));
    }
}

// ------------------------------------------------------- communication errors

TEST_F(Enumerated, CommunicationErrorFiltersOfferIgnoreAndCheckWithoutDefaultOrHandling) {
    // The two shared descriptions, in value order 0 then 1.
    const std::vector<std::string> ignoreCheck = {"Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar",
                                                  "Check  |de|Pr\xFC" "fen  |fr|Contr\xF4" "ler  |it|Verifica  |es|Comprobar"};
    // Items 17 to 42 are the 26 filters, the same 26 puts the ddhost filter methods make.
    for (std::int32_t id = 17; id <= 42; ++id) {
        auto v = fresh(id);
        // The read put made here stays the only one, so the calculation sets no handling.
        v->putHandling(handlingRead, true);
        calc.calcAttributes1(0, v.get());
        EXPECT_EQ(putsOf(v->help()), (std::vector<std::string>{"", ""})) << id;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 1) << id;
        EXPECT_FALSE(v->getTypeInfo()->defaultValue().has_value()) << id;
        EXPECT_EQ(valuesOf(*v), (std::vector<std::int32_t>{0, 1})) << id;
        EXPECT_EQ(descriptionsOf(*v), ignoreCheck) << id;
        EXPECT_EQ(helpsOf(*v), (std::vector<std::string>{"", ""})) << id;
        EXPECT_EQ(v->handlingPuts().size(), 1u) << id;
        EXPECT_EQ(v->classes().bits(), 1u << classLocal) << id;
    }
    EXPECT_TRUE(host.valueReads.empty());
}

TEST_F(Enumerated, FilterLabelsAreTheDevicesOwnTextsWithoutGermanSegment) {
    struct Case {
        std::int32_t id;
        std::string label;
    } cases[] = {
        {17, "Error Reserved  |fr|Error Reserved (erreur r\xE9serv\xE9" "e)  |it|Error Reserved (Riservato per errori)  |es|Error Reserved (Error reservado)"},
        {23, "Feature Not Supported  |fr|Fonction non support\xE9" "e  |it|Feature Not Supported (Funzione non supportata)  |es|Funci\xF3n no asistida:"},
        {29, "Invalid Area  |fr|Zone invalide  |it|Area non valida  |es|\xC1rea no v\xE1lida"},
        {37, "Write Constrain Conflict  |fr|Conflit contraintes d'\xE9" "criture  |it|Conflitto di scrittura  |es|Write Constrain Confllict (Conflicto forzado escritura)"},
        {42, "User Specific  |fr|Sp\xE9" "cifique \xE0 l'utilisateur  |it|User Specific (Personalizzato)  |es|Personalizado"},
    };
    // Each label starts with the English text and goes on to fr, it and es with no |de| segment.
    for (const Case& c : cases) EXPECT_EQ(calculate(c.id)->label().value().bytes(), c.label) << c.id;
}

// The item has two entries yet maxIndex 0, a default of 1 and a help that opens with the English
// sentence and goes on to de, fr, it and es.
TEST_F(Enumerated, ShowIgnoredErrorsPutsMaxIndexZeroDefaultOneAndARealHelp) {
    auto v = calculate(item::CommError_ShowIgnoredErrors);
    EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
    EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(1));
    EXPECT_EQ(valuesOf(*v), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(descriptionsOf(*v)[0], "don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar");
    const std::string help = v->help().value().bytes();
    EXPECT_EQ(help.rfind("Parameter defines whether ignored errors are displayed.  |de|", 0), 0u);
    for (const char* tag : {"  |fr|", "  |it|", "  |es|"}) EXPECT_NE(help.find(tag), std::string::npos) << tag;
    // Unlike the filters, the calculation puts no handling at all here.
    EXPECT_EQ(v->handlingPuts().size(), 0u);
}

// ------------------------------------------------------------ bit-enumerated

namespace {
// Masks in list order, read from the bit enumerators rather than the plain enumerator list.
std::vector<std::uint32_t> masksOf(const CDDVariable& v) {
    std::vector<std::uint32_t> masks;
    for (const CDDBitEnumerator& b : v.getTypeInfo()->bitEnumerators().items()) masks.push_back(b.getMask());
    return masks;
}
// Item 146's masks in the device's order.
const std::vector<std::uint32_t> diagnosisMasks = {
    0x00000000, 0x01000000, 0x02000000, 0x04000000, 0x08000000, 0x10000000, 0x20000000, 0x40000000, 0x80000000,
    0x00010000, 0x00020000, 0x00040000, 0x00080000, 0x00100000, 0x00200000, 0x00400000, 0x00000080};
}  // namespace

TEST_F(Enumerated, BitEnumeratedRowsPutTheirMasksInTheDevicesOrderAndTheLargestAsMaxIndex) {
    // Item 147 is item 146's list without the leading zero entry.
    const std::vector<std::uint32_t> maskOnly(diagnosisMasks.begin() + 1, diagnosisMasks.end());
    struct Case {
        std::int32_t id;
        int size;
        std::uint32_t classes;
        std::uint32_t maxBitIndex;
        std::vector<std::uint32_t> masks;
    } cases[] = {
        {135, 1, 1u << classDevice, 0x08, {0x08}},
        {137, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {138, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {139, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {140, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {146, 4, 1u << classDynamic | 1u << classDevice, 0x80000000u, diagnosisMasks},
        {147, 4, 1u << classDevice, 0x80000000u, maskOnly},
    };
    // Each row's maxBitIndex is its largest mask even where that mask is not last, while
    // maxEnumIndex, the default and the plain enumerator list stay unset.
    for (const Case& c : cases) {
        auto v = calculate(c.id);
        EXPECT_EQ(v->getTypeInfo()->getType(), typeBitEnumerated);
        EXPECT_EQ(v->getTypeInfo()->size(), c.size) << c.id;
        EXPECT_EQ(v->classes().bits(), c.classes) << c.id;
        EXPECT_EQ(v->getTypeInfo()->maxBitEnumIndex(), c.maxBitIndex) << c.id;
        EXPECT_FALSE(v->getTypeInfo()->maxEnumIndex().has_value()) << c.id;
        EXPECT_FALSE(v->getTypeInfo()->defaultValue().has_value()) << c.id;
        EXPECT_TRUE(v->getTypeInfo()->enumerators().items().empty()) << c.id;
        EXPECT_EQ(masksOf(*v), c.masks) << c.id;
        EXPECT_EQ(v->handlingPuts(), readAlone) << c.id;
        EXPECT_EQ(putsOf(v->label()).size(), 2u) << c.id;
        EXPECT_EQ(putsOf(v->help()).size(), 2u) << c.id;
    }
    EXPECT_TRUE(host.valueReads.empty());
}

TEST_F(Enumerated, TheMaskListIsTheDiagnosisListWithoutItsFirstEntryHelpsIncluded) {
    auto diagnosis = calculate(item::phys_diagnosis);
    auto mask = calculate(item::phys_diagnosis_mask);
    const auto& all = diagnosis->getTypeInfo()->bitEnumerators().items();
    const auto& rest = mask->getTypeInfo()->bitEnumerators().items();
    ASSERT_EQ(all.size(), 17u);
    ASSERT_EQ(rest.size(), 16u);
    // The zero-mask entry is the status text, and it is the one the mask list leaves out.
    EXPECT_EQ(all[0].getDescription(), "Status OK  |de|Zustand OK  |fr|Etat OK  |it|Stato OK.  |es|Estado OK");
    // rest[i] pairs with all[i + 1] because the mask list drops only the first entry.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i].getDescription(), all[i + 1].getDescription()) << i;
        EXPECT_EQ(rest[i].getHelp(), all[i + 1].getHelp()) << i;
    }
    // The helps that repeat a description's last segments keep their blanks.
    struct Help {
        std::size_t at;
        std::string text;
    } helps[] = {
        {6, "  |es|Error de medici\xF3n. "},
        {8, "  |it|Autocompensazione errata.  |es|Error en la autocompensaci\xF3n."},
        {11, "  |es|Configuraci\xF3n no v\xE1lida. "},
        {12, "  |es|Ejecutado reinicio (arranque en caliente)"},
    };
    // Only 4 of the 17 entries have a non-empty help; the listed indexes name them.
    std::size_t withHelp = 0;
    for (const auto& b : all) withHelp += b.getHelp().Length() > 0;
    EXPECT_EQ(withHelp, 4u);
    for (const Help& h : helps) EXPECT_EQ(all[h.at].getHelp().bytes(), h.text) << h.at;
    // The three blanks before |es| and the two after "canique" stay as the device has them.
    EXPECT_EQ(all[2].getDescription().bytes(),
              "Hardware failure mechanics.  |de|Hardware-Fehler Mechanik.  |fr|Erreur du mat\xE9riel, m\xE9" "canique  "
              "|it|Errore meccanica hardware.   |es|Error mec\xE1nica del hardware.");
}

// Each bit's action method is present but empty.
TEST_F(Enumerated, EveryBitCarriesAnEmptyActionMethodAndNoneOutlivesTheCalculation) {
    auto v = calculate(item::phys_diagnosis);
    for (const CDDBitEnumerator& b : v->getTypeInfo()->bitEnumerators().items()) {
        ASSERT_TRUE(b.getMethod().has_value());
        EXPECT_TRUE(b.getMethod()->isEmpty());
    }
    // A leak of the 17 definitions per calculation would grow the heap by
    // far more than the allocator's own caching can hide.
    constexpr long runs = 200;
    // mallinfo2().uordblks is glibc's count of bytes in use; each calculate's result is destroyed
    // at the end of its iteration, so only a leak keeps growing it.
    const long before = static_cast<long>(mallinfo2().uordblks);
    for (long i = 0; i < runs; ++i) calculate(item::phys_diagnosis);
    const long grown = static_cast<long>(mallinfo2().uordblks) - before;
    // The limit is a quarter of what a full leak would add: with a 64-byte CDDDefinition that is
    // 200 * 17 * 64 / 4 = 54400 bytes.
    EXPECT_LT(grown, runs * 17 * static_cast<long>(sizeof(CDDDefinition)) / 4);
}

// ------------------------------------------------------------ static lists

TEST_F(Enumerated, StaticListsPutTheirAttributesAndReadNothing) {
    // Each case gives size, classes, maxIndex, an optional default, values to check (an empty list
    // skips the check) and the expected handling puts.
    const std::uint32_t device = 1u << classDevice;
    struct Case {
        std::int32_t id;
        int size;
        std::uint32_t classes;
        std::int32_t maxIndex;
        std::optional<int> defaultValue;
        std::vector<std::int32_t> values;
        const Handlings& handling;
    } cases[] = {
        {118, 1, device, 1, {}, {1}, readAlone},
        {119, 1, device, 1, {}, {1}, readAlone},
        {120, 1, device, 250, {}, {250}, readAlone},
        {124, 2, device, 512, {}, {512}, readAlone},
        {133, 1, device, 8, {}, {8}, readThenWrite},
        {134, 1, 1u << classDynamic | device, 8, {}, {8}, readAlone},
        {136, 1, device, 8, {}, {8}, readAlone},
        {143, 2, device, 0, 17, {}, readAlone},
        {219, 1, device, 0, 0, {0, 1, 2, 3}, readThenWrite},
        {252, 1, device, 0, 0, {0, 1}, readThenWrite},
        {258, 1, device, 0, 0, {0, 1, 2, 3}, readAlone},
        {261, 1, device, 0, 0, {0, 1}, readThenWrite},
        {266, 1, device, 0, 0, {0, 1, 2, 3}, readAlone},
        {272, 1, device, 0, 0, {0, 1}, readAlone},
        {278, 1, device, 0, 1, {0, 1}, readAlone},
        {279, 1, device, 0, 1, {0, 1}, readAlone},
        {537, 1, device, 0, 0, {0, 10, 11}, readAlone},
    };
    for (const Case& c : cases) {
        auto v = calculate(c.id);
        EXPECT_EQ(v->getTypeInfo()->size(), c.size) << c.id;
        EXPECT_EQ(v->classes().bits(), c.classes) << c.id;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), c.maxIndex) << c.id;
        // An empty optional means the row must put no default at all, not a default of zero.
        if (c.defaultValue) {
            EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(*c.defaultValue)) << c.id;
        } else {
            EXPECT_FALSE(v->getTypeInfo()->defaultValue().has_value()) << c.id;
        }
        if (!c.values.empty()) {
            EXPECT_EQ(valuesOf(*v), c.values) << c.id;
        }
        EXPECT_EQ(v->handlingPuts(), c.handling) << c.id;
        EXPECT_EQ(putsOf(v->label()).size(), 2u) << c.id;
        EXPECT_EQ(putsOf(v->help()).size(), 2u) << c.id;
        for (const std::string& help : helpsOf(*v)) EXPECT_EQ(help, "") << c.id;
    }
    // None of these lists depends on a host value, so nothing was read across all cases.
    EXPECT_TRUE(host.valueReads.empty());
}

TEST_F(Enumerated, MatrixRowsRepeatTheirLabelAsHelpTheBlockParametersHaveTheirOwn) {
    // Matrix rows put their label again as help, and every such label starts with "V".
    for (std::int32_t id : {219, 252, 258, 261, 266, 272, 278, 279, 537}) {
        auto v = calculate(id);
        EXPECT_EQ(v->help().value(), v->label().value()) << id;
        EXPECT_EQ(v->label().value().bytes().compare(0, 1, "V"), 0) << id;
    }
    // Block parameters have a help of their own, distinct from the label and carrying the de, fr,
    // it and es segments.
    for (std::int32_t id : {118, 119, 120, 124, 133, 134, 136, 143}) {
        auto v = calculate(id);
        EXPECT_NE(v->help().value(), v->label().value()) << id;
        // Long helps carry all five languages.
        for (const char* tag : {"  |de|", "  |fr|", "  |it|", "  |es|"})
            EXPECT_NE(v->help().value().bytes().find(tag), std::string::npos) << id << tag;
    }
    EXPECT_EQ(calculate(278)->label().value().bytes(),
              "V9H2   With S-Version  |de|V9H2   Mit S-Ausf\xFChrung  |fr|V9H2   Avec S-version  |it|V9H2   Con S-versione");
    EXPECT_EQ(descriptionsOf(*calculate(272)),
              (std::vector<std::string>{"No  |de|Nein  |fr|Non  |it|No  |es|No", "Yes  |de|Ja  |fr|Oui  |it|S\xEC  |es|S\xED"}));
    EXPECT_EQ(descriptionsOf(*calculate(537)), (std::vector<std::string>{"nothing  |de|nichts", "MIN  |de|MIN", "MAX  |de|MAX"}));
}

// ------------------------------------------------------- manufacturer list

TEST_F(Enumerated, TheManufacturerListHas117EntriesWithTheMakerAsDefault) {
    // Values 1 to 113 and then 250 to 253 make 117 entries; index 16 holds value 17, which is the
    // default.
    auto v = calculate(item::phys_manufacturer_id);
    std::vector<std::int32_t> expected;
    for (long value = 1; value <= 113; ++value) expected.push_back(value);
    for (long value : {250, 251, 252, 253}) expected.push_back(value);
    EXPECT_EQ(valuesOf(*v), expected);
    const std::vector<std::string> texts = descriptionsOf(*v);
    ASSERT_EQ(texts.size(), 117u);
    EXPECT_EQ(texts[16], "Tolvane");
    EXPECT_EQ(texts[113], "Not used  |de|Nicht verwendet  |fr|Non utilis\xE9  |it|Non utilizzato  |es|No utilizado");
    EXPECT_EQ(texts[115], "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido");
    EXPECT_EQ(texts[116], "Special  |de|Sonder  |fr|Sp\xE9" "cial  |it|Speciale  |es|Especial");
    // The 113 maker names are plain printable ASCII from 3 to 36 characters, with no language
    // tags, double blanks or edge blanks.
    for (std::size_t i = 0; i < 113; ++i) {
        const std::string& name = texts[i];
        EXPECT_GE(name.size(), 3u) << i;
        EXPECT_LE(name.size(), 36u) << i;
        EXPECT_EQ(name.find("|"), std::string::npos) << i;
        EXPECT_EQ(name.find("  "), std::string::npos) << i;
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        for (char ch : name) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << i;
    }
    EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(17));
    EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
}

// --------------------------------------------------- value-dependent lists

TEST_F(Enumerated, OperatingModesOfferConcentrationOnlyOnAnSVersion) {
    // The extra entry appears for any value but a numeric zero: int 0 and double 0.0 give {0},
    // while 1, 5, -3 and the string "0" give {0, 1}.
    struct Case {
        CDDCommonVariant sVersion;
        std::vector<std::int32_t> values;
    } cases[] = {
        {CDDCommonVariant(0), {0}},       {CDDCommonVariant(1), {0, 1}}, {CDDCommonVariant(5), {0, 1}},
        {CDDCommonVariant(-3), {0, 1}},   {CDDCommonVariant(0.0), {0}},  {CDDCommonVariant("0"), {0, 1}},
    };
    for (std::int32_t id : {203, 635, 636}) {
        for (const Case& c : cases) {
            host.clearLog();
            host.setValue(item::manu_s_version_enabled, c.sVersion);
            auto v = calculate(id);
            EXPECT_EQ(valuesOf(*v), c.values) << id;
            // The three items read the S-version item 278 and then the lock item 275, in that
            // order, whatever the value.
            EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{278, 275})) << id;
            EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
            EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(0));
        }
    }
    // The three items share one list but differ in class.
    EXPECT_EQ(calculate(203)->classes().bits(), 1u << classDevice);
    EXPECT_EQ(calculate(635)->classes().bits(), 1u << classLocal);
    EXPECT_EQ(calculate(636)->classes().bits(), 1u << classDiagnostic);
    EXPECT_EQ(descriptionsOf(*calculate(636)),
              (std::vector<std::string>{"Inductive  |de|Induktiv  |fr|Inductif  |it|Induttivo",
                                        "Concentration  |de|Konzentration  |fr|Concentration  |it|Concentrazione"}));
}

// Mode 0 gives three units and mode 1 one; any other mode gives an empty list, yet maxIndex stays
// 240 every time.
TEST_F(Enumerated, TheConductivityUnitFollowsTheModeAndKeepsMaxIndex240) {
    struct Case {
        int mode;
        std::vector<std::int32_t> values;
    } cases[] = {{0, {66, 67, 240}}, {1, {57}}, {2, {}}, {-1, {}}, {100, {}}};
    for (const Case& c : cases) {
        host.clearLog();
        set(item::manu_mode, c.mode);
        auto v = calculate(item::manu_unit_display_conductivity);
        EXPECT_EQ(valuesOf(*v), c.values) << c.mode;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 240) << c.mode;
        EXPECT_FALSE(v->getTypeInfo()->defaultValue().has_value()) << c.mode;
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 275})) << c.mode;
        EXPECT_EQ(v->handlingPuts(), readAlone) << c.mode;
    }
    set(item::manu_mode, 0);
    EXPECT_EQ(descriptionsOf(*calculate(item::manu_unit_display_conductivity)),
              (std::vector<std::string>{"mS/cm", "\xB5S/cm", "S/m"}));
}

// Any non-zero S-version value, -1 included, adds the table entry 3; with the lock at 47 every
// case is writable.
TEST_F(Enumerated, TemperatureCompensationOffersTheTableOnlyOnAnSVersion) {
    struct Case {
        int sVersion;
        std::vector<std::int32_t> values;
    } cases[] = {{0, {0, 1, 2}}, {1, {0, 1, 2, 3}}, {2, {0, 1, 2, 3}}, {-1, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        host.clearLog();
        set(item::manu_s_version_enabled, c.sVersion);
        set(item::manu_alarm_enable_code, 47);
        auto v = calculate(item::manu_temperature_compensation);
        EXPECT_EQ(valuesOf(*v), c.values) << c.sVersion;
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{278, 275})) << c.sVersion;
        EXPECT_EQ(v->handlingPuts(), writeThenRead) << c.sVersion;
        EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(1));
    }
}

// Entry 5 needs relay value 2 and cleaning 1; item 279 is read only when the relay value is 2, and
// the lock item 275 is read last every time.
TEST_F(Enumerated, TheCleaningFunctionBelongsToRelayThreeWithTheCleaningOption) {
    struct Case {
        int relay, cleaning;
        std::vector<std::int32_t> values;
        std::vector<std::int32_t> reads;
    } cases[] = {
        {2, 1, {1, 2, 3, 4, 5}, {219, 279, 275}},
        {2, 0, {1, 2, 3, 4}, {219, 279, 275}},
        {1, 1, {1, 2, 3, 4}, {219, 275}},
        {3, 1, {1, 2, 3, 4}, {219, 275}},
        {-2, 1, {1, 2, 3, 4}, {219, 275}},
    };
    for (const Case& c : cases) {
        host.clearLog();
        set(item::manu_relay_select_relay, c.relay);
        set(item::manu_cleaning_function_enabled, c.cleaning);
        auto v = calculate(item::manu_relay_function);
        EXPECT_EQ(valuesOf(*v), c.values) << c.relay << " " << c.cleaning;
        EXPECT_EQ(host.valueReads, c.reads) << c.relay << " " << c.cleaning;
    }
}

// Point counts outside the accepted range fall back: item 254 accepts 4 to 10 and otherwise uses
// 4, item 263 accepts 1 to 10 and otherwise uses 1. Values run 1 to points + 1, the last being
// Ready; for example count 7 gives 1 to 8.
TEST_F(Enumerated, TablePointSelectorsFollowTheirPointCountsAndAreAlwaysWritable) {
    struct Case {
        std::int32_t id, count;
        int points;
        long highest;  // the ready entry
    } cases[] = {
        {254, 4, 4, 5},   {254, 7, 7, 8},   {254, 10, 10, 11}, {254, 3, 4, 5},  {254, 0, 4, 5},
        {254, 11, 4, 5},  {254, -4, 4, 5},  {263, 1, 1, 2},    {263, 5, 5, 6},  {263, 10, 10, 11},
        {263, 0, 1, 2},   {263, 11, 1, 2},  {263, -1, 1, 2},   {263, 2147483647, 1, 2},
    };
    for (const Case& c : cases) {
        host.clearLog();
        const std::int32_t countVariable = c.id == 254 ? 253 : 262;
        set(countVariable, c.count);
        set(item::manu_alarm_enable_code, 0);
        auto v = calculate(c.id);
        std::vector<std::int32_t> expected;
        for (long k = 1; k <= c.highest; ++k) expected.push_back(k);
        EXPECT_EQ(valuesOf(*v), expected) << c.id << " " << c.count;
        const std::vector<std::string> texts = descriptionsOf(*v);
        for (int k = 1; k <= c.points; ++k) EXPECT_EQ(texts[static_cast<std::size_t>(k - 1)], std::to_string(k));
        EXPECT_EQ(texts.back(), "Ready  |de|Fertig  |fr|Fini  |it|Pronto") << c.id << " " << c.count;
        EXPECT_EQ(v->handlingPuts(), readThenWrite) << c.id;
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{countVariable})) << c.id;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
        EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(1));
    }
}

// The same object is calculated twice with different modes, and the list follows the mode current
// at each call.
TEST_F(Enumerated, ListsFollowTheValueAtEachRequestNothingIsKept) {
    auto v = fresh(item::manu_unit_display_conductivity);
    set(item::manu_mode, 0);
    calc.calcAttributes1(0, v.get());
    EXPECT_EQ(valuesOf(*v), (std::vector<std::int32_t>{66, 67, 240}));
    set(item::manu_mode, 1);
    calc.calcAttributes1(0, v.get());
    EXPECT_EQ(valuesOf(*v), (std::vector<std::int32_t>{57}));
}

// ------------------------------------------------------- lock-gated lists

TEST_F(Enumerated, WriteLockRowsAreWritableOnlyWhileTheLockIsOpen) {
    // 19 rows; only code 47 makes them writable, while 0, 46 and 48 leave read alone, and 275 is
    // each one's only read.
    const std::int32_t lockRows[] = {209, 221, 234, 235, 242, 250, 251, 267, 268, 269,
                                     273, 274, 276, 280, 539, 543, 547, 551, 552};
    for (std::int32_t id : lockRows) {
        for (int code : {47, 0, 46, 48}) {
            host.clearLog();
            set(item::manu_alarm_enable_code, code);
            auto v = calculate(id);
            EXPECT_EQ(v->handlingPuts(), code == 47 ? writeThenRead : readAlone) << id << " " << code;
            EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{275})) << id;
            EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0) << id;
            EXPECT_EQ(v->help().value(), v->label().value()) << id;
            EXPECT_EQ(v->classes().bits(), 1u << classDevice) << id;
        }
    }
}

// Mode must be 1 before the lock is read: modes 0 and 2 give read alone without reading 275, and
// mode 1 with code 0 reads 275 and stays read-only.
TEST_F(Enumerated, ConcentrationDisplaySettingsNeedTheConcentrationModeBeforeTheLock) {
    struct Case {
        int mode, code;
        const Handlings& puts;
        std::vector<std::int32_t> reads;
    } cases[] = {
        {0, 47, readAlone, {203}},
        {2, 47, readAlone, {203}},
        {1, 47, writeThenRead, {203, 275}},
        {1, 0, readAlone, {203, 275}},
    };
    for (std::int32_t id : {204, 205}) {
        for (const Case& c : cases) {
            host.clearLog();
            set(item::manu_mode, c.mode);
            set(item::manu_alarm_enable_code, c.code);
            auto v = calculate(id);
            EXPECT_EQ(v->handlingPuts(), c.puts) << id << " " << c.mode << " " << c.code;
            EXPECT_EQ(host.valueReads, c.reads) << id << " " << c.mode << " " << c.code;
        }
    }
}

// Values keep the device's order, which need not be sorted (204 lists 57, 139, 245, 106, 251), and
// the default need not be the first value.
TEST_F(Enumerated, LockGatedListsKeepTheDevicesOrderAndDefaults) {
    struct Case {
        std::int32_t id;
        int defaultValue;
        std::vector<std::int32_t> values;
    } cases[] = {
        {204, 139, {57, 139, 245, 106, 251}}, {205, 1, {0, 1, 2, 3}},       {209, 2, {1, 2, 3, 4}},
        {221, 0, {0, 1}},                     {242, 0, {0, 1, 2, 3}},       {250, 1, {1, 2, 3, 4}},
        {251, 1, {1, 2, 3, 4}},               {273, 1, {0, 1}},             {276, 3, {0, 1, 2, 3}},
        {280, 0, {0, 1, 2}},                  {539, 0, {0, 1, 2, 3, 4, 5, 6}}, {543, 0, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        auto v = calculate(c.id);
        EXPECT_EQ(valuesOf(*v), c.values) << c.id;
        EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(c.defaultValue)) << c.id;
    }
    auto unit = calculate(item::manu_unit_display_concentration);
    EXPECT_EQ(descriptionsOf(*unit)[4], "None  |de|Kein  |fr|Aucun  |it|Non previsto  |es|Sin");
    // The fifth help is the only one with no Italian segment, and the second and third have no
    // French one.
    EXPECT_EQ(helpsOf(*unit), (std::vector<std::string>{
                                  "Percent  |de|Prozent  |fr|Pourcentage  |it|Percento",
                                  "parts per million  |de|Anteil pro einer Million  |it|Percentuale su un milione",
                                  "Milligram per liter  |de|Milligramm pro Liter  |it|Milligrammi per litro mg/l",
                                  "Percent Solids Per Volume  |de|Prozent Festk\xF6rper pro Volumen  |fr|Pourcentage solide par volume  |it|Percento sol. sec. volume",
                                  "Without unit  |de|Ohne Einheit  |fr|Sans unit\xE9"}));
    EXPECT_EQ(descriptionsOf(*calculate(item::manu_alarm_delay_unit)), (std::vector<std::string>{"s", "min"}));
    EXPECT_EQ(calculate(item::manu_current_PID_influence)->label().value().bytes(),
              "V9H5   PID influence  |de|V9H5   St\xF6raufschaltung  |fr|V9H5   Influence du PID  |it|V9H5   Disturbo PID");
}

// ------------------------------------------------------- diagnosis codes

namespace {
// The English and the German segment of an entry's help.
std::pair<std::string, std::string> segments(const std::string& help) {
    // The help must contain "  |de|"; tag + 6 skips the six characters of that separator.
    const std::size_t tag = help.find("  |de|");
    return {help.substr(0, tag), help.substr(tag + 6)};
}
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced; text without it comes back unchanged.
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}
}  // namespace

TEST_F(Enumerated, TheDiagnosisListHas46CodesWithDefaultE000) {
    auto v = calculate(item::phys_actual_error_code);
    // 46 codes in ascending order, ending at 174.
    const std::vector<std::int32_t> codes = {0,  1,  2,  7,  8,  10, 25, 36, 37, 45, 46,  47,  49,  50,  55,  57,
                                     59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 71,  77,  78,  79,  80,  81,
                                     100, 101, 102, 106, 116, 150, 151, 152, 153, 162, 171, 172, 173, 174};
    EXPECT_EQ(valuesOf(*v), codes);
    EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(0));
    EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
    EXPECT_EQ(v->classes().bits(), 1u << classDynamic | 1u << classDevice);
    EXPECT_EQ(v->handlingPuts(), readAlone);
    const std::vector<std::string> texts = descriptionsOf(*v);
    const std::vector<std::string> helps = helpsOf(*v);
    EXPECT_EQ(texts[0], "E000: No system error present  |de|E000: Kein Systemfehler vorhanden.");
    for (std::size_t i = 0; i < codes.size(); ++i) {
        char code[8];
        // The buffer of 8 holds the widest prefix: "E174: " is 6 characters plus the terminating
        // null.
        std::snprintf(code, sizeof code, "E%03d: ", static_cast<int>(codes[i]));
        // Description and help segments open with the code, in both languages.
        EXPECT_EQ(texts[i].rfind(code, 0), 0u) << code;
        EXPECT_NE(texts[i].find(std::string("  |de|") + code), std::string::npos) << code;
        auto [english, german] = segments(helps[i]);
        EXPECT_EQ(english.rfind(code, 0), 0u) << code;
        EXPECT_EQ(german.rfind(code, 0), 0u) << code;
        // Both help segments of every entry end with two newlines.
        EXPECT_EQ(english.substr(english.size() - 2), "\n\n") << code;
        EXPECT_EQ(german.substr(german.size() - 2), "\n\n") << code;
    }
    // helps[7] is E036, whose German segment says "Behebung"; helps[8] is E037, whose German
    // segment uses the English "Remedy".
    EXPECT_NE(segments(helps[7]).second.find("\n  Behebung: "), std::string::npos);  // E036
    EXPECT_NE(segments(helps[8]).second.find("\n  Remedy: "), std::string::npos);    // E037
    EXPECT_EQ(helps[1], "E001: EEPROM memory error\n\n  |de|E001: EEPROM-Speicherfehler\n\n");
    // Differing first and last positions show "(QZ Service)" occurs at least twice in E008's help.
    EXPECT_NE(helps[4].find("(QZ Service)"), helps[4].rfind("(QZ Service)"));
}

TEST_F(Enumerated, TheDiagnosisHelpJoinsTheEntriesUpToE153WithItsTwoDeviations) {
    auto v = calculate(item::phys_actual_error_code);
    const std::vector<std::int32_t> codes = valuesOf(*v);
    const std::vector<std::string> helps = helpsOf(*v);
    std::string english, german;
    // Codes are ascending, so the loop stops at the first code above 153 and joins only the
    // entries up to E153.
    for (std::size_t i = 0; i < codes.size() && codes[i] <= 153; ++i) {
        auto [en, de] = segments(helps[i]);
        // In the joined help, E150's newline before the remedy becomes nothing, leaving two blanks
        // between cause and remedy.
        if (codes[i] == 150) {  // the cause runs into the remedy
            en = replaced(en, "increasing\n  Remedy: ", "increasing  Remedy: ");
            de = replaced(de, "steigend\n  Behebung: ", "steigend  Behebung: ");
        }
        // For E036, E049 and E050 the joined help's German segment uses "Remedy" where the entry's
        // own help says "Behebung".
        if (codes[i] == 36 || codes[i] == 49 || codes[i] == 50) de = replaced(de, "\n  Behebung: ", "\n  Remedy: ");
        english += (english.empty() ? "" : "  ") + en;
        german += (german.empty() ? "" : "  ") + de;
    }
    const std::string help = v->help().value().bytes();
    EXPECT_EQ(help, english + "  |de|" + german);
    // The sizes the device's text has.
    EXPECT_EQ(english.size(), 4225u);
    EXPECT_EQ(german.size(), 4475u);
    // 4225 English bytes, the 6-byte "  |de|" and 4475 German bytes make 8706.
    EXPECT_EQ(help.size(), 8706u);
    EXPECT_EQ(help.find("|de|"), help.rfind("|de|"));
    const std::string end = "E153: USP-Temperaturfehler\n\n";
    EXPECT_EQ(help.substr(help.size() - end.size()), end);
    // E162 and the codes after it appear only in their own entries' helps.
    for (const char* absent : {"E162", "E171", "E174"}) EXPECT_EQ(help.find(absent), std::string::npos) << absent;
}

// These helps keep their full device lengths, and each German segment contains "Ursache".
TEST_F(Enumerated, DiagnosisHelpsLeftToTheModuleHaveTheDevicesLengths) {
    auto v = calculate(item::phys_actual_error_code);
    const std::vector<std::int32_t> codes = valuesOf(*v);
    const std::vector<std::string> helps = helpsOf(*v);
    struct Case {
        long code;
        std::size_t length;
    } cases[] = {{2, 431}, {10, 510}, {80, 327}, {81, 327}, {150, 476}, {162, 634}};
    for (const Case& c : cases) {
        std::size_t at = 0;
        while (codes[at] != c.code) ++at;
        EXPECT_EQ(helps[at].size(), c.length) << c.code;
        auto [english, german] = segments(helps[at]);
        EXPECT_NE(german.find("\n  Ursache: "), std::string::npos) << c.code;
    }
    ASSERT_EQ(codes[41], 162);
    const std::string english = segments(helps[41]).first;
    const std::size_t remedy = english.find("  Remedy: ");
    ASSERT_NE(remedy, std::string::npos);
    // From the start of "  Remedy: " to the next newline is 197 bytes of E162's English segment.
    EXPECT_EQ(english.find('\n', remedy) - remedy, 197u);
    EXPECT_EQ(english.size(), 321u);
}

// -------------------------------------------------------------- the family

TEST_F(Enumerated, EveryEnumeratedVariableButThePlaceholderHasItsRow) {
    int enumerated = 0, bitEnumerated = 0, withDefault = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        const CatalogueEntry& entry = catalogueEntry(id);
        // Entries with no name, non-variables and the dummy placeholder are skipped; the rest are
        // filtered to the two enumerated types.
        if (entry.name == nullptr || entry.kind != objectKindVariable || id == item::dummy) continue;
        if (entry.type != typeEnumerated && entry.type != typeBitEnumerated) continue;
        auto v = calculate(id);
        ASSERT_NE(v->getTypeInfo(), nullptr) << id;
        EXPECT_EQ(v->getTypeInfo()->getType(), entry.type) << id;
        EXPECT_EQ(v->classes().bits(), entry.classes) << id;
        (entry.type == typeEnumerated ? enumerated : bitEnumerated) += 1;
        withDefault += v->getTypeInfo()->defaultValue().has_value();
    }
    // 88 + 7 = 95 variables, one for each of the 95 table rows counted below.
    EXPECT_EQ(enumerated, 88);
    EXPECT_EQ(bitEnumerated, 7);
    // The 50 with a default are the 88 enumerated variables minus the 38 rows without one, so no
    // bit-enumerated variable has a default.
    EXPECT_EQ(withDefault, 50);
}

TEST(EnumeratedRows, TheTablesHoldTheDevicesTotals) {
    int rows = 0, entries = 0, bitEntries = 0, withoutDefault = 0;
    int none = 0, read = 0, readWrite = 0, writeLock = 0, rule = 0;
    // Plain entries count the first and second lists plus every case list, and only for rows whose
    // catalogue type is plain enumerated.
    auto count = [&](const auto& table) {
        for (const EnumeratedRow& row : table.rows) {
            ++rows;
            bitEntries += static_cast<int>(row.bits.size());
            if (catalogueEntry(row.id).type == typeEnumerated) {
                const EnumeratorLists& lists = row.enumerators;
                entries += static_cast<int>(lists.first.size() + lists.second.size());
                for (const ChoiceCase& c : lists.cases) entries += static_cast<int>(c.list.size());
                withoutDefault += !row.defaultValue.has_value();
            }
            switch (row.handling) {
                case Handling::None: ++none; break;
                case Handling::Read: ++read; break;
                case Handling::ReadWrite: ++readWrite; break;
                case Handling::WriteLock: ++writeLock; break;
                case Handling::Rule: ++rule; break;
                case Handling::Write: break;
            }
        }
    };
    forEachRow(count);
    EXPECT_EQ(rows, 95);
    EXPECT_EQ(entries, 498);
    EXPECT_EQ(bitEntries, 42);
    EXPECT_EQ(withoutDefault, 38);
    // 31 + 29 + 6 + 25 + 4 = 95, so every row has one of these five handlings and none has
    // Handling::Write.
    EXPECT_EQ((std::vector<int>{none, read, readWrite, writeLock, rule}), (std::vector<int>{31, 29, 6, 25, 4}));
}
