#pragma once

#include <QString>

// A libpq connection string as it may appear in a log or on screen: any
// password removed, in keyword form (password=...) and in a URI
// (postgresql://user:secret@host).
namespace ConnectionText {
QString withoutPassword(const QString& connection);
}
