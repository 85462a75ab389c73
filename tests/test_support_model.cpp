// The DD object model: adoption, copies, the value variant and the string.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "support/dd_model.h"
#include "items/kit/latin1.h"

namespace {

// Counts CountedType destructions across the whole program; it is a global, so the adoption test
// zeroes it before relying on it.
int destroyedTypes = 0;
// Inherits CDDType's constructors so a counted type can be built from a kind such as typeFloat,
// exactly like a plain CDDType.
struct CountedType : CDDType {
    using CDDType::CDDType;
    // The destructor is an override, so CDDType's destructor is virtual and this counter rises
    // even when the object is deleted through a CDDType pointer held by a variable.
    ~CountedType() override { ++destroyedTypes; }
};

// Counts CountedList destructions; shares the zeroing rule of destroyedTypes.
int destroyedLists = 0;
struct CountedList : CDDDefinitionList {
    ~CountedList() override { ++destroyedLists; }
};

// The kind defaults to variable, so callers name a kind only for commands, blocks, menus and
// methods.
CDDDefinition def(std::int32_t id, const char* name, enumDDObjectKind kind = objectKindVariable) {
    return CDDDefinition(id, name, kind);
}

}  // namespace

// Each setter adopts a raw new pointer. A second set must free the first object at once, so the
// counts go from 0 to 1. The variable's own destruction at the closing brace must free what it
// still holds, so the counts end at 2.
TEST(Adoption, SetFreesWhatWasHeldBeforeAndTheOwnerFreesTheLast) {
    // Both counters are globals shared with any other test, so they start from zero here.
    destroyedTypes = destroyedLists = 0;
    {
        CDDVariable variable(def(1, "v"));
        variable.setTypeInfo(new CountedType(typeFloat));
        variable.setPreEditActions(new CountedList);
        EXPECT_EQ(destroyedTypes, 0);
        variable.setTypeInfo(new CountedType(typeInteger));
        variable.setPreEditActions(new CountedList);
        EXPECT_EQ(destroyedTypes, 1);
        EXPECT_EQ(destroyedLists, 1);
        // The getter must return the replacement, typeInteger, and not the first type adopted.
        EXPECT_EQ(variable.getTypeInfo()->getType(), typeInteger);
    }
    EXPECT_EQ(destroyedTypes, 2);
    EXPECT_EQ(destroyedLists, 2);
}

// clone must produce a deep copy. The label, class flag, enumerator, type and handling are all
// read back from the copy after the original is destroyed, so nothing may point into the original.
TEST(Copies, AVariableCopyOutlivesItsOriginal) {
    auto original = std::make_unique<CDDVariable>(def(203, "manu_mode"));
    original->putLabel("Mode");
    original->getClass()->putClassInfo(classDevice, true);
    original->setTypeInfo(new CDDType(typeEnumerated));
    CDDEnumerator e;
    e.putValue(1);
    e.putDescription("one");
    original->getTypeInfo()->getEnumeratorSet()->Add(e);
    // Add stored its own copy: the copy later reads value 1, not the 7 written here afterwards.
    e.putValue(7);  // the set kept a copy
    original->putHandling(handlingRead, true);

    // clone hands back a raw CDDObject pointer, which unique_ptr takes ownership of.
    std::unique_ptr<CDDObject> copy(original->clone());
    original.reset();

    // The cast down from CDDObject relies on clone keeping the dynamic type CDDVariable.
    auto& v = static_cast<CDDVariable&>(*copy);
    EXPECT_EQ(v.getcDefinition()->getName(), "manu_mode");
    EXPECT_EQ(v.label().value(), "Mode");
    EXPECT_TRUE(v.classes().getClassInfo(classDevice));
    ASSERT_EQ(v.getTypeInfo()->enumerators().size(), 1u);
    EXPECT_EQ(v.getTypeInfo()->enumerators().at(0).getValue(), 1);
    EXPECT_TRUE(v.handling(handlingRead));
}

