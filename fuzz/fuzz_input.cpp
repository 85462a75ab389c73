// Decodes a fuzz input into host answers and requests, and checks the
// module's answers after every request.
//
// An input is a sequence of operations, each an operation byte (taken modulo
// the number of operations) followed by its operands; numbers are little
// endian, and an input that ends early reads zeros. The calculator starts
// uninitialized, so requests before `initialize` and before registration are
// as easy to reach as any other. A context is a full i32.
//
//   0 initialize                    the calculator with the host
//   1 register                      registerDefinitions
//   2 detach                        detachHost
//   3 set value   u16 id, value     the variable's stored value
//   4 set all     value             every stored value
//   5 queue value value             answered by the next getValue, before the store
//   6 queue answer u8 question, i32 answered by the next runtime question of
//                                   that kind (Question, mod 8)
//   7 switches    u8                FuzzSwitches::fromByte
//   8 attributes  target, u8 slot, i32 context     one of the 18 operations
//   9 validity    u8 which, target, i32 context    variable, menu, method
//  10 execute     target, i32 argument, u8 suppress, i32 context
//  11 sweep       u16 first, u8 count-1, u8 what, i32 context
//                 over identifiers first.., each with a fresh object of
//                 its own class: what 0 attributes, 1 validity of its kind
//                 (variable validity for kinds without), 2 executeMethod,
//                 3 attributes, and validity where the kind has one
//  12 null once   u16 n             the n-th call from now that answers an
//                                   object answers null (0: none)
//  13 throw once  u16 n             the n-th call on the host or a runtime
//                                   from now throws (0: none)
//  14 re-enter    u8 where, u8 what, u16 n
//                                   from inside the n-th call from now of
//                                   getValue, getBlock or getRegistry (where,
//                                   mod 3) the host registers again (what
//                                   bit 0 clear) or detaches (set); 0: none
//  15 entry point u8 which, then by which (mod 5):
//                 0 GetAttributeCalculation, u8 flags: a second calculator,
//                   with bit 0 initialized with the host and registered,
//                   then deleted
//                 1 GetInformation, u8 operation (mod 23), i32 number,
//                   text name: one operation of a new identity object
//                 2 GetAttributeCalcDataCategory, u8 nulls (bit 0: no table
//                   pointer, bit 1: no count), u16 index, u16 value: the
//                   host writes value into the table at index (mod count)
//                 3 DllRegisterServer, 4 DllUnregisterServer: on a store in
//                   a temporary folder of this process
//
// A value is a kind byte (mod 8) and its payload: 0 empty; 1 int (i32);
// 2 long (i64); 3 double (the 8 bytes of any double); 4 bool (u8); 5 text
// (u8 length, bytes); 6 an extreme double (u8 index: NaN, infinities,
// limits, -0...); 7 a small int (i8).
//
// A target is the object of a request: a mode byte, then the identifier
// (i16, or i32 with bit 4), then a class byte (mod 16) for modes 1 and 3,
// then for bit 5 a name (u8 length, bytes) and a kind byte (mod 16):
//   mode 0  a fresh object of the item's own class
//   mode 1  a fresh object of the class given
//   mode 2  the object of the previous request again; nothing more is read
//           (without one, as mode 0)
//   mode 3  with bit 2 a null object, nothing more read; without, an object
//           of the class given, made without a definition
//   bit 5   the definition's name and kind come from the input instead of
//           the registration (identifier kept)
//
// Requests count against a limit per input, nested ones included;
// registrations and the registry entry points count for more, as they make
// many more calls, so that every input ends well within the fuzzer's time
// limit per input.
#include "fuzz/fuzz_input.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "abi/host_interfaces.h"
#include "abi/module_information.h"
#include "frame/calculator.h"
#include "frame/exports.h"
#include "fuzz/fuzz_host.h"
#include "items/kit/catalogue.h"
#include "platform/registry_file.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// Requests per input, nested ones included, so every input stays quick.
constexpr long requestLimit = 1200;
// What one DllRegisterServer or DllUnregisterServer counts for: each rewrites
// the store file several times, a millisecond or so in memory, some 100 ms
// where the store has to go to a busy disk.
constexpr long registryWeight = 200;

