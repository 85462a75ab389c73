// The attributes of the 66 methods: chosen rows byte for byte, the marked
// columns against the totals of the device description, and the class
// flags a method object had before.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tests/calculator_access.h"
#include "tests/ddhost_runner.h"
#include "tests/method_runs.h"

namespace {

// Builds methods from the calculator's registered definitions and computes their attributes.
struct MethodAttributes : MethodRuns {
    // Each call makes a fresh method from the definition, so attributes never carry over between
    // calls. calcAttributes1 with 4 must hand back the same object it was given.
    std::unique_ptr<CDDMethod> calculate(std::int32_t id) {
        auto method = std::make_unique<CDDMethod>(registeredDefinitions(calc)[id]);
        EXPECT_EQ(calc.calcAttributes1(4, method.get()), method.get());
        return method;
    }
    // Every method of the catalogue, calculated.
    template <class F>
    void forEachMethod(F&& f) {
        // Visits every id of method kind, 66 in all as the totals test checks.
        for (std::int32_t id = 1; id < itemTableSize; ++id)
            if (isItemOfKind(id, objectKindMethod)) f(id, *calculate(id));
    }
};

// Turns a brace list into a set, so expected ids compare regardless of order.
std::set<std::int32_t> ids(std::initializer_list<std::int32_t> list) { return list; }

}  // namespace

TEST_F(MethodAttributes, ChosenRowsByteForByte) {
    struct Case {
        std::int32_t id;
        const char* label;
        std::optional<std::string> help;
        enumDDAccessType access;
        // Bit index of the one class flag the method must end with, compared as 1u << methodClass.
        int methodClass;
    };
    const Case cases[] = {
        {58, "&Save \tCtrl+S  |de|&Speichern\tStrg+S  |fr|&Enregistrer\tCtrl+S  |it|Sal&va\tCtrl+S  |es|&Guardar\tCtrl+S",
         std::nullopt, accessOnline, 14},
        {77, "&Update\tF5  |de|A&ktualisieren\tF5  |fr|A&ctualiser\tF5  |it|&Aggiorna\tF5  |es|A&ctualizar\tF5",
         std::nullopt, accessOffline, 14},
        {59, " ", std::nullopt, accessOnline, 14},
        {54,
         "Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  "
         "|es|Ignorar todos los errores",
         "", accessOffline, 14},
        {56,
         "Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  "
         "|es|Tratamiento est\xE1ndar",
         "", accessOffline, 14},
        {519, "Transfer  |de|\xDC" "bertragen  |fr|Transf\xE9rer  |it|Trasferisci  |es|Transferir",
         "Transfer: Transfers the inputs to the field device  |de|\xDC" "bertragen: \xDC" "bertr\xE4gt Eingaben zum "
         "Feldger\xE4t.  |fr|Transf\xE9rer : transf\xE8re les entr\xE9" "es \xE0 l'appareil de terrain.  "
         "|it|Trasferisci: Trasferisce dati all'apparecchio di campo.  |es|Transferir: transfiere entradas al aparato "
         "de campo.",
         accessOnline, 14},
        {191, "method_delay_3s", std::nullopt, accessOffline, 14},
        {455, "Set PV upper limit", std::nullopt, accessOffline, 14},
        {526, " ", std::nullopt, accessOnline, 2},
        {530, " ", std::nullopt, accessOnline, 2},
        {638, "", std::nullopt, accessOffline, 14},
        {645, "", std::nullopt, accessOnline, 14},
    };
    for (const Case& c : cases) {
        auto method = calculate(c.id);
        // The label is put exactly once, so its value is the only one.
        ASSERT_EQ(method->label().puts().size(), 1u) << c.id;
        EXPECT_EQ(method->label().value().bytes(), c.label) << c.id;
        // An empty help string is still put and must read back empty, as for 54 and 56; nullopt
        // means help is never put.
        if (c.help) {
            ASSERT_EQ(method->help().puts().size(), 1u) << c.id;
            EXPECT_EQ(method->help().value().bytes(), *c.help) << c.id;
        } else {
            EXPECT_FALSE(method->help().isPut()) << c.id;
        }
        EXPECT_EQ(method->access(), c.access) << c.id;
        // The class word must hold exactly this one bit, for example 1 << 14 = 16384 for 58.
        EXPECT_EQ(method->classes().bits(), 1u << c.methodClass) << c.id;
        EXPECT_EQ(method->validity(), true) << c.id;
        EXPECT_EQ(method->attributesAvailable(), true) << c.id;
    }
}

