/*
 * Turns the ZW_SCREENS list into one table, built at the first call and kept, and searches it by
 * name.
 */
#include "screens/ScreenList.h"

const std::vector<ScreenRow>& screenList()
{
// The assets' braces contain commas, which split them into several macro arguments; __VA_ARGS__
// puts them back together.
#define ZW_SCREEN_ROW(cls, made, figure, ...) ScreenRow{#cls, ScreenRow::made, ScreenRow::figure, ScreenAssets __VA_ARGS__},
    static const std::vector<ScreenRow> rows = {ZW_SCREENS(ZW_SCREEN_ROW)};
#undef ZW_SCREEN_ROW
    return rows;
}

const ScreenRow* findScreen(std::string_view name)
{
    for (const auto& row : screenList())
        if (row.name == name)
            return &row;
    return nullptr;
}