// The copy constructor must duplicate the block, the adopted index and the transaction set, down
// to each transaction's request and reply lists.
TEST(Copies, ACommandCopyKeepsItsTransactionsAfterTheOriginalAndItsPartsAreGone) {
    auto original = std::make_unique<CDDCommand>(def(161, "write_phys_tag_desc", objectKindCommand));
    {
        // The block dies at the closing brace, before the copy is made, so putBlock must have kept
        // a copy of its own.
        CDDBlock block(def(116, "physical_block", objectKindBlock), blockKindStandard);
        block.putNumber(1);
        original->putBlock(block);
    }
    original->setIndex(new CDDIndex(2));
    original->setTransactionSet(new CDDTransactionSet);
    {
        // The transaction is inserted by value and then destroyed at the brace, so the set must
        // hold its own transaction with its own request and reply lists.
        CDDTransaction transaction(0);
        transaction.setRequest(new CDDDataItemList);
        CDDDataItem item;
        item.putKind(dataItemVariable);
        item.getReference()->putDefinition(def(130, "phys_tag_desc"));
        transaction.getRequest()->Add(item, -1, -1);
        transaction.setReply(new CDDDataItemList);
        original->getTransactionSet()->Insert(transaction);
    }
    CDDCommand copy(*original);
    original.reset();

    ASSERT_NE(copy.block(), nullptr);
    EXPECT_EQ(copy.block()->number(), 1);
    EXPECT_EQ(copy.index()->getNumber(), 2);
    const CDDTransaction& t = copy.getTransactionSet()->at(0);
    ASSERT_EQ(t.getRequest()->size(), 1u);
    EXPECT_EQ(t.getRequest()->at(0).reference().getDefinition()->getID(), 130);
    // The reply was set to an empty list, so the copy must carry an empty list (size 0) rather
    // than no list.
    EXPECT_EQ(t.getReply()->size(), 0u);
}

// A put is recorded even when its value is empty. In this test the label has two puts, and value()
// returns the last one. Handling puts keep call order (write before read). A help that was never
// put reports isPut() false.
TEST(Recording, RepeatedPutsAndHandlingOrderAreKept) {
    CDDVariable v(def(1, "v"));
    v.putLabel("");
    v.putLabel("Label");
    v.putHandling(handlingWrite, true);
    v.putHandling(handlingRead, true);
    ASSERT_EQ(v.label().puts().size(), 2u);
    EXPECT_EQ(v.label().puts()[0], "");
    EXPECT_EQ(v.label().value(), "Label");
    ASSERT_EQ(v.handlingPuts().size(), 2u);
    EXPECT_EQ(v.handlingPuts()[0].first, handlingWrite);
    EXPECT_FALSE(v.help().isPut());
}

// 0x80000000 has only the top bit set. It must come back unchanged from both the max index and the
// stored mask, with no sign or width loss.
TEST(Recording, BitEnumeratorMasksAreFull32BitPatterns) {
    CDDType type(typeBitEnumerated);
    type.putMaxBitEnumIndex(0x80000000u);
    CDDBitEnumerator bit(0x80000000u);
    type.getBitEnumeratorSet()->Add(bit);
    EXPECT_EQ(type.bitEnumerators().at(0).getMask(), 0x80000000u);
    EXPECT_EQ(*type.maxBitEnumIndex(), 0x80000000u);
}