// Every method is checked, and each id set must match exactly, so a change to any one method's
// access, class, help or label fails.
TEST_F(MethodAttributes, TheMarkedColumnsMatchTheTotals) {
    std::set<std::int32_t> offline, inputClass, withHelp, oneBlank, emptyLabel;
    int methods = 0;
    forEachMethod([&](std::int32_t id, const CDDMethod& method) {
        ++methods;
        if (method.access() == accessOffline) offline.insert(id);
        // Class 2 marks exactly 526, 530 and 644; 526 and 530 also appear with class 2 in the
        // byte-for-byte test.
        if (method.classes().getClassInfo(2)) inputClass.insert(id);
        if (method.help().isPut()) withHelp.insert(id);
        // One-blank and empty labels are told apart: nine methods have one blank and four have an
        // empty label.
        if (method.label().value() == " ") oneBlank.insert(id);
        if (method.label().value() == "") emptyLabel.insert(id);
        EXPECT_EQ(method.access().has_value(), true) << id;
        // A popcount of 1 means exactly one class bit per method.
        EXPECT_EQ(std::popcount(method.classes().bits()), 1) << id;
        EXPECT_EQ(method.validity(), true) << id;
    });
    EXPECT_EQ(methods, 66);
    // Exactly these twelve methods are offline.
    EXPECT_EQ(offline, ids({54, 55, 56, 70, 71, 72, 75, 76, 77, 191, 455, 638}));
    EXPECT_EQ(inputClass, ids({526, 530, 644}));
    EXPECT_EQ(withHelp, ids({54, 55, 56, 519}));
    EXPECT_EQ(oneBlank, ids({59, 523, 524, 526, 528, 529, 530, 532, 644}));
    EXPECT_EQ(emptyLabel, ids({638, 639, 640, 645}));
    // Computing all 66 methods reads no value and reports no error.
    EXPECT_TRUE(host.valueReads.empty());
    EXPECT_TRUE(host.errors.empty());
}

// Sets thirteen flags by hand before calculating: 3, 17 and 20 must survive, the other ten are
// cleared, and the method's own class is added. Worked for 58: 1 << 3 | 1 << 17 | 1 << 20 | 1 <<
// 14.
TEST_F(MethodAttributes, TheTenClassFlagsAreClearedAndOthersKept) {
    for (std::int32_t id : {58, 644}) {
        // Built directly rather than through calculate, so the flags can be set before the
        // calculation.
        CDDMethod method(registeredDefinitions(calc)[id]);
        for (int flag : {2, 3, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20})
            method.getClass()->putClassInfo(static_cast<enumDDMethodClass>(flag), true);
        // Calculated with 0 here, and its return value is not checked.
        calc.calcAttributes1(0, &method);
        std::uint32_t kept = 1u << 3 | 1u << 17 | 1u << 20;
        EXPECT_EQ(method.classes().bits(), kept | 1u << (id == 644 ? 2 : 14)) << id;
    }
}

// The dump prints a help key only where help is put (54 and 519 here) and lists classes by bit
// index.
TEST(MethodAttributesInTheDump, ChosenLinesAsTheReferenceHostPrintsThem) {
    HostRun run = ddhost({"dump", "54", "58", "519", "530", "638"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              R"({"id": 54, "name": "CommError_IgnoreAllErrors", "kind": "method", "available": true, )"
              R"("label": "Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  )"
              R"(|it|Ignora tutti gli errori  |es|Ignorar todos los errores", "help": "", "access": "offline", )"
              R"("classes": [14], "validity": true, "valid": true})" "\n"
              R"({"id": 58, "name": "std_Save", "kind": "method", "available": true, "label": "&Save \tCtrl+S  )"
              R"(|de|&Speichern\tStrg+S  |fr|&Enregistrer\tCtrl+S  |it|Sal&va\tCtrl+S  |es|&Guardar\tCtrl+S", )"
              R"("access": "online", "classes": [14], "validity": true, "valid": true})" "\n"
              R"({"id": 519, "name": "method_set", "kind": "method", "available": true, )"
              "\"label\": \"Transfer  |de|\xC3\x9C" "bertragen  |fr|Transf\xC3\xA9rer  |it|Trasferisci  |es|Transferir\", "
              "\"help\": \"Transfer: Transfers the inputs to the field device  |de|\xC3\x9C" "bertragen: \xC3\x9C"
              "bertr\xC3\xA4gt Eingaben zum Feldger\xC3\xA4t.  |fr|Transf\xC3\xA9rer : transf\xC3\xA8re les entr\xC3\xA9"
              "es \xC3\xA0 l'appareil de terrain.  |it|Trasferisci: Trasferisce dati all'apparecchio di campo.  "
              "|es|Transferir: transfiere entradas al aparato de campo.\", "
              R"("access": "online", "classes": [14], "validity": true, "valid": true})" "\n"
              R"({"id": 530, "name": "pre_write_upload_variables", "kind": "method", "available": true, "label": " ", )"
              R"("access": "online", "classes": [2], "validity": true, "valid": true})" "\n"
              R"({"id": 638, "name": "method_manu_mode_remember", "kind": "method", "available": true, "label": "", )"
              R"("access": "offline", "classes": [14], "validity": true, "valid": true})" "\n");
}
