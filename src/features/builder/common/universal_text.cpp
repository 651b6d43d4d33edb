/*
 * Cuts the text before counting, so byteCount describes the kept text; a negative limit means no
 * cut.
 */
#include "features/builder/common/universal_text.h"

#include "foundation/tn_text_limit.h"

UniversalText UniversalText::initial(const QString &text, int limitBytes)
{
    UniversalText result;
    result.text = limitBytes >= 0 ? TNAppTools::truncateStringToMaxBytes(text, limitBytes) : text;
    result.byteCount = TNTextLimit::utf8Length(result.text);
    return result;
}
