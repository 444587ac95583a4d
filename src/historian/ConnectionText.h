#pragma once

#include <QString>

// A libpq connection string as it may appear in a log or on screen: any
// password removed, in keyword form (password=...) and in a URI
// (postgresql://user:secret@host).
namespace ConnectionText {
QString withoutPassword(const QString& connection);
// The connection string with a time-out for connecting (libpq waits for
// ever by default); one the string names already is kept.
QString withConnectTimeout(const QString& connection, int seconds);
}