// Points the registry at a store in a folder of this process's own, made on
// first use and removed when the process ends; in memory where there is
// /dev/shm, since every change of the store is flushed to disk.
void useTemporaryStore() {
    static char folder[64];  // no destructor: it outlives the removal at exit
    static const bool made = [] {
        for (const char* pattern : {"/dev/shm/ddfuzz-registry.XXXXXX", "/tmp/ddfuzz-registry.XXXXXX"}) {
            std::strcpy(folder, pattern);
            if (::mkdtemp(folder) == nullptr) continue;
            ::setenv(platform::kRegistryFileVariable, (std::string(folder) + "/registry.reg").c_str(), 1);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            });
            return true;
        }
        fail("cannot make a folder for the registry store");
    }();
    (void)made;
}

constexpr enumDDObjectKind objectKinds[16] = {
    objectKindVariable, objectKindCommand,    objectKindMenu,       objectKindEditDisplay,
    objectKindMethod,   objectKindRefresh,    objectKindUnit,       objectKindWriteAsOne,
    objectKindArray,    objectKindCollection, objectKindItemArray,  objectKindConnection,
    objectKindBlock,    objectKindRecord,     objectKindVariableList, objectKindResponseCodes,
};

constexpr double extremeDoubles[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -0.0,
    0.5,
    -0.5,
    2147483647.5,
    -2147483648.5,
    2147483648.0,
    9223372036854775808.0,
    -9223372036854775808.0,
    1e300,
    -1e300,
};



