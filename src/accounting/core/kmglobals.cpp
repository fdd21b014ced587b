#include "accounting/core/kmglobals.h"

#include "base/clock.h"
#include "base/langtext.h"

namespace {

struct TextEntry
{
    int id;
    const char16_t *text;
    bool trailingBlank;
};

// Entries with id 0 are a single blank.
const TextEntry kPostingChecks[PostingCheckMessageCount] = {
    {9200199, u"Nem volt könyveletlen fkv. forgalom.", false},
    {9200200, u"A tartozik - követel oldal nem egyenlő.", false},
    {9200201, u"A bizonylat összege nem egyenlő a könyvelt összeggel.", false},
    {9200202, u"A bizonylaton szereplő ÁFA összege eltér a könyvelt ÁFÁ-tól.", false},
    {9200203, u"Az összesített bizonylat összege nem egyenlő a könyvelt összeggel.", false},
    {9200204, u"A bizonylat tételei eltérnek a bizonylat összesentől.", false},
    {9200205, u"A főkönyvi szám gyüjtő, és nincs engedélyezve rá a könyvelés.", false},
    {9002239, u"Folyolyószámla hiba. Nincs, vagy éppen feleslegesen van folyószámlára könyvelve.", false},
    {0, nullptr, false},
    {0, nullptr, false},
    {9200206, u"A bankfej terhelés eltér a terhelés tételek öszegétől:", true},
    {9200207, u"A bankfej jóváírás eltér a jóváírás tételek öszegétől:", true},
    {9200208, u"Tartozik, vagy a  követel oldal eltérő a tétel összegtől:", true},
    {9002383, u"Jóváírások összege eltér a könyvelttől", true},
    {9002384, u"Terhelések összege eltér a könyvelttől", true},
    {9002385, u"Hibás banki fkv szám, a helyes: ", true},
    {9002386, u"Hibás pénztár fkv szám, a helyes: ", true},
    {0, nullptr, false},
    {0, nullptr, false},
    {0, nullptr, false},
    {9200209, u"A főkönyvi szám alapján szükséges, de nincs kitöltve a következő dimenzió érték:", true},
};

const TextEntry kDimensionCaptions[DimensionCaptionCount] = {
    {9200194, u"Főkönyvi számlaszám", false},
    {9200210, u"Kontír dátum", false},
    {9200211, u"Költséghely", false},
    {9200212, u"Telephely", false},
    {0, nullptr, false},
    {9001766, u"Project", false},
    {9200213, u"Ügyintéző", false},
    {0, nullptr, false},
    {9200214, u"Ügyfél, partner", false},
    {9200215, u"ÁFA kód", false},
    {9200216, u"Ügyfél típusa", false},
    {9200217, u"Jogcímek", false},
    {9000977, u"Rendelésiszám", false},
    {9200218, u"Gépkocsi márka", false},
    {9200219, u"Dolgozó besorolás", false},
    {9200196, u"Cikkcsoport", false},
    {9200220, u"Készlet tipus", false},
    {0, nullptr, false},
    {0, nullptr, false},
    {0, nullptr, false},
    {0, nullptr, false},
    {0, nullptr, false},
    {9200221, u"Gépkocsi kivitel", false},
    {9200222, u"Alvázszám", false},
    {9200223, u"Ügylet tipus", false},
    {9200224, u"Belső költséghely", false},
    {9200225, u"Bizonylattipus", false},
    {0, nullptr, false},
    {9002542, u"Indító költséghely", false},
    {9002543, u"Fő márkanév", false},
    {9002544, u"Költségviselő telephely", false},
    {9002545, u"Áfa tipus", false},
    {9002546, u"Számla típus", false},
    {9002546, u"Számla típus", false},
    {2002068, u"Variable sybol", false},
    {9302379, u"Deviza", false},
};

QString textOf(const TextEntry &e)
{
    if (e.id == 0)
        return QStringLiteral(" ");
    QString text = GetLangText(e.id, QString::fromUtf16(e.text));
    return e.trailingBlank ? text + u' ' : text;
}

} // namespace

TAccountingGlobals &KMGlobals()
{
    static TAccountingGlobals globals = [] {
        TAccountingGlobals g;
        const QDateTime now = qiro::ClockNow();
        g.workingYear = now.date().year();
        g.workingMonth = now.date().month();
        g.workingDay = now.date().day();
        g.programStart = now;
        return g;
    }();
    return globals;
}

void KMInitGlobals(const QDateTime &now)
{
    TAccountingGlobals &g = KMGlobals();
    g.workingYear = now.date().year();
    g.workingMonth = now.date().month();
    g.workingDay = now.date().day();
    g.programStart = now;
}

void LoadPostingCheckMessages()
{
    TAccountingGlobals &g = KMGlobals();
    g.postingCheckMessages.clear();
    for (const TextEntry &e : kPostingChecks)
        g.postingCheckMessages << textOf(e);
    g.dimensionCaptions.clear();
    for (const TextEntry &e : kDimensionCaptions)
        g.dimensionCaptions << (e.id == 0 ? QStringLiteral(" ") : u' ' + textOf(e));
}

QString PostingCheckText(int code)
{
    const TAccountingGlobals &g = KMGlobals();
    if (g.postingCheckMessages.size() != PostingCheckMessageCount)
        LoadPostingCheckMessages();
    if (code >= 1 && code <= 20)
        return g.postingCheckMessages.at(code - 1);
    if (code > 100 && code - 100 <= DimensionCaptionCount)
        return g.postingCheckMessages.at(20) + g.dimensionCaptions.at(code - 101);
    return QString();
}
