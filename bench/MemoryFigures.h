// Where a loaded model's memory goes: the pools' chunks and the blocks the
// heap holds beside them.
#pragma once

// Starts counting the heap blocks made and released through operator new.
void StartCountingHeapBlocks();
// Prints the pools (largest first), the blocks counted since the start by
// size, and the totals against the resident memory.
void PrintMemoryFigures();
