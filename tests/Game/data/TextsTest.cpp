/*
 * Checks that a printf-style format takes its one value at the first plain conversion and keeps
 * everything else as text.
 */
#include "Game/data/Texts.h"

#include <gmock/gmock.h>

namespace {

// Texts of the string tables are written as printf formats with one value, and the tables are content.
TEST(FilledConversion, TakesItsOneValueAndPrintsEverythingElseAsItStands) {
    struct Case {
        std::string_view format;
        std::string_view value;
        std::string_view shown;
    };
    const std::string longName(1000, 'n');
    const std::string longShown = "Hired " + longName + "!";
    // "%n" and "%-5d" are not filled, "%%" shrinks to "%", a second "%s" stays, and a value of
    // "%s%n" is not scanned again.
    const Case cases[] = {
        {"Hired %s!", "Mira", "Hired Mira!"},
        {"Spend %u jewels?", "1500", "Spend 1500 jewels?"},
        {"%d", "7", "7"},
        {"%s and %s", "one", "one and %s"},
        {"%n then %s", "it", "%n then it"},
        {"%x%-5d", "3", "%x%-5d"},
        {"100%% off, %d left", "2", "100% off, 2 left"},
        {"ends in %", "9", "ends in %"},
        {"no value", "9", "no value"},
        {"Hi %s", "%s%n", "Hi %s%n"},
        {"Hired %s!", longName, longShown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillConversion(c.format, c.value), c.shown) << c.format;
}

} // namespace
