// The DD object model: definitions, item objects and their attributes.
//
// The module fills these objects and the host reads them back, so every
// object keeps what was put on it: the current value of each attribute and,
// where the order of puts matters to a reader (a label put twice, write
// handling before read handling), the sequence of puts for that attribute.
//
// Ownership follows three verbs. set... adopts a heap object and frees the
// one it held before; put..., Add and Insert copy their argument and leave it
// with the caller; get... returns a borrowed pointer that stays valid until
// the owner changes or dies. Copies are deep, so a copy outlives its original.
//
// The element classes have virtual destructors, which would leave them
// copy-only; each declares noexcept moves as well, so a growing list moves
// its entries rather than copying them and their texts again.
//
// A host keeps these objects after the module that filled them is gone, so
// none of them may depend on that module's code. Every class has its
// constructors, copies, moves, destructor and virtual functions defined out
// of line, in dd_model.cpp (the ordered sets instantiated there for their
// element classes): its vtable and type_info are emitted once, in the support
// library, and every object, whoever made it, points there. The getters and
// setters stay inline; they hold no reference to a vtable.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "support/dd_enums.h"
#include "support/support_api.h"
#include "support/strpp.h"
#include "support/variant.h"

// An adopted heap object with value semantics: copying copies the object,
// moving hands the same object over.
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(const Owned& other) : ptr_(other.ptr_ ? std::make_unique<T>(*other.ptr_) : nullptr) {}
    Owned(Owned&&) noexcept = default;
    Owned& operator=(const Owned& other) {
        if (this != &other) ptr_ = other.ptr_ ? std::make_unique<T>(*other.ptr_) : nullptr;
        return *this;
    }
    Owned& operator=(Owned&&) noexcept = default;
    void adopt(T* object) { ptr_.reset(object); }
    void assign(const T& value) { ptr_ = std::make_unique<T>(value); }
    T* get() const { return ptr_.get(); }

private:
    std::unique_ptr<T> ptr_;
};

// Copies, declared here and defined in dd_model.cpp, for a class that its
// virtual destructor leaves copy-only (a move copies).
#define DD_COPY(Class)                       \
    Class(const Class&);                     \
    Class& operator=(const Class&);

// Copies and noexcept moves, for a class whose virtual destructor would
// otherwise leave it copy-only.
#define DD_COPY_AND_MOVE(Class)              \
    DD_COPY(Class)                           \
    Class(Class&&) noexcept;                 \
    Class& operator=(Class&&) noexcept;

// A class derived from an ordered set or a definition collection, which
// adds no data: its default constructor, copies, moves and destructor.
#define DD_DERIVED_SET_MEMBERS(Class) \
    Class();                          \
    DD_COPY_AND_MOVE(Class)           \
    ~Class() override;

// One attribute and every value put on it, in order.
template <class T>
class Recorded {
public:
    void put(const T& value) {
        // An attribute is commonly put twice, cleared and then given its
        // value: room for both at the first put.
        if (puts_.capacity() == 0) puts_.reserve(2);
        puts_.push_back(value);
    }
    bool isPut() const { return !puts_.empty(); }
    const T& value() const { return puts_.back(); }  // only when isPut()
    const std::vector<T>& puts() const { return puts_; }

private:
    std::vector<T> puts_;
};

// ---------------------------------------------------------------- definitions

class DD_SUPPORT_API CDDDefinition {
public:
    CDDDefinition();
    CDDDefinition(std::int32_t id, const CStrPP& name, enumDDObjectKind kind);
    DD_COPY_AND_MOVE(CDDDefinition)
    virtual ~CDDDefinition();

    std::int32_t getID() const { return id_; }
    CStrPP getName() const { return name_; }
    enumDDObjectKind getKind() const { return kind_; }
    // True for a definition made with the default constructor.
    bool isEmpty() const { return id_ == 0 && name_.Length() == 0; }

private:
    std::int32_t id_ = 0;
    CStrPP name_;
    enumDDObjectKind kind_ = objectKindVariable;
};

// An ordered collection of definition copies; repeats are kept.
class DD_SUPPORT_API CDDDefinitionCollection {
public:
    CDDDefinitionCollection();
    DD_COPY_AND_MOVE(CDDDefinitionCollection)
    virtual ~CDDDefinitionCollection();
    std::size_t size() const { return items_.size(); }
    const CDDDefinition& at(std::size_t i) const { return items_.at(i); }
    const std::vector<CDDDefinition>& items() const { return items_; }

protected:
    void append(const CDDDefinition& d) { items_.push_back(d); }

private:
    std::vector<CDDDefinition> items_;
};

