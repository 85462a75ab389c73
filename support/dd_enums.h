// Enumerations of the DD object model. The numeric values are fixed: they are
// what hosts and the device description agree on.
#pragma once

enum enumDDObjectKind : int {
    objectKindVariable = 0,
    objectKindCommand = 1,
    objectKindMenu = 2,
    objectKindEditDisplay = 3,
    objectKindMethod = 4,
    objectKindRefresh = 5,
    objectKindUnit = 6,
    objectKindWriteAsOne = 7,
    objectKindArray = 8,
    objectKindCollection = 9,
    objectKindItemArray = 10,
    objectKindConnection = 11,
    objectKindBlock = 12,
    objectKindRecord = 13,
    objectKindVariableList = 15,
    objectKindResponseCodes = 18,
};

enum enumDDVariableType : int {
    typeFloat = 0,
    typeInteger = 2,
    typeUnsigned = 3,
    typeEnumerated = 4,
    typeBitEnumerated = 5,
    typeString = 7,
};

// Class flags 0 to 18; the device uses the four named ones.
enum enumDDVariableClassType : int {
    classDynamic = 9,
    classDiagnostic = 10,
    classLocal = 12,
    classDevice = 14,
};
inline constexpr int variableClassCount = 19;

// Method class flags share the numbering of the variable classes.
enum enumDDMethodClass : int {
    methodClassInput = 2,
    methodClassDevice = 14,
};

enum enumDDHandling : int {
    handlingRead = 0,
    handlingWrite = 1,
};

enum enumDDBlockType : int { blockTypePhysical = 0 };
enum enumDDBlockKind : int { blockKindStandard = 0 };

enum enumDDCommandOperationType : int {
    operationRead = 2,
    operationWrite = 3,
};

enum enumDDDataItemType : int { dataItemVariable = 1 };

enum enumDDAccessType : int {
    accessOnline = 0,
    accessOffline = 1,
};

enum enumDDMenuItemQualificationType : int { qualifyReadOnly = 1 };
