// The routine of every method's attributes, with the texts of each row made
// once, by the first registration, and copied on each request.
#include "items/methods/method_row.h"

#include <optional>

#include "items/kit/prepared_rows.h"
#include "items/methods/method_rows.h"

namespace methods {

namespace {

struct PreparedMethod {
    CStrPP label;
    std::optional<CStrPP> help;  // none: no help put at all
};

PreparedMethod prepare(const MethodRow& row) {
    PreparedMethod prepared;
    prepared.label = preparedText(row.label);
    if (row.help != nullptr) prepared.help = CStrPP(row.help);
    return prepared;
}

constinit PreparedRows<MethodRow, PreparedMethod> preparedRows(prepare);

void put(ItemContext& ctx, CDDMethod& method, const MethodRow& row, const PreparedMethod& prepared) {
    method.putLabel(prepared.label);
    if (prepared.help) method.putHelp(*prepared.help);
    method.putAccess(row.access);
    resetMethodClasses(*method.getClass());
    method.getClass()->putClassInfo(row.methodClass, true);
    method.putValidity(ctx.calculator().calcMethodValidity(ctx.context(), &method));
    method.putAttributesAvailable(true);
}

}  // namespace

void apply(ItemContext& ctx, CDDMethod& method, const MethodRow& row) {
    preparedRows.with(row, [&](const PreparedMethod& prepared) { put(ctx, method, row, prepared); });
}

}  // namespace methods

void prepareMethodRows(PreparedRowsBatch& batch) {
    batch.add(methods::preparedRows, [](auto add) { methods::forEachRow(add); });
}