// Lists grow by moving their entries: every entry, its texts (longer than a
// string keeps inline) and what it owns must come through each growth whole.
TEST(Growth, ListsKeepEveryEntryWholeAsTheyGrow) {
    const CStrPP longName("manu_a_name_too_long_for_the_inline_room_");
    // Appends the decimal index, so name(12) ends in "_12" and every entry's text differs from
    // every other's.
    auto name = [&](int i) { return longName + CStrPP(std::to_string(i)); };
    constexpr int count = 37;  // past several growths of every list

    CDDMenuItemList menu;
    CDDEnumeratorSet enumerators;
    CDDTransactionSet transactions;
    CDDDefinitionList actions;
    CVBCollection locals;
    for (int i = 0; i < count; ++i) {
        CDDMenuItem entry(def(i, name(i).ptr()));
        entry.putQualification(qualifyReadOnly, i % 2 == 1);
        menu.Add(entry, -1, -1);
        EXPECT_EQ(entry.getDefinition().getName(), name(i));  // the caller keeps its own

        CDDEnumerator e;
        e.putValue(i);
        e.putDescription(name(i));
        e.putHelp(name(i) + "h");
        enumerators.Add(e);

        // The request list adopted here must stay with the local transaction after Insert. That
        // shows Insert copied t instead of moving out of it.
        CDDTransaction t(i);
        t.setRequest(new CDDDataItemList);
        CDDDataItem item;
        item.getReference()->putDefinition(def(i, name(i).ptr()));
        t.getRequest()->Add(item, -1, -1);
        transactions.Insert(t);
        ASSERT_NE(t.getRequest(), nullptr);
        EXPECT_EQ(t.getRequest()->size(), 1u);

        actions.Add(def(i, name(i).ptr(), objectKindMethod), -1, -1);
        // Each local is keyed by a name and holds a text variant of that same name.
        locals.Add(name(i), CDDCommonVariant(name(i).ptr()));
    }
    ASSERT_EQ(menu.size(), std::size_t{count});
    ASSERT_EQ(enumerators.size(), std::size_t{count});
    ASSERT_EQ(transactions.size(), std::size_t{count});
    ASSERT_EQ(actions.size(), std::size_t{count});
    ASSERT_EQ(locals.entries().size(), std::size_t{count});
    // Checked only after all 37 adds, so every entry has been through every growth. SCOPED_TRACE
    // tags each failure with its index.
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(menu.at(at).getDefinition().getID(), i);
        EXPECT_EQ(menu.at(at).getDefinition().getName(), name(i));
        EXPECT_EQ(menu.at(at).isReadOnly(), i % 2 == 1);
        EXPECT_EQ(enumerators.at(at).getValue(), i);
        EXPECT_EQ(enumerators.at(at).getDescription(), name(i));
        EXPECT_EQ(enumerators.at(at).getHelp(), name(i) + "h");
        const CDDTransaction& t = transactions.at(at);
        EXPECT_EQ(t.getNumber(), i);
        ASSERT_NE(t.getRequest(), nullptr);
        ASSERT_EQ(t.getRequest()->size(), 1u);
        EXPECT_EQ(t.getRequest()->at(0).reference().getDefinition()->getName(), name(i));
        // No reply was ever set, so the reply must stay null through every copy and move; it must
        // not become an empty list.
        EXPECT_EQ(t.getReply(), nullptr);
        EXPECT_EQ(actions.at(at).getName(), name(i));
        EXPECT_EQ(locals.entries()[at].first, name(i));
        // getText is compared with the name's bytes(), so the variant must keep the name's raw
        // bytes.
        EXPECT_EQ(locals.entries()[at].second.getText(), name(i).bytes());
    }
}

// A growing list copies its entries when their move may throw; the element
// classes must keep their noexcept moves.
TEST(Growth, EntriesMoveWithoutThrowing) {
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDDefinition>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDEnumerator>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDBitEnumerator>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDMenuItem>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDDataItem>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDTransaction>);
    EXPECT_TRUE(std::is_nothrow_move_constructible_v<CDDCommonVariant>);
    // The pair has the same shape as the name-and-variant entries that CVBCollection::entries()
    // exposes.
    EXPECT_TRUE((std::is_nothrow_move_constructible_v<std::pair<CStrPP, CDDCommonVariant>>));
}

namespace {

// Two operands and the expected results of ==, !=, <, > and <= between them, in that order.
struct VariantCase {
    CDDCommonVariant left;
    CDDCommonVariant right;
    bool eq, ne, lt, gt, le;
};

}  // namespace

