/*
 * Shared helpers of the parts windows: they build and open queries, fill combo boxes and read the
 * chosen keys back, look up suppliers and brands, and load or save window layouts. A query from
 * NewPartsQuery is run through OpenPartsQuery, and its source can then be given to FillPartsCombo.
 * Helpers that need the session, own site or a system parameter ask Tdata_mod::Instance() and do
 * without it when it is null.
 */
#include "parts/common/partsquery.h"

#include "base/exception.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include <algorithm>

// The caller gets both objects, and whatever source held before is destroyed. The source refers to
// the query by plain pointer, so the two belong together. Without the data module the query comes
// back with no session set.
std::unique_ptr<TZRpcClientDBQuery> NewPartsQuery(QObject *owner, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    return q;
}

int HospiceStatcodeTypeId()
{
    // Only a positive id ends the search: while the code has no row, the 0 stays and the next call
    // queries again.
    static int typeId = 0;
    if (typeId > 0)
        return typeId;
    std::unique_ptr<TDataSource> source;
    std::unique_ptr<TZRpcClientDBQuery> q = NewPartsQuery(nullptr, source);
    q->SetSql({QStringLiteral("select statcodetype_id from statcode_type where code = 'HOSPICE'")});
    q->Open();
    if (q->RecordCount() > 0)
        typeId = q->ValueAt(0, q->Fields(0)).toInt();
    return typeId;
}

void FillPartsCombo(QComboBox *c, TDataSource *source, const char *keyField, const char *textField)
{
    const int keep = c->currentData().toInt();
    // Clearing and refilling would otherwise emit index changes for choices the user never made.
    const QSignalBlocker block(c);
    c->clear();
    c->addItem(QString(), 0);
    const TDataSet *rows = source ? source->DataSet() : nullptr;
    // A null source, a closed data set or an unknown column leaves the box with just its empty
    // row.
    const TField *key = rows && rows->Active() ? rows->FindField(QLatin1String(keyField)) : nullptr;
    const TField *text = rows && rows->Active() ? rows->FindField(QLatin1String(textField)) : nullptr;
    for (int r = 0; key && text && r < rows->RecordCount(); ++r)
        c->addItem(rows->ValueAt(r, text).toString(), rows->ValueAt(r, key).toInt());
    // A key that is gone gives findData -1, which max turns into row 0, the empty one.
    c->setCurrentIndex(std::max(0, c->findData(keep)));
}

bool PartsFlagSet(const QVariant &value)
{
    // A null value reads as an empty string and so is unset; "0" counts as set.
    return !value.toString().trimmed().isEmpty();
}

void FillPartsSiteCombo(QComboBox *combo, QWidget *label, bool ownSite)
{
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            FillPartsCombo(combo, bd->GetSiteDS(QString(), QString(), 0), "SITE_ID", "SITE_NAME");
        } catch (const Exception &) {
            // Without the list every site counts.
        }
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // This overrides the key FillPartsCombo kept: the own site, or the first row when it is not
    // wanted or not listed.
    combo->setCurrentIndex(ownSite && dm ? std::max(0, combo->findData(dm->OwnSiteId())) : 0);
    const TMainForm *mainForm = TMainForm::Instance();
    // isHidden tells whether the box itself was hidden, so a main window not yet on screen does
    // not count as hiding it.
    const bool shown = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    combo->setVisible(shown);
    if (label)
        label->setVisible(shown);
}

void OpenPartsQuery(TZRpcClientDBQuery &query, const QString &sql, const QVariantMap &params)
{
    query.Close();
    query.SetSql({sql});
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        qiro::masterdata::SetRegisterParam(query, it.key(), it.value());
    query.Open();
}

int PartsSiteComboKey(const QComboBox *combo)
{
    // Visibility is judged relative to the window, so the key is right even before the window is
    // shown.
    return combo->isVisibleTo(combo->window()) ? combo->currentData().toInt() : 0;
}

void ConnectPartsAction(QAbstractButton *button, QWidget *window, std::function<void()> action)
{
    // With the window as context object the connection ends when the window is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(button, &QAbstractButton::clicked, window, [window, action = std::move(action)] {
        try {
            action();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(window, e);
        }
    });
}

TZDBCheckComboBox *NewPartsCheckList(QWidget *parent, const char *name, const char *keyField)
{
    auto *c = new TZDBCheckComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->SetName(QLatin1String(name));
    c->SetKeyField(QLatin1String(keyField));
    c->SetListField(QStringLiteral("DESCRIPTION"));
    c->SetUseMultipleText(true);
    return c;
}

QList<int> PartsCheckListKeys(const TZDBCheckComboBox *box)
{
    QList<int> out;
    if (box->isHidden())
        return out;
    // Keys that are not numbers convert to 0 and drop out with it: "12", "x", "0" gives just 12.
    for (const QString &k : CheckComboSelectedKeys(const_cast<TZDBCheckComboBox *>(box)))
        if (const int id = k.toInt(); id > 0)
            out << id;
    return out;
}

TPartSupplierCheck CheckPartSupplier(int supplierId)
{
    TPartSupplierCheck check;
    check.name = qiro::masterdata::RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                                    {{QStringLiteral("c"), supplierId}})
                     .value(QStringLiteral("CUS_NAME"))
                     .toString();
    // Supplier 15 without a name is called "15".
    check.named = check.name.isEmpty() ? QString::number(supplierId) : check.name;
    check.listed = !qiro::masterdata::RegisterQueryRow(
                        QStringLiteral("select sup_id from part_suppliers where sup_id = :c and deleted is null"),
                        {{QStringLiteral("c"), supplierId}})
                        .isEmpty();
    return check;
}

QString BrandFactoryStatcodeTitle(int brandId)
{
    if (brandId <= 0)
        return {};
    try {
        return qiro::masterdata::RegisterQueryRow(
                   QStringLiteral("select factory_statcode from ncar_brand where brand_id = :b"),
                   {{QStringLiteral("b"), brandId}})
            .value(QStringLiteral("FACTORY_STATCODE"))
            .toString()
            .trimmed();
    } catch (const std::exception &) {
        // The brand has no title of its own: the common one stands.
        return {};
    }
}

// With a length of 4, going from 3 to 4 characters answers true; deleting from 5 to 4 or pasting 4
// into an empty edit does not. A setting of 0 turns the search off.
bool TypedToAutoSearchLength(const QString &text, qsizetype previousLength)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int autoChars = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    return autoChars > 0 && text.length() == autoChars && text.length() == previousLength + 1;
}

void LoadVoucherLayout(QWidget *window, const QString &gridLayoutName, TZcxGridDBTableView *grid)
{
    if (!Tdata_mod::Instance())
        return;
    crm_Data_Mod()->LoadFormDimensions(window);
    crm_Data_Mod()->LoadGridLayout(gridLayoutName, grid);
}

void SaveVoucherLayout(QWidget *window, const QString &gridLayoutName, TZcxGridDBTableView *grid)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a logged-in user there is no one to keep the layout for.
    if (!dm || dm->LoggedUserData().id <= 0)
        return;
    crm_Data_Mod()->SaveFormDimensions(window, QString(), true);
    crm_Data_Mod()->SaveGridLayout(gridLayoutName, grid);
}
