#include "parts/store/vouchers/mixitemparts.h"

#include "base/langtext.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QString>

namespace qiro::parts {

TZCustomNumEdit *MixNumEdit(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    if (decimals == 3)
        e->SetDisplayFormat(QStringLiteral(",##0.000;-,##0.000"));
    return e;
}

void MixWarn(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

void MixSetUpScanner(TZForm *form)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->GetSysParamInt(QStringLiteral("barcode_prefix")) == 0 ||
        !dm->GetSysParamFlag(QStringLiteral("use_barcode")))
        return;
    form->SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
    form->SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
}

bool MixIsBarcodeSuffix(const QKeyEvent *key)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int suffix = dm ? dm->GetSysParamInt(QStringLiteral("barcode_suffix")) : 0;
    return dm && suffix > 0 && dm->GetSysParamFlag(QStringLiteral("use_barcode")) && !key->text().isEmpty() &&
           key->text().at(0).unicode() == suffix;
}

bool MixIsQuickAddKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier);
}

void MixFillItemTypes(QComboBox *box, int direction)
{
    box->addItem(QString(), 0);
    if (auto *lists = Tbase_datas_modul::Instance())
        if (TDataSource *source = lists->GetInvbookDS(direction, QStringLiteral("0"), 0, 0); source && source->DataSet())
            for (const QVariantMap &row : CrmRowsOf(source->DataSet()))
                box->addItem(row.value(QStringLiteral("description")).toString(), row.value(QStringLiteral("book_id")));
}

} // namespace qiro::parts
