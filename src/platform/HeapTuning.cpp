#include "platform/HeapTuning.h"

#include <malloc.h>

namespace axle {

void keepFreedHeapForReuse()
{
    // Up to 64 MiB of free memory at the top of the heap stays with the program.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 1024 * 1024);
}

}  // namespace axle
