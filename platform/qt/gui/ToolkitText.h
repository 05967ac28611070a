// Qt's own words for what Qt's widgets say, in the language of the
// translation the program loaded (Qt's own, from its translations folder).
#pragma once

#include <QString>

// Qt's text for Source in Context, translated; Own, which may differ from
// Qt's English, where no translation has it.
QString ToolkitText(const char* Context, const char* Source, const QString& Own);
