/*
 * Answers the active language's index plus one, or 1 without a language source.
 */
#include "statistics/common/statisticslanguage.h"

#include "base/langtext.h"
#include "base/languagesource.h"

int StatisticsLanguageId()
{
    TZLanguageSource *source = GetLanguageSource();
    return (source ? source->ActiveLanguage() : 0) + 1;
}
