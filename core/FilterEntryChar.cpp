/*
 * Judges each character alone: 'F' stays 'F', 'g' gives '0'.
 */
#include "core/FilterEntryChar.h"

char FilterEntryChar(char c) {
    const bool digit = c >= '0' && c <= '9';
    const bool lower = c >= 'a' && c <= 'f';
    const bool upper = c >= 'A' && c <= 'F';
    return digit || lower || upper ? c : '0';
}
