#pragma once

struct sqlite3;

// Registers the date and text functions the program's statements use (year, month, day, len,
// left, datediff, now) on one SQLite connection.
void RegisterSqliteFunctions(sqlite3* handle);