class DD_SUPPORT_API CDDDefinitionSet : public CDDDefinitionCollection {
public:
    DD_DERIVED_SET_MEMBERS(CDDDefinitionSet)
    void Insert(const CDDDefinition& definition) { append(definition); }
};

class DD_SUPPORT_API CDDVariableDefinitionSet : public CDDDefinitionCollection {
public:
    DD_DERIVED_SET_MEMBERS(CDDVariableDefinitionSet)
    void Insert(const CDDDefinition& definition) { append(definition); }
};

// The two position arguments place an entry; -1, -1 appends.
class DD_SUPPORT_API CDDDefinitionList : public CDDDefinitionCollection {
public:
    DD_DERIVED_SET_MEMBERS(CDDDefinitionList)
    void Add(const CDDDefinition& definition, long, long) { append(definition); }
};

// ------------------------------------------------------------- class flags

class DD_SUPPORT_API CDDClassFlags {
public:
    CDDClassFlags();
    DD_COPY(CDDClassFlags)
    virtual ~CDDClassFlags();
    bool getClassInfo(int flag) const { return flag >= 0 && flag < 32 && (bits_ >> flag & 1u); }
    std::uint32_t bits() const { return bits_; }
    // True once any flag was put, true or false.
    bool isPut() const { return put_; }

protected:
    void put(int flag, bool on) {
        if (flag < 0 || flag >= 32) return;
        put_ = true;
        std::uint32_t bit = std::uint32_t{1} << flag;
        bits_ = on ? (bits_ | bit) : (bits_ & ~bit);
    }

private:
    std::uint32_t bits_ = 0;
    bool put_ = false;
};

class DD_SUPPORT_API CDDVariableClass : public CDDClassFlags {
public:
    CDDVariableClass();
    DD_COPY(CDDVariableClass)
    ~CDDVariableClass() override;
    void putClassInfo(enumDDVariableClassType flag, bool on) { put(flag, on); }
};

class DD_SUPPORT_API CDDMethodClass : public CDDClassFlags {
public:
    CDDMethodClass();
    DD_COPY(CDDMethodClass)
    ~CDDMethodClass() override;
    void putClassInfo(enumDDMethodClass flag, bool on) { put(flag, on); }
};

// ------------------------------------------------------------- enumerators

class DD_SUPPORT_API CDDEnumerator {
public:
    CDDEnumerator();
    DD_COPY_AND_MOVE(CDDEnumerator)
    virtual ~CDDEnumerator();
    void putValue(std::int32_t value) { value_ = value; }
    void putDescription(const CStrPP& text) { description_ = text; }
    void putHelp(const CStrPP& text) { help_ = text; }
    std::int32_t getValue() const { return value_; }
    const CStrPP& getDescription() const { return description_; }
    const CStrPP& getHelp() const { return help_; }

private:
    std::int32_t value_ = 0;
    CStrPP description_;
    CStrPP help_;
};

class DD_SUPPORT_API CDDBitEnumerator {
public:
    explicit CDDBitEnumerator(std::uint32_t mask);
    DD_COPY_AND_MOVE(CDDBitEnumerator)
    virtual ~CDDBitEnumerator();
    void putDescription(const CStrPP& text) { description_ = text; }
    void putHelp(const CStrPP& text) { help_ = text; }
    void putMethod(const CDDDefinition& method) { method_ = method; }
    std::uint32_t getMask() const { return mask_; }
    const CStrPP& getDescription() const { return description_; }
    const CStrPP& getHelp() const { return help_; }
    const std::optional<CDDDefinition>& getMethod() const { return method_; }

private:
    std::uint32_t mask_;
    CStrPP description_;
    CStrPP help_;
    std::optional<CDDDefinition> method_;
};

// Instantiated in dd_model.cpp for each element class below, and only there.
template <class T>
class DD_SUPPORT_API CDDOrderedSet {
public:
    CDDOrderedSet();
    DD_COPY_AND_MOVE(CDDOrderedSet)
    virtual ~CDDOrderedSet();
    void Add(const T& item) { items_.push_back(item); }
    std::size_t size() const { return items_.size(); }
    const T& at(std::size_t i) const { return items_.at(i); }
    const std::vector<T>& items() const { return items_; }

private:
    std::vector<T> items_;
};

