// The enumerated variables: the routine's steps and list forms on rows of
// the test's own, then each family's rows through the calculator, their
// lists, defaults, max indexes, reads and handling. Expected texts are
// written as bytes (escapes for the Latin-1 letters).
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/attribute_calculation.h"
#include "host/fake_host.h"
#include "items/variables/enumerated_routine.h"

namespace {

using namespace variables::enumerated;
using Handlings = std::vector<std::pair<enumDDHandling, bool>>;

// The handling puts of the write-lock arms and of read alone.
const Handlings writeThenRead = {{handlingWrite, false}, {handlingRead, false}, {handlingWrite, true}, {handlingRead, true}};
const Handlings readAlone = {{handlingWrite, false}, {handlingRead, false}, {handlingRead, true}};
const Handlings readThenWrite = {{handlingWrite, false}, {handlingRead, false}, {handlingRead, true}, {handlingWrite, true}};

std::vector<long> valuesOf(const CDDVariable& v) {
    std::vector<long> values;
    for (const CDDEnumerator& e : v.getTypeInfo()->enumerators().items()) values.push_back(e.getValue());
    return values;
}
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
std::vector<std::string> putsOf(const Recorded<CStrPP>& attribute) {
    std::vector<std::string> texts;
    for (const CStrPP& t : attribute.puts()) texts.push_back(t.bytes());
    return texts;
}

// A calculator registered with a fake host; every value unset reads as int 0.
struct Enumerated : testing::Test {
    FakeHost host;
    AttributeCalculation calc;
    void SetUp() override {
        calc.initialize(&host);
        calc.registerDefinitions();
        host.clearLog();
    }
    std::unique_ptr<CDDVariable> fresh(std::int32_t id) {
        return std::make_unique<CDDVariable>(calc.definitionTable[id]);
    }
    // Item `id`'s attributes on a fresh object.
    std::unique_ptr<CDDVariable> calculate(std::int32_t id) {
        auto v = fresh(id);
        EXPECT_EQ(calc.calcAttributes1(3, v.get()), v.get());
        return v;
    }
    // Applies a row of the test's own to a fresh object of item `id`.
    std::unique_ptr<CDDVariable> applyRow(std::int32_t id, const EnumeratedRow& row) {
        auto v = fresh(id);
        ItemContext ctx(3, host, calc.definitionTable, calc);
        apply(ctx, *v, row);
        return v;
    }
    void set(std::int32_t id, int value) { host.setValue(id, CDDCommonVariant(value)); }
};

// Rows of the test's own, one per list form and handling word.
inline constexpr Enumerator zeroOneTwo[] = {{0, "zero", ""}, {1, "one", "h1"}, {2, "two", ""}};
inline constexpr Enumerator five[] = {{5, "five", ""}};
inline constexpr Enumerator nine[] = {{9, "nine", ""}};
inline constexpr Cond modeIsOne[] = {Eq(item::manu_mode, 1)};
inline constexpr Cond relayThreeAndCleaning[] = {All(2), Eq(item::manu_relay_select_relay, 2),
                                                 Eq(item::manu_cleaning_function_enabled, 1)};
inline constexpr ChoiceCase byMode[] = {{0, zeroOneTwo}, {1, five}, {7, std::span(zeroOneTwo).first(1)}};

constexpr EnumeratedRow testRow(EnumeratorLists lists, Handling handling = Handling::Read) {
    return {.name = "manu_mode", .type = typeEnumerated, .size = 1, .classes = item_class::Device, .maxIndex = 9,
            .handling = handling, .label = "L", .help = helpIsLabel, .enumerators = lists};
}

}  // namespace

// ------------------------------------------------------------- the routine

TEST_F(Enumerated, EachListFormPutsTheArmItsReadsChooseAndReadsOnlyWhatItNeeds) {
    struct Case {
        const char* what;
        EnumeratorLists lists;
        int mode, relay, cleaning;
        std::vector<long> values;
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
    for (const CDDCommonVariant& value : {CDDCommonVariant("0"), CDDCommonVariant(), CDDCommonVariant(0.5)}) {
        host.setValue(item::manu_mode, value);
        auto v = applyRow(item::manu_mode, testRow(choice(item::manu_mode, byMode, nine)));
        EXPECT_EQ(valuesOf(*v), (std::vector<long>{9}));
    }
}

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
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 275}));
    }
}