// Numbers compare by value across int, long, double and bool, so true equals 1 and 0 equals 0.0. A
// text against a number, in either order, and an empty variant against 0 give false for every
// relation except !=, so they are never ordered.
TEST(Variant, ComparesNumericallyAcrossKindsAndNeverMatchesTextWithNumber) {
    using V = CDDCommonVariant;
    const VariantCase cases[] = {
        {V(47), V(47), true, false, false, false, true},
        {V(47), V(47L), true, false, false, false, true},
        {V(0), V(0.0), true, false, false, false, true},
        {V(1), V(1.5), false, true, true, false, true},
        {V(2.5), V(2), false, true, false, true, false},
        {V(true), V(1), true, false, false, false, true},
        {V(false), V(0.0), true, false, false, false, true},
        {V(-1L), V(0), false, true, true, false, true},
        {V("47"), V(47), false, true, false, false, false},
        {V(47), V("47"), false, true, false, false, false},
        {V("abc"), V("abc"), true, false, false, false, true},
        {V("abc"), V("abd"), false, true, true, false, true},
        {V(), V(0), false, true, false, false, false},
    };
    for (const auto& c : cases) {
        // The pointer difference &c - cases is the row's index, reported with any failure.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.left == c.right, c.eq);
        EXPECT_EQ(c.left != c.right, c.ne);
        EXPECT_EQ(c.left < c.right, c.lt);
        EXPECT_EQ(c.left > c.right, c.gt);
        EXPECT_EQ(c.left <= c.right, c.le);
    }
}

// Int combined with Int stays Int (2 + 3 = 5). Int with Long gives Long, and anything with Double
// gives Double (2 - 0.5 = 1.5). Text with a number gives Empty.
TEST(Variant, KeepsItsKindAndArithmeticFollowsTheWidestOperand) {
    using V = CDDCommonVariant;
    EXPECT_EQ(V(0).kind(), V::Kind::Int);
    EXPECT_EQ(V(0.0).kind(), V::Kind::Double);
    EXPECT_EQ((V(2) + V(3)).kind(), V::Kind::Int);
    EXPECT_EQ((V(2) + V(3)).getInt(), 5);
    EXPECT_EQ((V(2) - V(3L)).kind(), V::Kind::Long);
    EXPECT_EQ((V(2) - V(0.5)).kind(), V::Kind::Double);
    EXPECT_DOUBLE_EQ((V(2) - V(0.5)).getDouble(), 1.5);
    EXPECT_EQ((V("a") + V(1)).kind(), V::Kind::Empty);
    V copy;
    // Assignment replaces the kind as well as the value. getInt of 12.25 drops the fraction and
    // gives 12.
    copy = V(12.25);
    EXPECT_EQ(copy.kind(), V::Kind::Double);
    EXPECT_EQ(copy.getInt(), 12);
}

// Values come from the host, so a measured 1e300 or a NaN is a value the
// module may convert or add; every such case has one defined answer. The
// long kind has int's 32 bits on Linux as on Windows.
TEST(Variant, ConversionsToIntegersSaturateAtThe32BitLimitsAndNaNReadsAsZero) {
    using V = CDDCommonVariant;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -2147483648 is written as -max - 1 because the literal 2147483648 does not fit in a 32-bit
    // int.
    const std::int32_t max = 2147483647, min = -max - 1;
    struct Case {
        V value;
        std::int32_t asLong;
        int asInt;
    };
    // Values beyond the range clamp to the nearest limit: 1e300 reads as 2147483647 and -1e300 as
    // -2147483648. In-range values truncate toward zero: 2147483647.75 gives 2147483647 and -2.75
    // gives -2. Both signs of NaN give 0.
    const Case cases[] = {
        {V(1e300), max, max},
        {V(-1e300), min, min},
        {V(inf), max, max},
        {V(-inf), min, min},
        {V(nan), 0, 0},
        {V(-nan), 0, 0},
        {V(2147483648.0), max, max},    // 2^31, just past the range
        {V(-2147483648.0), min, min},   // -2^31, the least
        {V(-2147483649.0), min, min},
        {V(4294967296.5), max, max},
        {V(2147483647.75), max, max},   // towards zero, within the range
        {V(-2.75), -2, -2},             // towards zero, as before
        {V(static_cast<long>(max)), max, max},
        {V(static_cast<long>(min)), min, min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.value.getLong(), c.asLong);
        EXPECT_EQ(c.value.getInt(), c.asInt);
    }
    EXPECT_TRUE(V(nan).getBool());  // not zero, as in C
}

