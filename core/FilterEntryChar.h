#pragma once

// The entry field's key filter: a hexadecimal digit passes unchanged, every other character,
// control characters included, becomes '0'.
char FilterEntryChar(char c);
