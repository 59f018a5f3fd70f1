#pragma once

#include "server/storage/SqliteDatabase.h"

#include <filesystem>
#include <string_view>

namespace TuvraServer {

// The schema of the data folder's database, shared by every connection to it (the running server's
// world and account stores, `tuvra-server add-account`). Whichever opens an older file first brings it
// up to date, in one transaction, so a kill half-way leaves the old version to upgrade again.
class StoreSchema {
public:
    static constexpr std::string_view FileName = "server.db";
    // 1: places and taken items; 2: chat lines; 3: accounts, taken over once from the accounts file;
    // 4: counters, starting with that file's next uid; 5: resource counts per player (the bag); 6: the
    // bag's items with their worn places, and the players who had their starter kit.
    static constexpr int Version = 6;
    // The counter below which no new uid is handed out (uids of deleted accounts are never reused).
    static constexpr std::string_view NextUidCounter = "next_uid";

    // Upgrades the database to Version. The accounts file read for version 3 is the one next to the
    // database. Returns true when the schema was made from nothing (the server's first start on the
    // folder). Throws StoreError, also when that accounts file cannot be read.
    static bool Upgrade(SqliteDatabase& database, const std::filesystem::path& file);
};

} // namespace TuvraServer
