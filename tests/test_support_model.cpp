// The DD object model: adoption, copies, the value variant and the string.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "support/dd_model.h"
#include "items/kit/latin1.h"

namespace {

int destroyedTypes = 0;
struct CountedType : CDDType {
    using CDDType::CDDType;
    ~CountedType() override { ++destroyedTypes; }
};

int destroyedLists = 0;
struct CountedList : CDDDefinitionList {
    ~CountedList() override { ++destroyedLists; }
};

CDDDefinition def(std::int32_t id, const char* name, enumDDObjectKind kind = objectKindVariable) {
    return CDDDefinition(id, name, kind);
}

}  // namespace

TEST(Adoption, SetFreesWhatWasHeldBeforeAndTheOwnerFreesTheLast) {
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
        EXPECT_EQ(variable.getTypeInfo()->getType(), typeInteger);
    }
    EXPECT_EQ(destroyedTypes, 2);
    EXPECT_EQ(destroyedLists, 2);
}

TEST(Copies, AVariableCopyOutlivesItsOriginal) {
    auto original = std::make_unique<CDDVariable>(def(203, "manu_mode"));
    original->putLabel("Mode");
    original->getClass()->putClassInfo(classDevice, true);
    original->setTypeInfo(new CDDType(typeEnumerated));
    CDDEnumerator e;
    e.putValue(1);
    e.putDescription("one");
    original->getTypeInfo()->getEnumeratorSet()->Add(e);
    e.putValue(7);  // the set kept a copy
    original->putHandling(handlingRead, true);

    std::unique_ptr<CDDObject> copy(original->clone());
    original.reset();

    auto& v = static_cast<CDDVariable&>(*copy);
    EXPECT_EQ(v.getcDefinition()->getName(), "manu_mode");
    EXPECT_EQ(v.label().value(), "Mode");
    EXPECT_TRUE(v.classes().getClassInfo(classDevice));
    ASSERT_EQ(v.getTypeInfo()->enumerators().size(), 1u);
    EXPECT_EQ(v.getTypeInfo()->enumerators().at(0).getValue(), 1);
    EXPECT_TRUE(v.handling(handlingRead));
}

TEST(Copies, ACommandCopyKeepsItsTransactionsAfterTheOriginalAndItsPartsAreGone) {
    auto original = std::make_unique<CDDCommand>(def(161, "write_phys_tag_desc", objectKindCommand));
    {
        CDDBlock block(def(116, "physical_block", objectKindBlock), blockKindStandard);
        block.putNumber(1);
        original->putBlock(block);
    }
    original->setIndex(new CDDIndex(2));
    original->setTransactionSet(new CDDTransactionSet);
    {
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
    EXPECT_EQ(t.getReply()->size(), 0u);
}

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

TEST(Recording, BitEnumeratorMasksAreFull32BitPatterns) {
    CDDType type(typeBitEnumerated);
    type.putMaxBitEnumIndex(0x80000000L);
    CDDBitEnumerator bit(0x80000000u);
    type.getBitEnumeratorSet()->Add(bit);
    EXPECT_EQ(type.bitEnumerators().at(0).getMask(), 0x80000000u);
    EXPECT_EQ(*type.maxBitEnumIndex(), 0x80000000L);
}

namespace {

struct VariantCase {
    CDDCommonVariant left;
    CDDCommonVariant right;
    bool eq, ne, lt, gt, le;
};

}  // namespace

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
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.left == c.right, c.eq);
        EXPECT_EQ(c.left != c.right, c.ne);
        EXPECT_EQ(c.left < c.right, c.lt);
        EXPECT_EQ(c.left > c.right, c.gt);
        EXPECT_EQ(c.left <= c.right, c.le);
    }
}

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
    copy = V(12.25);
    EXPECT_EQ(copy.kind(), V::Kind::Double);
    EXPECT_EQ(copy.getInt(), 12);
}