// Where long is wider than 32 bits, a long beyond them is kept as the
// nearest double, not cut to its low bits.
TEST(Variant, ALongBeyond32BitsIsMadeTheNearestDouble) {
    using V = CDDCommonVariant;
    const long longMax = std::numeric_limits<long>::max(), longMin = std::numeric_limits<long>::min();
    // With a 64-bit long, the variant is expected to store such a value as Double; with a 32-bit
    // long it stays Long.
    const bool wide = sizeof(long) > 4;
    for (long value : {longMax, longMin}) {
        SCOPED_TRACE(value);
        V v(value);
        EXPECT_EQ(v.kind(), wide ? V::Kind::Double : V::Kind::Long);
        EXPECT_EQ(v.getDouble(), static_cast<double>(value));
        // The getLong call clamps. For example, with a 64-bit long, 9223372036854775807 becomes
        // about 9.22e18 as a double and reads back as 2147483647.
        EXPECT_EQ(v.getLong(), value > 0 ? 2147483647 : -2147483647 - 1);
        EXPECT_EQ(v == V(static_cast<double>(value)), true);
    }
}

TEST(Variant, SumsBeyond32BitsWidenToDoubleInsteadOfWrapping) {
    using V = CDDCommonVariant;
    const int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
    const long longMax = intMax, longMin = intMin;  // the long kind's range
    struct Case {
        V result;
        V::Kind kind;
        double value;
    };
    // A result that fits 32 bits keeps the operands' kind; one that does not becomes a Double. So
    // intMax + 1 becomes Double 2147483648.0, while intMax + 0 stays Int. longMin + longMax is -1
    // and stays Long, but longMax + longMax becomes Double 4294967294.0.
    const Case cases[] = {
        {V(intMax) + V(1), V::Kind::Double, 2147483648.0},
        {V(intMin) - V(intMax), V::Kind::Double, -4294967295.0},
        {V(intMax) + V(0), V::Kind::Int, 2147483647.0},  // at the edge, still an int
        {V(intMin) - V(true), V::Kind::Double, -2147483649.0},
        {V(longMax) + V(1), V::Kind::Double, 2147483648.0},
        {V(longMin) - V(1L), V::Kind::Double, -2147483649.0},
        {V(0L) - V(longMin), V::Kind::Double, 2147483648.0},
        {V(longMax) - V(longMax), V::Kind::Long, 0.0},
        {V(longMin) + V(longMax), V::Kind::Long, -1.0},
        {V(longMax) + V(longMax), V::Kind::Double, 4294967294.0},
        {V(longMin) + V(longMin), V::Kind::Double, -4294967296.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.result.kind(), c.kind);
        EXPECT_EQ(c.result.getDouble(), c.value);
    }

    // A double that overflows is infinite, and converts by saturating.
    EXPECT_EQ((V(1e308) + V(1e308)).getLong(), intMax);
}

TEST(String, KeepsLatin1BytesAndBuildsMessages) {
    // The _l1 literal turns UTF-8 source text into Latin-1. µ and ° become one byte each, so the
    // eight characters take eight bytes.
    CStrPP unit(u8"µS/cm °C"_l1);
    // The literal is split after \xB0 so that C is not read as a further hex digit of that escape.
    EXPECT_EQ(unit.bytes(), "\xB5S/cm \xB0" "C");
    EXPECT_EQ(unit.Length(), 8);

    // A CStrPP plus a const char* yields a CStrPP, so the three pieces concatenate left to right.
    CStrPP message = CStrPP(":   0,  0 : ") + "illegal " + CStrPP("x");
    EXPECT_EQ(message, ":   0,  0 : illegal x");
    // A const char* on the left also concatenates, through a non-member operator+.
    EXPECT_EQ("a" + CStrPP("b"), "ab");

    CStrPP path("/opt/dtm/VEKQZPB15210101.so");
    // FindLast gives the index of the last '.'; Left keeps that many characters, which removes the
    // ".so" extension.
    EXPECT_EQ(path.Left(path.FindLast('.')), "/opt/dtm/VEKQZPB15210101");
    // FindLast returns -1 when the character is absent. Left(-1) is then empty, and Left beyond
    // the length returns the whole string.
    EXPECT_EQ(CStrPP("abc").FindLast('.'), -1);
    EXPECT_EQ(CStrPP("abc").Left(-1), "");
    EXPECT_EQ(CStrPP("abc").Left(10), "abc");
}
