#include "framework/columndefs.h"

#include "base/langtext.h"

QString BuildColumnDefCaption(const TZColumnDef &def)
{
    QString text = GetLangText(def.CaptionId, def.Caption, true);
    if (def.SubGroupTextId != 0 && !def.SubGroupText.isEmpty())
        text = GetLangText(def.SubGroupTextId, def.SubGroupText) + QStringLiteral(" - ") + text;
    if (def.GroupTextId != 0 && !def.GroupText.isEmpty())
        text = GetLangText(def.GroupTextId, def.GroupText) + QStringLiteral(" - ") + text;
    if (def.SuffixTextId != 0 && !def.SuffixText.isEmpty())
        text = text + QStringLiteral(" - ") + GetLangText(def.SuffixTextId, def.SuffixText);
    return text;
}

bool ColumnDefHasAffixes(const TZColumnDef &def)
{
    return (def.SubGroupTextId != 0 && !def.SubGroupText.isEmpty()) ||
           (def.GroupTextId != 0 && !def.GroupText.isEmpty()) || (def.SuffixTextId != 0 && !def.SuffixText.isEmpty());
}

int FindColumnDefByCaption(const std::vector<TZColumnDef> &defs, const QString &text)
{
    for (size_t i = 0; i < defs.size(); ++i) {
        if (BuildColumnDefCaption(defs[i]) == text)
            return int(i);
    }
    return -1;
}

bool IsCalcEditorClassName(const QString &name)
{
    for (const char *calc : {"cxCalcEditProperties", "TcxCalcEditProperties", "cxCurrencyEditProperties",
                             "TcxCurrencyEditProperties"}) {
        if (name.compare(QLatin1String(calc), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