extern template class CDDOrderedSet<CDDEnumerator>;
extern template class CDDOrderedSet<CDDBitEnumerator>;

class DD_SUPPORT_API CDDEnumeratorSet : public CDDOrderedSet<CDDEnumerator> {
public:
    DD_DERIVED_SET_MEMBERS(CDDEnumeratorSet)
};
class DD_SUPPORT_API CDDBitEnumeratorSet : public CDDOrderedSet<CDDBitEnumerator> {
public:
    DD_DERIVED_SET_MEMBERS(CDDBitEnumeratorSet)
};

// -------------------------------------------------------------------- type

class DD_SUPPORT_API CDDType {
public:
    explicit CDDType(enumDDVariableType type);
    DD_COPY(CDDType)
    virtual ~CDDType();

    void putSize(int size) { size_ = size; }
    void putMaxEnumIndex(std::int32_t index) { maxEnumIndex_ = index; }
    // The largest mask, a 32-bit pattern like the masks themselves.
    void putMaxBitEnumIndex(std::uint32_t index) { maxBitEnumIndex_ = index; }
    void putScalingFactor(double factor) { scalingFactor_ = factor; }
    void putDisplayFormat(const CStrPP& format) { displayFormat_.put(format); }
    void putEditFormat(const CStrPP& format) { editFormat_.put(format); }
    void putMaxRangeNo(int count) { maxRangeNo_ = count; }
    void putDefaultValue(const CDDCommonVariant& value) { default_ = value; }
    void putMinValues(int range, const CDDCommonVariant& value) { setRange(minValues_, range, value); }
    void putMaxValues(int range, const CDDCommonVariant& value) { setRange(maxValues_, range, value); }
    CDDEnumeratorSet* getEnumeratorSet() { return &enumerators_; }
    CDDBitEnumeratorSet* getBitEnumeratorSet() { return &bitEnumerators_; }

    using Ranges = std::vector<std::pair<int, CDDCommonVariant>>;  // by range number

    enumDDVariableType getType() const { return type_; }
    const std::optional<int>& size() const { return size_; }
    const std::optional<std::int32_t>& maxEnumIndex() const { return maxEnumIndex_; }
    const std::optional<std::uint32_t>& maxBitEnumIndex() const { return maxBitEnumIndex_; }
    const std::optional<double>& scalingFactor() const { return scalingFactor_; }
    const Recorded<CStrPP>& displayFormat() const { return displayFormat_; }
    const Recorded<CStrPP>& editFormat() const { return editFormat_; }
    const std::optional<int>& maxRangeNo() const { return maxRangeNo_; }
    const std::optional<CDDCommonVariant>& defaultValue() const { return default_; }
    const Ranges& minValues() const { return minValues_; }
    const Ranges& maxValues() const { return maxValues_; }
    const CDDEnumeratorSet& enumerators() const { return enumerators_; }
    const CDDBitEnumeratorSet& bitEnumerators() const { return bitEnumerators_; }

private:
    static void setRange(Ranges& ranges, int range, const CDDCommonVariant& value);

    enumDDVariableType type_;
    std::optional<int> size_;
    std::optional<std::int32_t> maxEnumIndex_;
    std::optional<std::uint32_t> maxBitEnumIndex_;
    std::optional<double> scalingFactor_;
    Recorded<CStrPP> displayFormat_;
    Recorded<CStrPP> editFormat_;
    std::optional<int> maxRangeNo_;
    std::optional<CDDCommonVariant> default_;
    Ranges minValues_;
    Ranges maxValues_;
    CDDEnumeratorSet enumerators_;
    CDDBitEnumeratorSet bitEnumerators_;
};

// ------------------------------------------------------------ item objects

class DD_SUPPORT_API CDDObject {
public:
    virtual ~CDDObject();

    // Borrowed; null for an object made without a definition.
    const CDDDefinition* getcDefinition() const { return definition_.get(); }
    void putAttributesAvailable(bool available) { available_ = available; }
    const std::optional<bool>& attributesAvailable() const { return available_; }

