// The sample database the grid page shows: where it lives and how it is made on first run.
#pragma once
#include <string>

#include "platform/rtl/Types.h"

namespace showcase {

// The orders the showcase's database holds when the showcase makes it.
inline constexpr long long ShowcaseOrders = 5000;

// Where the showcase keeps its database: $XDG_DATA_HOME/varnix (else ~/.local/share/varnix)
// when a home is known, else fallbackFolder. With orders (varnix-demo --rows), the database of
// that many orders beside it: "varnix-sample-<orders>.db"; 0: the default one.
std::string DefaultSampleDatabasePath(const std::string& fallbackFolder, long long orders = 0);

// Makes the sample database at path unless a file is already there (it is used as it is, never
// replaced). The file is written under a private name and put in place only when complete, and
// only if no other file took its place meanwhile. True when this call made the file; raises
// EInOutError (naming the path) when it cannot be made.
bool EnsureSampleDatabase(const std::string& path, long long orders = ShowcaseOrders);

// Brings a sample database made by an older showcase up to date in place, keeping its data:
// the tags the orders carry are added when the file lacks them, and customers that share a name
// are given names of their own (the first of a name keeps it). A file made or brought up to date
// by this showcase carries a mark of it and is left as it is, unread. True when the file
// changed; raises EInOutError (naming the path) when it cannot be written.
bool UpgradeSampleDatabase(const std::string& path);

// Where the grid page keeps its grid's layout for the database at path: beside it, under the
// database's name with ".layout.ini" ("varnix-sample.layout.ini").
std::string SampleLayoutPath(const std::string& databasePath);

// The ADO connection string that opens the database file at path, whatever characters it holds
// (";" and "=" included). Raises EInOutError for a path that no connection string can name.
vcl::String SampleConnectionString(const std::string& path);

}  // namespace showcase
