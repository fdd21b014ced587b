#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QLabel>

bool CheckVhcReportRight(int mode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm ||
           dm->CheckRight(mode == 2 ? QStringLiteral("ucar_func_report_view") : QStringLiteral("ncar_func_report_view"));
}

TZDBLookupComboBox *CreateVhcReportBrand(QWidget *parent, QLabel *&label)
{
    label = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), parent);
    auto *lookup = new TZDBLookupComboBox(parent);
    lookup->setObjectName(QStringLiteral("dbc_brand"));
    lookup->SetKeyField(QStringLiteral("BRAND_ID"));
    lookup->SetListField(QStringLiteral("BRAND"));
    return lookup;
}

void BindVhcReportBrand(TZDBLookupComboBox *lookup, QLabel *label, int mode)
{
    if (mode == 2) {
        lookup->setVisible(false);
        label->setVisible(false);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        lookup->SetListSource(base->GetSystemBrandsDS(dm ? dm->CurrentSiteId() : 0));
        if (dm && dm->CurrentBrandId() > 0)
            lookup->SetKeyValue(dm->CurrentBrandId());
    }
    lookup->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
}

QDate VhcReportDay(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

QWidget *VhcReportOwner()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TMainForm"))
            return w;
    return QApplication::activeWindow();
}