    // The kind of this object's class (not of its definition).
    virtual enumDDObjectKind getObjectKind() const = 0;
    // A deep copy of the same class.
    virtual CDDObject* clone() const = 0;

protected:
    CDDObject();
    explicit CDDObject(const CDDDefinition& definition);
    CDDObject(const CDDObject&);
    CDDObject& operator=(const CDDObject&);

private:
    Owned<CDDDefinition> definition_;
    std::optional<bool> available_;
};

// The members every item class declares, defined in dd_model.cpp.
#define DD_OBJECT_CLASS_BOILERPLATE(Class)              \
    Class();                                            \
    explicit Class(const CDDDefinition& definition);    \
    Class(const Class&);                                \
    Class& operator=(const Class&);                     \
    ~Class() override;                                  \
    enumDDObjectKind getObjectKind() const override;    \
    Class* clone() const override;

class DD_SUPPORT_API CDDVariable : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDVariable)

    void putLabel(const CStrPP& text) { label_.put(text); }
    void putHelp(const CStrPP& text) { help_.put(text); }
    void putConstantUnit(const CStrPP& text) { unit_.put(text); }
    CDDVariableClass* getClass() { return &class_; }
    void setTypeInfo(CDDType* type) { type_.adopt(type); }
    CDDType* getTypeInfo() const { return type_.get(); }
    void setPreEditActions(CDDDefinitionList* actions) { preEditActions_.adopt(actions); }
    CDDDefinitionList* getPreEditActions() const { return preEditActions_.get(); }
    void putHandling(enumDDHandling flag, bool on);

    const Recorded<CStrPP>& label() const { return label_; }
    const Recorded<CStrPP>& help() const { return help_; }
    const Recorded<CStrPP>& unit() const { return unit_; }
    const CDDVariableClass& classes() const { return class_; }
    bool handling(enumDDHandling flag) const { return flag == handlingRead ? read_ : write_; }
    // Every handling put, in order.
    const std::vector<std::pair<enumDDHandling, bool>>& handlingPuts() const { return handlingPuts_; }

private:
    Recorded<CStrPP> label_;
    Recorded<CStrPP> help_;
    Recorded<CStrPP> unit_;
    CDDVariableClass class_;
    Owned<CDDType> type_;
    Owned<CDDDefinitionList> preEditActions_;
    bool read_ = false;
    bool write_ = false;
    std::vector<std::pair<enumDDHandling, bool>> handlingPuts_;
};

class DD_SUPPORT_API CDDBlock : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDBlock)
    CDDBlock(const CDDDefinition& definition, enumDDBlockKind kind);

    void putType(enumDDBlockType type) { type_ = type; }
    void putNumber(long number) { number_ = number; }
    void putBlockKind(enumDDBlockKind kind) { blockKind_ = kind; }

    const std::optional<enumDDBlockType>& type() const { return type_; }
    const std::optional<long>& number() const { return number_; }
    const std::optional<enumDDBlockKind>& blockKind() const { return blockKind_; }

private:
    std::optional<enumDDBlockType> type_;
    std::optional<long> number_;
    std::optional<enumDDBlockKind> blockKind_;
};

// ---------------------------------------------------------------- commands

class DD_SUPPORT_API CDDSlot {
public:
    explicit CDDSlot(long number);
    DD_COPY(CDDSlot)
    virtual ~CDDSlot();
    long getNumber() const { return number_; }

private:
    long number_;
};

class DD_SUPPORT_API CDDIndex {
public:
    explicit CDDIndex(long number);
    DD_COPY(CDDIndex)
    virtual ~CDDIndex();
    long getNumber() const { return number_; }

private:
    long number_;
};

class DD_SUPPORT_API CDDReference {
public:
    CDDReference();
    DD_COPY_AND_MOVE(CDDReference)
    virtual ~CDDReference();
    void putDefinition(const CDDDefinition& definition) { definition_ = definition; }
    const std::optional<CDDDefinition>& getDefinition() const { return definition_; }

private:
    std::optional<CDDDefinition> definition_;
};

class DD_SUPPORT_API CDDDataItem {
public:
    CDDDataItem();
    DD_COPY_AND_MOVE(CDDDataItem)
    virtual ~CDDDataItem();
    void putKind(enumDDDataItemType kind) { kind_ = kind; }
    CDDReference* getReference() { return &reference_; }
    void putMask(long mask) { mask_ = mask; }

