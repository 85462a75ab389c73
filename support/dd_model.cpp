// The object model's code: every constructor, copy, move and destructor and
// every virtual function of its classes, and the ordered sets instantiated
// for their element classes. Defined here, out of line, so that each class's
// vtable and type_info are emitted in the support library alone and an
// object made or copied anywhere (by the module, by a host) points only into
// it: a host keeps its objects after the module that filled them is closed.
#include "support/dd_model.h"

// Copies and the destructor as the compiler would make them.
#define DD_DEFINE_COPIES(Class)                              \
    Class::Class(const Class&) = default;                    \
    Class& Class::operator=(const Class&) = default;         \
    Class::~Class() = default;

// The same and noexcept moves.
#define DD_DEFINE_COPIES_AND_MOVES(Class)                    \
    DD_DEFINE_COPIES(Class)                                  \
    Class::Class(Class&&) noexcept = default;                \
    Class& Class::operator=(Class&&) noexcept = default;

// The same and the default constructor.
#define DD_DEFINE_DEFAULT_MEMBERS(Class) \
    Class::Class() = default;            \
    DD_DEFINE_COPIES_AND_MOVES(Class)

// ---------------------------------------------------------------- definitions

CDDDefinition::CDDDefinition() = default;
CDDDefinition::CDDDefinition(std::int32_t id, const CStrPP& name, enumDDObjectKind kind)
    : id_(id), name_(name), kind_(kind) {}
DD_DEFINE_COPIES_AND_MOVES(CDDDefinition)

DD_DEFINE_DEFAULT_MEMBERS(CDDDefinitionCollection)
DD_DEFINE_DEFAULT_MEMBERS(CDDDefinitionSet)
DD_DEFINE_DEFAULT_MEMBERS(CDDVariableDefinitionSet)
DD_DEFINE_DEFAULT_MEMBERS(CDDDefinitionList)

// ------------------------------------------------------------- class flags

CDDClassFlags::CDDClassFlags() = default;
DD_DEFINE_COPIES(CDDClassFlags)
CDDVariableClass::CDDVariableClass() = default;
DD_DEFINE_COPIES(CDDVariableClass)
CDDMethodClass::CDDMethodClass() = default;
DD_DEFINE_COPIES(CDDMethodClass)

// ------------------------------------------------------------- enumerators

DD_DEFINE_DEFAULT_MEMBERS(CDDEnumerator)

CDDBitEnumerator::CDDBitEnumerator(std::uint32_t mask) : mask_(mask) {}
DD_DEFINE_COPIES_AND_MOVES(CDDBitEnumerator)

template <class T>
CDDOrderedSet<T>::CDDOrderedSet() = default;
template <class T>
CDDOrderedSet<T>::CDDOrderedSet(const CDDOrderedSet&) = default;
template <class T>
CDDOrderedSet<T>::CDDOrderedSet(CDDOrderedSet&&) noexcept = default;
template <class T>
CDDOrderedSet<T>& CDDOrderedSet<T>::operator=(const CDDOrderedSet&) = default;
template <class T>
CDDOrderedSet<T>& CDDOrderedSet<T>::operator=(CDDOrderedSet&&) noexcept = default;
template <class T>
CDDOrderedSet<T>::~CDDOrderedSet() = default;

template class CDDOrderedSet<CDDEnumerator>;
template class CDDOrderedSet<CDDBitEnumerator>;
template class CDDOrderedSet<CDDDataItem>;
template class CDDOrderedSet<CDDTransaction>;
template class CDDOrderedSet<CDDMenuItem>;

DD_DEFINE_DEFAULT_MEMBERS(CDDEnumeratorSet)
DD_DEFINE_DEFAULT_MEMBERS(CDDBitEnumeratorSet)

// -------------------------------------------------------------------- type

CDDType::CDDType(enumDDVariableType type) : type_(type) {}
DD_DEFINE_COPIES(CDDType)

void CDDType::setRange(Ranges& ranges, int range, const CDDCommonVariant& value) {
    for (auto& entry : ranges) {
        if (entry.first == range) {
            entry.second = value;
            return;
        }
    }
    ranges.emplace_back(range, value);
}

// ------------------------------------------------------------ item objects

CDDObject::CDDObject() = default;
CDDObject::CDDObject(const CDDDefinition& definition) { definition_.assign(definition); }
CDDObject::CDDObject(const CDDObject&) = default;
CDDObject& CDDObject::operator=(const CDDObject&) = default;
CDDObject::~CDDObject() = default;

// The members every item class declares with DD_OBJECT_CLASS_BOILERPLATE.
#define DD_OBJECT_CLASS(Class, kind)                                             \
    Class::Class() = default;                                                    \
    Class::Class(const CDDDefinition& definition) : CDDObject(definition) {}     \
    Class::Class(const Class&) = default;                                        \
    Class& Class::operator=(const Class&) = default;                             \
    Class::~Class() = default;                                                   \
    enumDDObjectKind Class::getObjectKind() const { return kind; }               \
    Class* Class::clone() const { return new Class(*this); }
#include "support/object_classes.def"

void CDDVariable::putHandling(enumDDHandling flag, bool on) {
    (flag == handlingRead ? read_ : write_) = on;
    // Handling is commonly cleared (both flags) and then granted (one or
    // both): room for four puts at the first.
    if (handlingPuts_.capacity() == 0) handlingPuts_.reserve(4);
    handlingPuts_.emplace_back(flag, on);
}

CDDBlock::CDDBlock(const CDDDefinition& definition, enumDDBlockKind kind)
    : CDDObject(definition), blockKind_(kind) {}

// ---------------------------------------------------------------- commands

CDDSlot::CDDSlot(long number) : number_(number) {}
DD_DEFINE_COPIES(CDDSlot)

CDDIndex::CDDIndex(long number) : number_(number) {}
DD_DEFINE_COPIES(CDDIndex)

DD_DEFINE_DEFAULT_MEMBERS(CDDReference)

DD_DEFINE_DEFAULT_MEMBERS(CDDDataItem)

DD_DEFINE_DEFAULT_MEMBERS(CDDDataItemList)

CDDTransaction::CDDTransaction(int number) : number_(number) {}
DD_DEFINE_COPIES_AND_MOVES(CDDTransaction)

DD_DEFINE_DEFAULT_MEMBERS(CDDTransactionSet)

CDDTransactionRef::CDDTransactionRef(int number, const CDDDefinition& command) : number_(number), command_(command) {}
DD_DEFINE_COPIES_AND_MOVES(CDDTransactionRef)

// ------------------------------------------------------------------- menus

CDDMenuItem::CDDMenuItem(const CDDDefinition& item) : item_(item) {}
DD_DEFINE_COPIES_AND_MOVES(CDDMenuItem)

DD_DEFINE_DEFAULT_MEMBERS(CDDMenuItemList)

// ----------------------------------------------------------------- methods

DD_DEFINE_DEFAULT_MEMBERS(CVBCollection)