TEST_F(Enumerated, HandlingNoneKeepsTheHandlingTheObjectCameWith) {
    for (bool read : {false, true}) {
        for (bool write : {false, true}) {
            auto v = fresh(item::manu_mode);
            v->putHandling(handlingRead, read);
            v->putHandling(handlingWrite, write);
            ItemContext ctx(3, host, calc.definitionTable, calc);
            apply(ctx, *v, testRow(fixedList(five), Handling::None));
            EXPECT_EQ(v->handlingPuts().size(), 2u);
            EXPECT_EQ(v->handling(handlingRead), read);
            EXPECT_EQ(v->handling(handlingWrite), write);
        }
    }
}

TEST_F(Enumerated, TwoCalculationsOfOneObjectGiveOneListNotTwo) {
    for (std::int32_t id : {item::VEK_software_rev, item::CommError_00B5_00B5, item::VEKGSD_ChannelSetup02}) {
        auto v = fresh(id);
        calc.calcAttributes1(0, v.get());
        std::vector<long> first = valuesOf(*v);
        calc.calcAttributes1(0, v.get());
        EXPECT_EQ(valuesOf(*v), first) << id;
        EXPECT_FALSE(first.empty());
    }
}

// ------------------------------------------ identity, menu pointers, GSD slots

TEST_F(Enumerated, IdentityVariablesPutTheEmptyLabelTheirListAndNothingElse) {
    struct Case {
        std::int32_t id;
        int size;
        long maxIndex;
        std::vector<long> values;
        std::vector<std::string> descriptions;
    } cases[] = {
        {6, 1, 1, {0, 1}, {"KRX2X3P         ", "KRM2X3P         "}},
        {9, 1, 3, {0, 1, 2, 3}, {"2.2             ", "2.3             ", "2.32            ", "2.33            "}},
        {15, 2, 512, {512}, {"2.0"}},
        {16, 2, 5409, {5409}, {"Marvol M / KRX 2x3 ind / DP / V2.30...V2.31"}},
    };
    for (const Case& c : cases) {
        auto v = fresh(c.id);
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
        EXPECT_EQ(valuesOf(*v), (std::vector<long>{0})) << c.id;
        EXPECT_EQ(descriptionsOf(*v), (std::vector<std::string>{c.description})) << c.id;
        EXPECT_EQ(helpsOf(*v), (std::vector<std::string>{""})) << c.id;
        EXPECT_EQ(v->handlingPuts(), readAlone) << c.id;
    }
    EXPECT_TRUE(host.valueReads.empty());
}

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
        EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{c.protection})) << c.id;
    }
}

TEST_F(Enumerated, GsdSlotSelectorsPutMaxIndexThreeTheirModulesAndTheirDefault) {
    struct Case {
        std::int32_t id;
        std::string label;
        std::vector<long> values;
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
        EXPECT_EQ(helpsOf(*v), (std::vector<std::string>{"42840805", "00"}));
        EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(c.defaultValue));
    }
}

// ------------------------------------------------------- communication errors

TEST_F(Enumerated, CommunicationErrorFiltersOfferIgnoreAndCheckWithoutDefaultOrHandling) {
    const std::vector<std::string> ignoreCheck = {"Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar",
                                                  "Check  |de|Pr\xFC" "fen  |fr|Contr\xF4" "ler  |it|Verifica  |es|Comprobar"};
    for (std::int32_t id = 17; id <= 42; ++id) {
        auto v = fresh(id);
        v->putHandling(handlingRead, true);
        calc.calcAttributes1(0, v.get());
        EXPECT_EQ(putsOf(v->help()), (std::vector<std::string>{"", ""})) << id;
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 1) << id;
        EXPECT_FALSE(v->getTypeInfo()->defaultValue().has_value()) << id;
        EXPECT_EQ(valuesOf(*v), (std::vector<long>{0, 1})) << id;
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
    for (const Case& c : cases) EXPECT_EQ(calculate(c.id)->label().value().bytes(), c.label) << c.id;
}

TEST_F(Enumerated, ShowIgnoredErrorsPutsMaxIndexZeroDefaultOneAndARealHelp) {
    auto v = calculate(item::CommError_ShowIgnoredErrors);
    EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), 0);
    EXPECT_EQ(v->getTypeInfo()->defaultValue(), CDDCommonVariant(1));
    EXPECT_EQ(valuesOf(*v), (std::vector<long>{0, 1}));
    EXPECT_EQ(descriptionsOf(*v)[0], "don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar");
    const std::string help = v->help().value().bytes();
    EXPECT_EQ(help.rfind("Parameter defines whether ignored errors are displayed.  |de|", 0), 0u);
    for (const char* tag : {"  |fr|", "  |it|", "  |es|"}) EXPECT_NE(help.find(tag), std::string::npos) << tag;
    EXPECT_EQ(v->handlingPuts().size(), 0u);
}