    const std::optional<enumDDDataItemType>& kind() const { return kind_; }
    const CDDReference& reference() const { return reference_; }
    const std::optional<long>& mask() const { return mask_; }

private:
    std::optional<enumDDDataItemType> kind_;
    CDDReference reference_;
    std::optional<long> mask_;
};

extern template class CDDOrderedSet<CDDDataItem>;

class DD_SUPPORT_API CDDDataItemList : public CDDOrderedSet<CDDDataItem> {
public:
    DD_DERIVED_SET_MEMBERS(CDDDataItemList)
    void Add(const CDDDataItem& item, long, long) { CDDOrderedSet::Add(item); }
};

class DD_SUPPORT_API CDDTransaction {
public:
    explicit CDDTransaction(int number);
    DD_COPY_AND_MOVE(CDDTransaction)
    virtual ~CDDTransaction();
    void setRequest(CDDDataItemList* list) { request_.adopt(list); }
    void setReply(CDDDataItemList* list) { reply_.adopt(list); }
    CDDDataItemList* getRequest() const { return request_.get(); }
    CDDDataItemList* getReply() const { return reply_.get(); }
    int getNumber() const { return number_; }

private:
    int number_;
    Owned<CDDDataItemList> request_;
    Owned<CDDDataItemList> reply_;
};

extern template class CDDOrderedSet<CDDTransaction>;

class DD_SUPPORT_API CDDTransactionSet : public CDDOrderedSet<CDDTransaction> {
public:
    DD_DERIVED_SET_MEMBERS(CDDTransactionSet)
    void Insert(const CDDTransaction& transaction) { Add(transaction); }
};

// Names one transaction of one command, for the host's registry.
class DD_SUPPORT_API CDDTransactionRef {
public:
    CDDTransactionRef(int number, const CDDDefinition& command);
    DD_COPY_AND_MOVE(CDDTransactionRef)
    virtual ~CDDTransactionRef();
    int getNumber() const { return number_; }
    const CDDDefinition& getCommand() const { return command_; }

private:
    int number_;
    CDDDefinition command_;
};

class DD_SUPPORT_API CDDCommand : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDCommand)

    void putBlock(const CDDBlock& block) { block_.assign(block); }
    void setSlot(CDDSlot* slot) { slot_.adopt(slot); }
    void setIndex(CDDIndex* index) { index_.adopt(index); }
    void putOperation(enumDDCommandOperationType operation) { operation_ = operation; }
    void setTransactionSet(CDDTransactionSet* set) { transactions_.adopt(set); }
    CDDTransactionSet* getTransactionSet() const { return transactions_.get(); }

    const CDDBlock* block() const { return block_.get(); }
    const CDDSlot* slot() const { return slot_.get(); }
    const CDDIndex* index() const { return index_.get(); }
    const std::optional<enumDDCommandOperationType>& operation() const { return operation_; }

private:
    Owned<CDDBlock> block_;
    Owned<CDDSlot> slot_;
    Owned<CDDIndex> index_;
    std::optional<enumDDCommandOperationType> operation_;
    Owned<CDDTransactionSet> transactions_;
};

// ------------------------------------------------------------------- menus

class DD_SUPPORT_API CDDMenuItem {
public:
    explicit CDDMenuItem(const CDDDefinition& item);
    DD_COPY_AND_MOVE(CDDMenuItem)
    virtual ~CDDMenuItem();
    void putQualification(enumDDMenuItemQualificationType q, bool on) {
        if (q == qualifyReadOnly) readOnly_ = on;
    }
    const CDDDefinition& getDefinition() const { return item_; }
    bool isReadOnly() const { return readOnly_; }

private:
    CDDDefinition item_;
    bool readOnly_ = false;
};

extern template class CDDOrderedSet<CDDMenuItem>;

class DD_SUPPORT_API CDDMenuItemList : public CDDOrderedSet<CDDMenuItem> {
public:
    DD_DERIVED_SET_MEMBERS(CDDMenuItemList)
    void Add(const CDDMenuItem& item, long, long) { CDDOrderedSet::Add(item); }
};

