// The attributes of the device's one block, the physical block.
#include "frame/attribute_calculation.h"

CDDBlock* AttributeCalculation::calc_physical_block(int, CDDBlock* block) {
    ObjectHolder holder;
    block->putType(blockTypePhysical);
    block->putNumber(1);
    block->putBlockKind(blockKindStandard);
    block->putAttributesAvailable(true);
    holder.releaseAll();
    return block;
}