class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t unsignedOf(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t{byte()} << (8 * i);
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(unsignedOf(4))); }
    std::int64_t i64() { return static_cast<std::int64_t>(unsignedOf(8)); }
    std::int16_t i16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(unsignedOf(2))); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(unsignedOf(2)); }
    std::int8_t i8() { return static_cast<std::int8_t>(byte()); }
    double f64() {
        std::uint64_t bits = unsignedOf(8);
        double d;
        static_assert(sizeof d == sizeof bits);
        __builtin_memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string text() {
        std::size_t n = byte();
        std::string t;
        while (n-- > 0 && !empty()) t.push_back(static_cast<char>(byte()));
        return t;
    }
    CDDCommonVariant value() {
        switch (byte() % 8) {
            case 0: return CDDCommonVariant();
            case 1: return CDDCommonVariant(static_cast<int>(i32()));
            case 2: return CDDCommonVariant(static_cast<long>(i64()));
            case 3: return CDDCommonVariant(f64());
            case 4: return CDDCommonVariant((byte() & 1) != 0);
            case 5: return CDDCommonVariant(text().c_str());
            case 6: return CDDCommonVariant(extremeDoubles[byte() % std::size(extremeDoubles)]);
            default: return CDDCommonVariant(static_cast<int>(i8()));
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

template <class T>
std::unique_ptr<CDDObject> make(const CDDDefinition* definition) {
    return definition != nullptr ? std::make_unique<T>(*definition) : std::make_unique<T>();
}

// A fresh object of class `kind`, made from `definition` or, for null,
// without one.
std::unique_ptr<CDDObject> makeObject(enumDDObjectKind kind, const CDDDefinition* definition) {
    switch (kind) {
        case objectKindVariable: return make<CDDVariable>(definition);
        case objectKindCommand: return make<CDDCommand>(definition);
        case objectKindMenu: return make<CDDMenu>(definition);
        case objectKindEditDisplay: return make<CDDEditDisplay>(definition);
        case objectKindMethod: return make<CDDMethod>(definition);
        case objectKindRefresh: return make<CDDRefresh>(definition);
        case objectKindUnit: return make<CDDUnit>(definition);
        case objectKindWriteAsOne: return make<CDDWriteAsOne>(definition);
        case objectKindArray: return make<CDDArray>(definition);
        case objectKindCollection: return make<CDDCollection>(definition);
        case objectKindItemArray: return make<CDDItemArray>(definition);
        case objectKindConnection: return make<CDDConnection>(definition);
        case objectKindBlock: return make<CDDBlock>(definition);
        case objectKindRecord: return make<CDDRecord>(definition);
        case objectKindVariableList: return make<CDDVariableList>(definition);
        case objectKindResponseCodes: return make<CDDResponseCodes>(definition);
    }
    return make<CDDRecord>(definition);
}

enumDDObjectKind itemKind(std::int32_t id) {
    const CatalogueEntry& e = catalogueEntry(id);
    return e.name != nullptr ? e.kind : objectKindVariable;
}

// With DD_FUZZ_TRACE set, each operation is told on standard error as it
// runs, to read what an input does; `line` makes the text only then.
template <class Line>
void trace(Line&& line) {
    static const bool on = std::getenv("DD_FUZZ_TRACE") != nullptr;
    if (on) std::fprintf(stderr, "%s\n", std::string(line()).c_str());
}

std::string describe(const CDDCommonVariant& value) {
    switch (value.kind()) {
        case CDDCommonVariant::Kind::Empty: return "empty";
        case CDDCommonVariant::Kind::Int: return "int " + std::to_string(value.getInt());
        case CDDCommonVariant::Kind::Long: return "long " + std::to_string(value.getLong());
        case CDDCommonVariant::Kind::Double: return "double " + std::to_string(value.getDouble());
        case CDDCommonVariant::Kind::Bool: return value.getBool() ? "bool true" : "bool false";
        case CDDCommonVariant::Kind::Text: return "text of " + std::to_string(value.getText().size()) + " bytes";
    }
    return "?";
}

std::string describe(const CDDObject* object) {
    if (object == nullptr) return "null object";
    std::string kind = " class " + std::to_string(object->getObjectKind());
    const CDDDefinition* d = object->getcDefinition();
    if (d == nullptr) return "object without definition," + kind;
    return "item " + std::to_string(d->getID()) + " \"" + d->getName().bytes() + "\" kind " +
           std::to_string(d->getKind()) + "," + kind;
}

class Driver {
public:
    Driver() { host_.calculator = &calc_; }
    ~Driver() {
        current_.reset();
        if (host_.liveValues != 0 || host_.liveBlocks != 0 || host_.liveRuntimes != 0)
            fail("objects handed to the module were not deleted");
    }

    void run(Input& in) {
        while (!in.empty() && host_.requests < requestLimit) step(in);
    }

    FuzzRunCounts counts() const { return {host_.requests, host_.hostCalls, host_.reports}; }

private:
    void step(Input& in) {
        switch (in.byte() % 16) {
            case 0:
                trace([&] { return "initialize"; });
                calc_.initialize(&host_);
                host_.attached = true;
                break;
            case 1:
                trace([&] { return "registerDefinitions"; });
                registerDefinitions();
                break;
            case 2:
                trace([&] { return "detachHost"; });
                calc_.detachHost();
                host_.attached = false;
                break;
            case 3: {
                std::int32_t id = in.u16();
                CDDCommonVariant value = in.value();
                trace([&] { return "set value of " + std::to_string(id) + " to " + describe(value); });
                host_.setValue(id, value);
                break;
            }
            case 4: {
                CDDCommonVariant value = in.value();
                trace([&] { return "set every value to " + describe(value); });
                host_.setAllValues(value);
                break;
            }
            case 5: {
                CDDCommonVariant value = in.value();
                trace([&] { return "queue value " + describe(value); });
                host_.queueValue(value);
                break;
            }
            case 6: {
                auto question = static_cast<Question>(in.byte() % questionCount);
                std::int32_t answer = in.i32();
                trace([&] {
                    return "queue answer " + std::to_string(answer) + " to question " +
                           std::to_string(static_cast<int>(question));
                });
                host_.queueAnswer(question, answer);
                break;
            }
            case 7: {
                std::uint8_t bits = in.byte();
                trace([&] { return "switches " + std::to_string(bits); });
                host_.switches = FuzzSwitches::fromByte(bits);
                break;
            }
            case 8: {
                CDDObject* object = target(in);
                int slot = in.byte() % 18;
                int context = in.i32();
                trace([&] { return "calcAttributes" + std::to_string(slot + 1) + " " + describe(object); });
                attributes(object, attributeSlots[slot], context);
                break;
            }
            case 9: {
                std::uint8_t which = in.byte() % 3;
                CDDObject* object = target(in);
                int context = in.i32();
                trace([&] {
                    const char* operation = which == 0   ? "calcVariableValidity "
                                            : which == 1 ? "calcMenuValidity "
                                                         : "calcMethodValidity ";
                    return operation + describe(object);
                });
                validity(object, which, context);
                break;
            }
            case 10: {
                CDDObject* object = target(in);
                std::int32_t argument = in.i32();
                bool suppress = in.byte() & 1;
                int context = in.i32();
                trace([&] {
                    return "executeMethod " + describe(object) + " argument " + std::to_string(argument) +
                           (suppress ? " aborts suppressed" : "");
                });
                execute(object, argument, suppress, context);
                break;
            }
            case 11: sweep(in); break;
            case 12:
                host_.nullAtCall = in.u16();
                trace([&] { return "null at call " + std::to_string(host_.nullAtCall); });
                break;
            case 13:
                host_.throwAtCall = in.u16();
                trace([&] { return "throw at call " + std::to_string(host_.throwAtCall); });
                break;
            case 14: {
                host_.reentry.where = static_cast<ReentryPoint>(in.byte() % reentryPointCount);
                host_.reentry.detach = in.byte() & 1;
                host_.reentry.countdown = in.u16();
                trace([&] {
                    return std::string(host_.reentry.detach ? "detach" : "register") + " from inside call " +
                           std::to_string(host_.reentry.countdown) + " of " +
                           std::to_string(static_cast<int>(host_.reentry.where));
                });
                break;
            }
            default: entryPoint(in); break;
        }
    }

    // A registration that breaks off leaves the calculator as it was: still
    // unregistered, or registered as before.
    void registerDefinitions() {
        host_.requestContext = 0;  // registration reads nothing and makes no runtime
        host_.requests += FuzzHost::registrationWeight;
        bool wasAttached = host_.attached;
        bool completed = failsOnlyAsTheHostMade([&] { calc_.registerDefinitions(); });
        if (completed && wasAttached) host_.registered = true;
        checkAfterRequest();
    }

    // Runs `call`; an exception is allowed only for a null the host answered
    // or a call the host threw from. False if it threw.
    template <class Call>
    bool failsOnlyAsTheHostMade(Call&& call) {
        long nullsBefore = host_.nullAnswers, throwsBefore = host_.throws;
        try {
            call();
            return true;
        } catch (const HostResultMissing& missing) {
            if (host_.nullAnswers == nullsBefore)
                fail(std::string("HostResultMissing with no null answer: ") + missing.what());
        } catch (const FuzzHostFailure&) {
            if (host_.throws == throwsBefore) fail("FuzzHostFailure with no call thrown from");
        }
        return false;
    }

    // The object of the next request; the previous one is kept for mode 2.
    CDDObject* target(Input& in) {
        std::uint8_t how = in.byte();
        int mode = how & 3;
        if (mode == 2 && current_) return current_.get();
        if (mode == 3 && (how & 4)) {
            current_.reset();
            return nullptr;
        }
        std::int32_t id = (how & 16) ? in.i32() : in.i16();
        enumDDObjectKind kind = itemKind(id);
        if (mode == 1 || mode == 3) kind = objectKinds[in.byte() % 16];
        if (mode == 3) {
            current_ = makeObject(kind, nullptr);
            return current_.get();
        }
        CDDDefinition definition = definitionOf(id);
        if (how & 32) {
            std::string name = in.text();
            definition = CDDDefinition(id, CStrPP(name), objectKinds[in.byte() % 16]);
        }
        current_ = makeObject(kind, &definition);
        return current_.get();
    }

    // The definition the module registered for `id`; before registration,
    // one made as the module would make it.
    CDDDefinition definitionOf(std::int32_t id) const {
        if (const CDDDefinition* registered = host_.registeredDefinition(id)) return *registered;
        const char* name = catalogueEntry(id).name;
        return CDDDefinition(id, name != nullptr ? name : "", itemKind(id));
    }

    // A request that the module must turn away without calling the host.
    bool refused(const CDDObject* object) const {
        return object == nullptr || object->getcDefinition() == nullptr || !host_.attached || !host_.registered;
    }

    template <class Request>
    void request(bool refusedRequest, int context, Request&& call) {
        host_.requestContext = context;
        long callsBefore = host_.hostCalls;
        ++host_.requests;
        failsOnlyAsTheHostMade(call);
        if (refusedRequest && host_.hostCalls != callsBefore)
            fail("a request out of order or with a mismatched object called the host");
        checkAfterRequest();
    }

    void checkAfterRequest() {
        if (host_.liveValues != 0) fail("a value from getValue was not deleted");
        if (host_.liveBlocks != 0) fail("a block from getBlock was not deleted");
        if (host_.liveRuntimes != 0) fail("a method runtime was not deleted");
        if (!host_.badMessage.empty()) fail(host_.badMessage);
    }

    void attributes(CDDObject* object, AttributeSlot slot, int context) {
        bool untouched = refused(object) || !isItemOfKind(object->getcDefinition()->getID(), object->getObjectKind());
        bool fresh = object != nullptr && !object->attributesAvailable().has_value();
        request(untouched, context, [&] {
            CDDObject* answer = (calc_.*slot)(context, object);
            if (answer != object) fail("calcAttributes answered another object");
        });
        if (object == nullptr) return;
        if (untouched && fresh && object->attributesAvailable().has_value())
            fail("an object turned away was changed");
        // The host copies what it got, every attribute read in full.
        std::unique_ptr<CDDObject> copy(object->clone());
    }

    void validity(CDDObject* object, std::uint8_t which, int context) {
        bool refusedRequest = refused(object);
        request(refusedRequest, context, [&] {
            bool valid = which == 0   ? calc_.calcVariableValidity(context, object)
                         : which == 1 ? calc_.calcMenuValidity(context, object)
                                      : calc_.calcMethodValidity(context, object);
            if (refusedRequest && valid) fail("a validity request turned away answered true");
        });
    }

    void execute(CDDObject* object, std::int32_t argument, bool suppress, int context) {
        bool refusedRequest = refused(object);
        request(refusedRequest, context, [&] {
            int result = calc_.executeMethod(context, object, argument, suppress);
            if (refusedRequest && result != -1) fail("a method request turned away answered other than -1");
        });
    }

    void sweep(Input& in) {
        std::int32_t first = in.u16() % itemTableSize;
        int count = in.byte() + 1;
        std::uint8_t what = in.byte() % 4;
        int context = in.i32();
        trace([&] {
            return "sweep " + std::to_string(what) + " over " + std::to_string(first) + ".." +
                   std::to_string(first + count - 1);
        });
        for (std::int32_t id = first; id < first + count && host_.requests < requestLimit; ++id) {
            CDDDefinition definition = definitionOf(id);
            current_ = makeObject(itemKind(id), &definition);
            CDDObject* object = current_.get();
            if (what == 0 || what == 3) attributes(object, attributeSlots[id % 18], context);
            enumDDObjectKind kind = itemKind(id);
            bool hasValidity = kind == objectKindVariable || kind == objectKindMenu || kind == objectKindMethod;
            if (what == 1 || (what == 3 && hasValidity))
                validity(object, kind == objectKindMenu ? 1 : kind == objectKindMethod ? 2 : 0, context);
            if (what == 2) execute(object, id, false, context);
        }
    }

    // The module's exports, as a host calls them beside the calculator.
    void entryPoint(Input& in) {
        switch (in.byte() % 5) {
            case 0: {
                bool registering = in.byte() & 1;
                trace([&] { return registering ? "GetAttributeCalculation, registered" : "GetAttributeCalculation"; });
                std::unique_ptr<AttributeCalculationInterface> other(GetAttributeCalculation());
                if (other == nullptr) fail("GetAttributeCalculation answered null");
                if (registering) registerAnother(*other);
                break;
            }
            case 1: {
                int operation = in.byte() % 23;
                std::int32_t number = in.i32();
                std::string name = in.text();
                trace([&] { return "GetInformation, operation " + std::to_string(operation); });
                identity(operation, number, name);
                break;
            }
            case 2: {
                std::uint8_t nulls = in.byte();
                std::uint16_t index = in.u16(), value = in.u16();
                trace([&] { return "GetAttributeCalcDataCategory, nulls " + std::to_string(nulls & 3); });
                unsigned short* table = nullptr;
                int count = -1;
                GetAttributeCalcDataCategory(nulls & 1 ? nullptr : &table, nulls & 2 ? nullptr : &count);
                if ((nulls & 3) != 0) {
                    if (table != nullptr || count != -1) fail("GetAttributeCalcDataCategory wrote beside a null");
                    break;
                }
                if (table == nullptr || count != itemTableSize) fail("GetAttributeCalcDataCategory answered no table");
                table[index % count] = value;  // the table is the host's to write
                break;
            }
            case 3:
                trace([&] { return "DllRegisterServer"; });
                registryEntry(DllRegisterServer);
                break;
            default:
                trace([&] { return "DllUnregisterServer"; });
                registryEntry(DllUnregisterServer);
                break;
        }
    }

    // A second calculator registered with the same host; the host's record
    // of the state, and its callbacks, stay with the first.
    void registerAnother(AttributeCalculationInterface& other) {
        host_.requests += FuzzHost::registrationWeight;
        host_.requestContext = 0;
        bool attached = host_.attached, registered = host_.registered;
        AttributeCalculationInterface* first = host_.calculator;
        host_.calculator = &other;
        host_.attached = true;
        other.initialize(&host_);
        failsOnlyAsTheHostMade([&] { other.registerDefinitions(); });
        host_.calculator = first;
        host_.attached = attached;
        host_.registered = registered;
        checkAfterRequest();
    }

    // One operation of a new identity object; every text it answers is the
    // host's to delete.
    void identity(int operation, std::int32_t number, const std::string& name) {
        std::unique_ptr<ModuleInformationInterface> information(GetInformation());
        if (information == nullptr) fail("GetInformation answered null");
        ModuleInformationInterface& i = *information;
        CStrPP* text = nullptr;
        switch (operation) {
            case 0: i.getInfoNumber1(); break;
            case 1: i.getInfoNumber2(); break;
            case 2: i.getInfoNumber3(); break;
            case 3: i.getInfoNumber4(); break;
            case 4: text = i.getManufacturerName(); break;
            case 5: i.getInfoNumber6(); break;
            case 6: i.getInfoNumber7(); break;
            case 7: i.getInfoNumber8(); break;
            case 8: text = i.getDeviceTypeName(); break;
            case 9: text = i.getDeviceDescription(); break;
            case 10: i.getInfoNumber11(); break;
            case 11: text = i.getHelpFileName(); break;
            case 12: text = i.getStandardMenuName(number); break;
            case 13: text = i.getPropertyNames(); break;
            case 14: text = i.getPropertyValue(CStrPP(name)); break;
            case 15: text = i.getSpecialItemName(number); break;
            case 16: text = i.getModuleBasePath(); break;
            case 17: text = i.getModulePath(); break;
            case 18: text = i.getVersionLabel(); break;
            case 19: text = i.getFileVersion(); break;
            case 20: text = i.getSecondVersion(); break;
            case 21: text = i.getTechnicalDescription(); break;
            default: text = i.getBuildDate(); break;
        }
        bool answersText = operation == 4 || operation == 8 || operation == 9 || operation >= 11;
        if (answersText && text == nullptr) fail("an identity operation answered no text");
        delete text;
    }

    // DllRegisterServer or DllUnregisterServer on the temporary store: 0 or a
    // failure result, nothing thrown.
    void registryEntry(std::int32_t (*entry)()) {
        useTemporaryStore();
        host_.requests += registryWeight;
        std::uint32_t result = static_cast<std::uint32_t>(entry());
        if (result != 0 && (result & 0xFFFF0000u) != 0x80070000u) fail("a registry entry point answered " + std::to_string(result));
    }

    FuzzHost host_;
    AttributeCalculation calc_;
    std::unique_ptr<CDDObject> current_;
};

}  // namespace

FuzzRunCounts runFuzzInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Driver driver;
    driver.run(in);
    return driver.counts();
}
