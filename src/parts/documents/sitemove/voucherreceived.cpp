/*
 * Shows a modal search for delivery notes received from other sites and hands the chosen note's id
 * back to the caller. The filters and the result are kept in step: changing a filter closes the
 * query and disables OK, and a search reopens it and enables OK when rows came back. OK then
 * accepts the current row unless an unfinished voucher is already taking that note in.
 * ChooseReceivedVoucher wraps this by checking the right, presetting the filters, running the
 * dialog and returning 0 when nothing was chosen.
 */
#include "parts/documents/sitemove/voucherreceived.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/core/receivedvouchers.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::parts;
using namespace qiro::workshop;

namespace {

// The first entry is blank with id 0. It stands for no choice when the filter is read, and presets
// that are not found fall back to it. The id and name arguments must match the keys of the rows,
// which are upper case here.
void vrFill(QComboBox *box, const QList<QVariantMap> &rows, const char *id, const char *name)
{
    box->addItem(QString(), 0);
    for (const QVariantMap &row : rows)
        box->addItem(row.value(QString::fromLatin1(name)).toString(), row.value(QString::fromLatin1(id)));
}

} // namespace

Tvoucher_received_frm::Tvoucher_received_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("voucher_received_frm"));
    setWindowTitle(PartsText(0, "Beérkezett szállítólevelek"));
    Tdata_mod *dm = Tdata_mod::Instance();
    const int ownSite = dm ? dm->CurrentSiteId() : 0;
    // The query gets its session here but no SQL yet. The grid is bound to it through the data
    // source, so it fills once refresh_billingdata opens the query.
    q_item = std::make_unique<TZRpcClientDBQuery>();
    q_item->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_item.get());
    e_from_vou = new TZEdit(this);
    e_from_vou->setObjectName(QStringLiteral("e_from_vou"));
    e_to_vou = new TZEdit(this);
    e_to_vou->setObjectName(QStringLiteral("e_to_vou"));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_interval = WsButton(this, "b_interval", 0, QStringLiteral("&---"));
    cdb_site = new QComboBox(this);
    cdb_site->setObjectName(QStringLiteral("cdb_site"));
    // Only the sites still in business send notes.
    vrFill(cdb_site,
           WsRows(QStringLiteral("select site_id, name from site where deleted is null order by name")),
           "SITE_ID", "NAME");
    // The first site that is not the own one.
    for (int i = 1; i < cdb_site->count(); ++i)
        if (cdb_site->itemData(i).toInt() != 0 && cdb_site->itemData(i).toInt() != ownSite) {
            // The search starts at 1 to pass over the blank entry. With own site 1 and entries
            // blank, 1, 4 the box ends on index 2. If there is no other site, the blank entry
            // stays selected.
            cdb_site->setCurrentIndex(i);
            break;
        }
    // The workers of the inter-site carriers' group.
    dbc_from_worker = new QComboBox(this);
    // The list holds just its blank entry when the base data module, the dataset or one of the two
    // fields is not there.
    dbc_from_worker->setObjectName(QStringLiteral("dbc_from_worker"));
    dbc_from_worker->addItem(QString(), 0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        TDataSource *carriers = base->GetWorkersByCodeDS(190, QStringLiteral("y"), 0);
        TDataSet *rows = carriers ? carriers->DataSet() : nullptr;
        // The checks are chained: name is looked up only if id was found, and id only in an open
        // dataset. Testing name in the loop condition therefore also guards rows against null.
        const TField *id = rows && rows->Active() ? rows->FindField(QStringLiteral("CUS_LINK_ID")) : nullptr;
        const TField *name = id ? rows->FindField(QStringLiteral("NAME")) : nullptr;
        for (int row = 0; name && row < rows->RecordCount(); ++row)
            dbc_from_worker->addItem(rows->ValueAt(row, name).toString(), rows->ValueAt(row, id));
    }
    dbc_move_type = new QComboBox(this);
    dbc_move_type->setObjectName(QStringLiteral("dbc_move_type"));
    vrFill(dbc_move_type,
           WsRows(QStringLiteral(
               "select movetype_id, description from movetype where movetype_id in (15, 26) order "
               "by movetype_id")),
           "MOVETYPE_ID", "DESCRIPTION");
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    // With editing off, a double click in the grid is free to mean OK.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &c : {std::pair{"SITE_NAME", "Telephely"}, std::pair{"WORKER_NAME", "Telepközi szállító"},
                          std::pair{"VSERIAL", "Bizonylatszám"}, std::pair{"VOUCHER_DATE", "Dátum"},
                          std::pair{"STORNO", "Storno"}, std::pair{"MEMO", "Megjegyzés"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        // The first of each pair is the result column the grid reads, so it has to match a column
        // name of the query. The second is just the caption.
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(PartsText(0, c.second));
    }
    tv->SetDataSource(m_source.get());
    b_search = WsButton(this, "b_search", 1005305, QStringLiteral("Search"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("OK"));
    b_cancel = WsButton(this, "b_cancel", 0, QStringLiteral("Mégsem"));

    auto *filters = new QFormLayout;
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(e_from_vou);
    numbers->addWidget(e_to_vou);
    filters->addRow(PartsText(0, "Biz.szám"), numbers);
    auto *dates = new QHBoxLayout;
    dates->addWidget(de_from);
    dates->addWidget(de_to);
    dates->addWidget(b_interval);
    filters->addRow(PartsText(0, "Biz.dátuma"), dates);
    filters->addRow(PartsText(0, "Telephely"), cdb_site);
    filters->addRow(PartsText(0, "Telepközi szállító"), dbc_from_worker);
    filters->addRow(PartsText(1003264, "Movetype"), dbc_move_type);
    auto *buttons = qiro::parts::VoucherButtonRow({b_search}, {b_ok, b_cancel});
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(tv, 1);
    main->addLayout(buttons);

    // Typing in the first number copies it to the second, so a single number makes a range of one:
    // 123 typed here searches from 123 to 123. For a wider range the second number is typed
    // afterwards, as a later edit of the first overwrites it.
    connect(e_from_vou, &QLineEdit::textEdited, this, [this](const QString &text) {
        e_to_vou->setText(text);
        // A number is found whatever its date.
        if (!text.isEmpty())
            de_from->SetDate(NoDate);
        FilterChanged();
    });
    connect(e_to_vou, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    // Unlike textEdited, textChanged also reports text set by code, which is why the flag is
    // needed here. After loading, a new start date pulls the end date along, so an interval is
    // entered start first.
    connect(de_from, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            de_to->SetDate(de_from->Date());
        FilterChanged();
    });
    connect(de_to, &QLineEdit::textChanged, this, [this] { FilterChanged(); });
    // activated fires on a user's choice and not on setCurrentIndex, so presetting the boxes from
    // code does not count as a filter change.
    connect(cdb_site, &QComboBox::activated, this, [this] { FilterChanged(); });
    connect(dbc_from_worker, &QComboBox::activated, this, [this] { FilterChanged(); });
    connect(b_interval, &QPushButton::clicked, this, [this] {
        int preset = -1;
        if (ShowDateIntervalDialog(PartsText(0, "Biz.dátuma"), de_from, de_to, preset))
            FilterChanged();
    });
    connect(b_search, &QPushButton::clicked, this, [this] { refresh_billingdata(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    // A double click does the same as OK, and only while OK is enabled, so it cannot accept a row
    // after the filters have changed.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isEnabled())
            b_okClick();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The preset is applied while m_loading still holds back the date handlers. Otherwise setting
    // the start would copy it over the end. The flag is cleared next, and the explicit
    // FilterChanged puts the buttons into their first state.
    ApplyDateIntervalPreset(de_from, de_to, 5);
    m_loading = false;
    FilterChanged();
    resize(820, 520);
}

Tvoucher_received_frm::~Tvoucher_received_frm() = default;

// The old result is closed at once, so OK can never return a note that no longer fits the filters
// on screen. Search becomes the default button, and Enter runs the new search.
void Tvoucher_received_frm::FilterChanged()
{
    if (m_loading)
        return;
    q_item->SetActive(false);
    b_ok->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

bool Tvoucher_received_frm::refresh_billingdata()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The query is closed before its SQL and parameters are replaced, and it stays closed if a
    // number below cannot be split.
    q_item->SetActive(false);
    TReceivedNotesFilter f;
    f.siteId = cdb_site->currentData().toInt();
    f.carrierId = dbc_from_worker->currentData().toInt();
    TVoucherNumberRange &n = f.numbers;
    // Both numbers are split into prefix, year and serial. If either fails, the method returns
    // false before any SQL is built, leaving Search enabled for another try.
    if (!dm->SplitVoucherNumber(e_from_vou->text().trimmed(), n.prefixFrom, n.yearFrom, n.serialFrom, true) ||
        !dm->SplitVoucherNumber(e_to_vou->text().trimmed(), n.prefixTo, n.yearTo, n.serialTo, true))
        return false;
    f.dateFrom = qiro::ToOptionalQDate(de_from->Date());
    f.dateTo = qiro::ToOptionalQDate(de_to->Date());
    const TReceivedNotesQuery query =
        ReceivedNotesSql(f, dm->CurrentSiteId(), dm->CurrentBrandId(), dm->IsMultiSite());
    q_item->SetSql({query.sql});
    // The builder returns the SQL together with its parameters, and they are bound by name after
    // the text is set and before the query opens.
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        qiro::masterdata::SetRegisterParam(*q_item, it.key(), it.value());
    q_item->SetActive(true);
    q_item->First();
    const bool rows = q_item->RecordCount() > 0;
    b_ok->setEnabled(rows);
    // With rows found, Enter now means OK and the focus is in the grid, so a note can be picked by
    // keyboard. An empty result leaves OK disabled.
    if (rows) {
        b_ok->setDefault(true);
        tv->setFocus();
    }
    // Search stays off until FilterChanged enables it again, since the result already matches the
    // filters.
    b_search->setEnabled(false);
    return true;
}

void Tvoucher_received_frm::b_okClick()
{
    if (!q_item->Active() || q_item->RecordCount() == 0)
        return;
    // A non-zero TEMP_NO marks a note that an unfinished voucher is already taking in. Accepting
    // it again would receive the same goods twice, so the dialog stays open for another choice.
    if (q_item->FieldByName(QStringLiteral("TEMP_NO"))->AsInteger() != 0) {
        WsMessage(1012712,
                  QStringLiteral("A szállítólevél bevételezése egy félbehagyott bizonylaton már folyamatban "
                                 "van!"));
        return;
    }
    accept();
}

// Returns the id of the chosen note, or 0 when the right is missing, the dialog is cancelled or
// there is no open result with rows. Callers must treat 0 as no choice.
int ChooseReceivedVoucher(QWidget *owner, int moveType, int siteId, const QString &voucherNumber,
                          int carrierId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("W-MOVETYPE_sitemove_in")))
        return 0;
    Tvoucher_received_frm w(owner ? owner : QApplication::activeWindow());
    w.e_from_vou->setText(voucherNumber.toUpper());
    w.e_to_vou->setText(voucherNumber.toUpper());
    // A site given by the caller is fixed and the user cannot change it. With 0 the constructor's
    // choice stays and the box remains open to change.
    if (siteId > 0) {
        w.cdb_site->setCurrentIndex(std::max(0, w.cdb_site->findData(siteId)));
        w.cdb_site->setEnabled(false);
    }
    // findData gives -1 for an id not in the list, and max turns that into 0, the blank entry,
    // instead of leaving the box without a current entry.
    w.dbc_move_type->setCurrentIndex(std::max(0, w.dbc_move_type->findData(moveType)));
    w.dbc_from_worker->setCurrentIndex(std::max(0, w.dbc_from_worker->findData(carrierId)));
    if (w.exec() != QDialog::Accepted || !w.Result()->Active() || w.Result()->RecordCount() == 0)
        return 0;
    // The id is read from the current record while the dialog, a local object owning the query,
    // still exists.
    return w.Result()->FieldByName(QStringLiteral("VOUCHER_RECEIVED_ID"))->AsInteger();
}
