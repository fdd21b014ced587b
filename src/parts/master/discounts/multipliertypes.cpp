/*
 * Fills and reads a combo box of price-multiplier types and finds the name for a code, all from
 * the list held by Tbase_datas_modul. Each item shows the name and carries the code as its data,
 * so selecting and reading work on codes.
 */
#include "parts/master/discounts/multipliertypes.h"

#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"

#include <QComboBox>
#include <QString>

void FillPriceMultiplierTypes(QComboBox *combo)
{
    combo->clear();
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    // With no module, source or dataset the box is simply left empty.
    TDataSource *types = lists ? lists->GetPriceMultiplierTypeDS() : nullptr;
    TDataSet *rows = types ? types->DataSet() : nullptr;
    if (rows) {
        const TField *code = rows->FindField(QStringLiteral("PRICE_MULTIPLIER_TYPE_CODE"));
        const TField *name = rows->FindField(QStringLiteral("DESCRIPTION"));
        for (int r = 0; code && r < rows->RecordCount(); ++r) {
            const QString key = rows->ValueAt(r, code).toString();
            const QString text = name ? rows->ValueAt(r, name).toString() : QString();
            combo->addItem(text.isEmpty() ? key : text, key);
        }
    }
    // Qt makes the first item added to an empty box current, so the choice has to be cleared after
    // filling.
    combo->setCurrentIndex(-1);
}

void SelectPriceMultiplierType(QComboBox *combo, const QString &code)
{
    if (code.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    int index = combo->findData(code);
    // The code is added as both text and data. Fill the box before selecting, because filling
    // clears such added entries.
    if (index < 0) {
        combo->addItem(code, code);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

QString PriceMultiplierTypeOf(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

QString PriceMultiplierTypeName(const QString &code)
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *types = lists && !code.isEmpty() ? lists->GetPriceMultiplierTypeDS() : nullptr;
    TDataSet *rows = types ? types->DataSet() : nullptr;
    const TField *key = rows ? rows->FindField(QStringLiteral("PRICE_MULTIPLIER_TYPE_CODE")) : nullptr;
    const TField *name = rows ? rows->FindField(QStringLiteral("DESCRIPTION")) : nullptr;
    // Case and outer blanks of the code are ignored here, so " sell_price " finds SELL_PRICE.
    for (int r = 0; key && name && r < rows->RecordCount(); ++r)
        if (rows->ValueAt(r, key).toString().compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
            const QString text = rows->ValueAt(r, name).toString();
            return text.isEmpty() ? code : text;
        }
    return code;
}