class DD_SUPPORT_API CDDMenu : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDMenu)

    void putAccess(enumDDAccessType access) { access_ = access; }
    void putLabel(const CStrPP& text) { label_.put(text); }
    void putHelp(const CStrPP& text) { help_.put(text); }
    void setMenuItems(CDDMenuItemList* items) { items_.adopt(items); }
    CDDMenuItemList* getMenuItems() const { return items_.get(); }
    void setPreReadActions(CDDDefinitionList* list) { preRead_.adopt(list); }
    void setPreWriteActions(CDDDefinitionList* list) { preWrite_.adopt(list); }
    void setPostWriteActions(CDDDefinitionList* list) { postWrite_.adopt(list); }

    const std::optional<enumDDAccessType>& access() const { return access_; }
    const Recorded<CStrPP>& label() const { return label_; }
    const Recorded<CStrPP>& help() const { return help_; }
    const CDDDefinitionList* preReadActions() const { return preRead_.get(); }
    const CDDDefinitionList* preWriteActions() const { return preWrite_.get(); }
    const CDDDefinitionList* postWriteActions() const { return postWrite_.get(); }

private:
    std::optional<enumDDAccessType> access_;
    Recorded<CStrPP> label_;
    Recorded<CStrPP> help_;
    Owned<CDDMenuItemList> items_;
    Owned<CDDDefinitionList> preRead_;
    Owned<CDDDefinitionList> preWrite_;
    Owned<CDDDefinitionList> postWrite_;
};

// ----------------------------------------------------------------- methods

class DD_SUPPORT_API CDDMethod : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDMethod)

    void putLabel(const CStrPP& text) { label_.put(text); }
    void putHelp(const CStrPP& text) { help_.put(text); }
    void putAccess(enumDDAccessType access) { access_ = access; }
    CDDMethodClass* getClass() { return &class_; }
    void putValidity(bool valid) { validity_ = valid; }

    const Recorded<CStrPP>& label() const { return label_; }
    const Recorded<CStrPP>& help() const { return help_; }
    const std::optional<enumDDAccessType>& access() const { return access_; }
    const CDDMethodClass& classes() const { return class_; }
    const std::optional<bool>& validity() const { return validity_; }

private:
    Recorded<CStrPP> label_;
    Recorded<CStrPP> help_;
    std::optional<enumDDAccessType> access_;
    CDDMethodClass class_;
    std::optional<bool> validity_;
};

// The locals of a method procedure, handed to the host's method runtime.
class DD_SUPPORT_API CVBCollection {
public:
    CVBCollection();
    DD_COPY_AND_MOVE(CVBCollection)
    virtual ~CVBCollection();
    void Add(const CStrPP& name, const CDDCommonVariant& value) { entries_.emplace_back(name, value); }
    const std::vector<std::pair<CStrPP, CDDCommonVariant>>& entries() const { return entries_; }

private:
    std::vector<std::pair<CStrPP, CDDCommonVariant>> entries_;
};

// --------------------------------------------------------------- relations

class DD_SUPPORT_API CDDRefresh : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDRefresh)

    void setReread(CDDVariableDefinitionSet* set) { reread_.adopt(set); }
    void setChanged(CDDVariableDefinitionSet* set) { changed_.adopt(set); }
    CDDVariableDefinitionSet* getReread() const { return reread_.get(); }
    CDDVariableDefinitionSet* getChanged() const { return changed_.get(); }

private:
    Owned<CDDVariableDefinitionSet> reread_;
    Owned<CDDVariableDefinitionSet> changed_;
};

class DD_SUPPORT_API CDDUnit : public CDDObject {
public:
    DD_OBJECT_CLASS_BOILERPLATE(CDDUnit)

    void putUnit(const CDDDefinition& variable) { unit_ = variable; }
    void setReread(CDDVariableDefinitionSet* set) { reread_.adopt(set); }
    CDDVariableDefinitionSet* getReread() const { return reread_.get(); }
    const std::optional<CDDDefinition>& getUnit() const { return unit_; }

private:
    std::optional<CDDDefinition> unit_;
    Owned<CDDVariableDefinitionSet> reread_;
};

// ------------------------------------------- kinds this device has none of

#define DD_OBJECT_CLASS(Class, kind)
#define DD_PLAIN_OBJECT_CLASS(Class, kind)                \
    class DD_SUPPORT_API Class : public CDDObject {       \
    public:                                               \
        DD_OBJECT_CLASS_BOILERPLATE(Class)                \
    };
#include "support/object_classes.def"

#undef DD_OBJECT_CLASS_BOILERPLATE
#undef DD_DERIVED_SET_MEMBERS
#undef DD_COPY_AND_MOVE
#undef DD_COPY
