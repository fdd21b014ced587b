/*
 * Fills a voucher search's brand list and part group box, and reads the checked brands back.
 * FillBrandCheckList must run first: it stores the brand ids as item data and sets the list's
 * visibility, both of which CheckedBrandIds relies on. FillBrandArtGroups asks CheckedBrandIds, so
 * a hidden list narrows nothing there either.
 */
#include "parts/common/brandchecklist.h"

#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QComboBox>
#include <QListWidgetItem>

void FillBrandCheckList(TZCheckListBox *list)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && Tbase_datas_modul::Instance()) {
        TDataSet *brands = Tbase_datas_modul::Instance()->GetSystemBrandsDS(0)->DataSet();
        // A closed dataset or a missing field leaves name null, and the loop below then adds no
        // row.
        const TField *id =
            brands && brands->Active() ? brands->FindField(QStringLiteral("brand_id")) : nullptr;
        const TField *name = id ? brands->FindField(QStringLiteral("brand")) : nullptr;
        for (int row = 0; name && row < brands->RecordCount(); ++row) {
            QListWidgetItem *item = list->AddItem(brands->ValueAt(row, name).toString());
            item->setData(Qt::UserRole, brands->ValueAt(row, id).toInt());
            item->setCheckState(brands->ValueAt(row, id).toInt() == dm->CurrentBrandId() ? Qt::Checked
                                                                                         : Qt::Unchecked);
        }
    }
    TMainForm *mainForm = TMainForm::Instance();
    // isHidden reads the box's own flag, so a main window that is merely not on screen does not
    // hide the list.
    list->setVisible(mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden());
}

QList<int> CheckedBrandIds(const TZCheckListBox *list)
{
    QList<int> ids;
    // The session's brand stays checked in a hidden list; without this return it would filter by a
    // choice the user cannot see.
    if (list->isHidden())
        return ids;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ids << list->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

void FillBrandArtGroups(QComboBox *box, const TZCheckListBox *brands)
{
    const QList<int> checked = CheckedBrandIds(brands);
    // The query takes a single brand, and 0 switches its brand test off: brand 3 alone gives 3,
    // brands 3 and 5 together give 0.
    const int brand = checked.size() == 1 ? checked.first() : 0;
    // Read before clear(), which drops the item data.
    const int chosen = box->currentData().toInt();
    box->clear();
    box->addItem(QString(), 0);
    for (const QVariantMap &row : qiro::workshop::WsRows(
             QStringLiteral(
                 "select artgroup_id, description from artgroup g where deleted is null and (:pbrand = "
                 "0 or is_artgroup_brand(g.artgroup_id, :pbrand) is not null) order by description"),
             {{QStringLiteral("pbrand"), brand}}))
        box->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                     row.value(QStringLiteral("ARTGROUP_ID")));
    // findData gives -1 when the chosen group is not among the new rows; max turns that into 0,
    // the empty entry.
    box->setCurrentIndex(std::max(0, box->findData(chosen)));
}
