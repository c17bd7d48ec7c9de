#pragma once

#include "core/ErrorTable.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

// Fails the test unless loading `path` fails with the failure class `kind` and `message`.
inline void ExpectLoadFailure(const std::string& path, std::string_view kind,
                              const std::string& message) {
    try {
        LoadErrorTable(path);
        ADD_FAILURE() << "the load of " << path << " did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), kind);
        EXPECT_EQ(e.Message(), message);
    }
}
