#pragma once

namespace axle {

// Tells the C library to keep freed heap memory for reuse instead of giving
// it back to the system after every statement (each query's buffers are
// freed and taken again; trimming the heap each time costs more than the
// statement). Call once at the start of a program.
void keepFreedHeapForReuse();

}  // namespace axle
