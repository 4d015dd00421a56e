// The serial-port block of link play, owned by the application object: the port's descriptor
// (-1 while closed), then one record for writing and one for reading, each with its own event.
// An event is an eventfd used as a manual-reset event: signalled while its counter is not zero,
// reset by reading the counter; it can be waited for with poll() beside the port itself.
#pragma once
#include <cstdint>

struct CommIoRecord {
    uint64_t offset = 0;  // always 0: a port has no file position
    int event = -1;       // eventfd
};

struct CommPortBlock {
    int port = -1;
    CommIoRecord write;
    CommIoRecord read;
};

// Makes the block with the port closed and both events not signalled (the read record's event
// first). Null when the block or an event cannot be made; whatever was made is released again.
CommPortBlock* CreateCommBlock();
// Closes both events (read first) and frees the block. The port must already be closed.
void DestroyCommBlock(CommPortBlock* block);