// ------------------------------------------------------------ bit-enumerated

namespace {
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
    const std::vector<std::uint32_t> maskOnly(diagnosisMasks.begin() + 1, diagnosisMasks.end());
    struct Case {
        std::int32_t id;
        int size;
        std::uint32_t classes;
        long maxBitIndex;
        std::vector<std::uint32_t> masks;
    } cases[] = {
        {135, 1, 1u << classDevice, 0x08, {0x08}},
        {137, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {138, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {139, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {140, 2, 1u << classDynamic | 1u << classDevice, 0x8000, {0x0000, 0x8000}},
        {146, 4, 1u << classDynamic | 1u << classDevice, 0x80000000L, diagnosisMasks},
        {147, 4, 1u << classDevice, 0x80000000L, maskOnly},
    };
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
    EXPECT_EQ(all[0].getDescription(), "Status OK  |de|Zustand OK  |fr|Etat OK  |it|Stato OK.  |es|Estado OK");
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
    std::size_t withHelp = 0;
    for (const auto& b : all) withHelp += b.getHelp().Length() > 0;
    EXPECT_EQ(withHelp, 4u);
    for (const Help& h : helps) EXPECT_EQ(all[h.at].getHelp().bytes(), h.text) << h.at;
    EXPECT_EQ(all[2].getDescription().bytes(),
              "Hardware failure mechanics.  |de|Hardware-Fehler Mechanik.  |fr|Erreur du mat\xE9riel, m\xE9" "canique  "
              "|it|Errore meccanica hardware.   |es|Error mec\xE1nica del hardware.");
}

TEST_F(Enumerated, EveryBitCarriesAnEmptyActionMethodAndNoneOutlivesTheCalculation) {
    auto v = calculate(item::phys_diagnosis);
    for (const CDDBitEnumerator& b : v->getTypeInfo()->bitEnumerators().items()) {
        ASSERT_TRUE(b.getMethod().has_value());
        EXPECT_TRUE(b.getMethod()->isEmpty());
    }
    // A leak of the 17 definitions per calculation would grow the heap by
    // far more than the allocator's own caching can hide.
    constexpr long runs = 200;
    const long before = static_cast<long>(mallinfo2().uordblks);
    for (long i = 0; i < runs; ++i) calculate(item::phys_diagnosis);
    const long grown = static_cast<long>(mallinfo2().uordblks) - before;
    EXPECT_LT(grown, runs * 17 * static_cast<long>(sizeof(CDDDefinition)) / 4);
}

// ------------------------------------------------------------ static lists

TEST_F(Enumerated, StaticListsPutTheirAttributesAndReadNothing) {
    const std::uint32_t device = 1u << classDevice;
    struct Case {
        std::int32_t id;
        int size;
        std::uint32_t classes;
        long maxIndex;
        std::optional<int> defaultValue;
        std::vector<long> values;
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
    EXPECT_TRUE(host.valueReads.empty());
}

TEST_F(Enumerated, MatrixRowsRepeatTheirLabelAsHelpTheBlockParametersHaveTheirOwn) {
    for (std::int32_t id : {219, 252, 258, 261, 266, 272, 278, 279, 537}) {
        auto v = calculate(id);
        EXPECT_EQ(v->help().value(), v->label().value()) << id;
        EXPECT_EQ(v->label().value().bytes().compare(0, 1, "V"), 0) << id;
    }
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
    auto v = calculate(item::phys_manufacturer_id);
    std::vector<long> expected;
    for (long value = 1; value <= 113; ++value) expected.push_back(value);
    for (long value : {250, 251, 252, 253}) expected.push_back(value);
    EXPECT_EQ(valuesOf(*v), expected);
    const std::vector<std::string> texts = descriptionsOf(*v);
    ASSERT_EQ(texts.size(), 117u);
    EXPECT_EQ(texts[16], "Tolvane");
    EXPECT_EQ(texts[113], "Not used  |de|Nicht verwendet  |fr|Non utilis\xE9  |it|Non utilizzato  |es|No utilizado");
    EXPECT_EQ(texts[115], "Unknown  |de|Unbekannt  |fr|Inconnu  |it|Sconosciuto  |es|Desconocido");
    EXPECT_EQ(texts[116], "Special  |de|Sonder  |fr|Sp\xE9" "cial  |it|Speciale  |es|Especial");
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
