#pragma once

#include <QString>

namespace hifz {

/// SQL conditions on one row of the practice log's tables, by its unqualified
/// column names: true when the row holds what the program never writes there,
/// a value of another type or one out of the range the program keeps it in
/// (counts stay far inside an int, times between 1970 and the year 10000).
/// Never NULL, whatever the row holds. A passage's verses past its chapter's
/// end are looked for apart.
QString readingMakesNoSense();
QString cardMakesNoSense();
QString reviewMakesNoSense();

/// True when the row's passage, of a chapter that exists, runs past the
/// chapter's last verse.
QString pastChapterEnd();

}  // namespace hifz