// Values come from the host, so a measured 1e300 or a NaN is a value the
// module may convert or add; every such case has one defined answer.
TEST(Variant, ConversionsToIntegersSaturateAndNaNReadsAsZero) {
    using V = CDDCommonVariant;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const long longMax = std::numeric_limits<long>::max(), longMin = std::numeric_limits<long>::min();
    const int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();
    struct Case {
        V value;
        long asLong;
        int asInt;
    };
    const Case cases[] = {
        {V(1e300), longMax, intMax},
        {V(-1e300), longMin, intMin},
        {V(inf), longMax, intMax},
        {V(-inf), longMin, intMin},
        {V(nan), 0, 0},
        {V(-nan), 0, 0},
        {V(9223372036854775808.0), longMax, intMax},   // 2^63, just past the long range
        {V(-9223372036854775808.0), longMin, intMin},  // -2^63, the least long
        {V(4294967296.5), 4294967296L, intMax},
        {V(-2147483649.0), -2147483649L, intMin},
        {V(-2.75), -2, -2},                            // towards zero, as before
        {V(4294967301L), 4294967301L, intMax},         // 2^32 + 5: no wrap-around to 5
        {V(-4294967301L), -4294967301L, intMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(c.value.getLong(), c.asLong);
        EXPECT_EQ(c.value.getInt(), c.asInt);
    }
    EXPECT_TRUE(V(nan).getBool());  // not zero, as in C
}

TEST(Variant, SumsThatLeaveTheirKindsRangeWidenInsteadOfWrapping) {
    using V = CDDCommonVariant;
    const long longMax = std::numeric_limits<long>::max(), longMin = std::numeric_limits<long>::min();
    const int intMax = std::numeric_limits<int>::max(), intMin = std::numeric_limits<int>::min();

    V intSum = V(intMax) + V(1);
    EXPECT_EQ(intSum.kind(), V::Kind::Long);
    EXPECT_EQ(intSum.getLong(), 2147483648L);
    V intDifference = V(intMin) - V(intMax);
    EXPECT_EQ(intDifference.kind(), V::Kind::Long);
    EXPECT_EQ(intDifference.getLong(), -4294967295L);
    EXPECT_EQ((V(intMax) + V(0)).kind(), V::Kind::Int);  // at the edge, still an int

    V longSum = V(longMax) + V(1);
    EXPECT_EQ(longSum.kind(), V::Kind::Double);
    EXPECT_EQ(longSum.getDouble(), 9223372036854775808.0);
    V longDifference = V(longMin) - V(1L);
    EXPECT_EQ(longDifference.kind(), V::Kind::Double);
    EXPECT_EQ(longDifference.getDouble(), -9223372036854775808.0);  // the nearest double to -2^63 - 1
    V wide = V(0L) - V(longMin);
    EXPECT_EQ(wide.kind(), V::Kind::Double);
    EXPECT_EQ(wide.getDouble(), 9223372036854775808.0);
    EXPECT_EQ((V(longMax) - V(longMax)).kind(), V::Kind::Long);
    EXPECT_EQ((V(longMin) + V(longMax)).getLong(), -1);

    // A double that overflows is infinite, and converts by saturating.
    EXPECT_EQ((V(1e308) + V(1e308)).getLong(), longMax);
}

TEST(String, KeepsLatin1BytesAndBuildsMessages) {
    CStrPP unit(u8"µS/cm °C"_l1);
    EXPECT_EQ(unit.bytes(), "\xB5S/cm \xB0" "C");
    EXPECT_EQ(unit.Length(), 8);

    CStrPP message = CStrPP(":   0,  0 : ") + "illegal " + CStrPP("x");
    EXPECT_EQ(message, ":   0,  0 : illegal x");
    EXPECT_EQ("a" + CStrPP("b"), "ab");

    CStrPP path("/opt/dtm/VEKQZPB15210101.so");
    EXPECT_EQ(path.Left(path.FindLast('.')), "/opt/dtm/VEKQZPB15210101");
    EXPECT_EQ(CStrPP("abc").FindLast('.'), -1);
    EXPECT_EQ(CStrPP("abc").Left(-1), "");
    EXPECT_EQ(CStrPP("abc").Left(10), "abc");
}
