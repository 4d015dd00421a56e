/*
 * Makes and frees the serial-port block with its two eventfds; a half-made block goes through the
 * same release as a finished one.
 */
#include "app/comm_block.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <new>

CommPortBlock* CreateCommBlock() {
    CommPortBlock* block = new (std::nothrow) CommPortBlock;
    if (!block) return nullptr;
    block->read.event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Not tried when the first eventfd failed: write.event then keeps its -1, which the release
    // skips.
    if (block->read.event >= 0) block->write.event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (block->read.event < 0 || block->write.event < 0) {
        DestroyCommBlock(block);
        return nullptr;
    }
    return block;
}

void DestroyCommBlock(CommPortBlock* block) {
    if (!block) return;
    if (block->read.event >= 0) close(block->read.event);
    if (block->write.event >= 0) close(block->write.event);
    delete block;
}
