/*
 * Ties filter controls, one dataset and a grid into a search window over warranty claims. A
 * changed filter closes the dataset through criteriaChanged; a search turns the filters into a
 * JSON document, sends it to the server and loads the reply; moving between rows runs rowChanged,
 * which decides which claim buttons work. m_claimId carries the last focused claim across
 * searches, so a refreshed list can return to it. m_loading keeps the loading of a reply from
 * overwriting that id. A claim saved from here ends in a new search.
 */
#include "serviceadmin/warranty/guarsearch.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/mainform.h"
#include "workshop/owsguarrequest.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <initializer_list>
#include <tuple>
#include <utility>

namespace md = qiro::masterdata;
using namespace qiro::workshop;

namespace {

// The literals in this file hold accented letters as UTF-8, so they are decoded explicitly before
// they go along with the text id.
QString gsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A maxLength of 0 means that no limit is set, as for the claim number; the plate gets 10 and the
// VIN 17.
TZEdit *gsEdit(QWidget *parent, const char *name, int maxLength, bool upper)
{
    auto *edit = new TZEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (upper)
        edit->SetCharCase2(TZEdit::ecUpperCase);
    return edit;
}

TZDateIntervalEdit *gsInterval(QWidget *parent, const char *name)
{
    auto *interval = new TZDateIntervalEdit(parent);
    interval->setObjectName(QLatin1String(name));
    // A to date covers its whole day.
    interval->SetToDateOffset(true);
    return interval;
}

// Reads a field of the current row. RecNo counts from 1 and ValueAt from 0, hence the subtraction:
// record 3 is read at position 2. A closed or empty set or an unknown field gives an invalid
// QVariant, which callers turn into 0 or an empty string, so they need no check of their own.
QVariant gsField(const TDataSet *set, const char *name)
{
    const TField *f = set && set->Active() && !set->IsEmpty() ? set->FindField(QLatin1String(name)) : nullptr;
    return f ? set->ValueAt(set->RecNo() - 1, f) : QVariant();
}

} // namespace

Tguar_search_frm::Tguar_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("guar_search_frm"));
    setWindowTitle(gsText(0, "Garanciális igények"));
    m_claims = std::make_unique<TZRpcClientDBDataset>();
    m_claims->Name = QStringLiteral("q_wkf");
    m_claims->SetOwner(this);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_claims.get());

    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    lb_site = SaLabel(filters, 1003214, "Site");
    dbc_site = SaLookupBox(filters, "dbc_site", "SITE_ID", "SITE_NAME");
    // Display only: siteChanged fills it from the chosen site, the user can neither type in it nor
    // tab to it, and RequestDocument does not send it.
    eDealerCode = new QLineEdit(filters);
    eDealerCode->setObjectName(QStringLiteral("eDealerCode"));
    eDealerCode->setReadOnly(true);
    eDealerCode->setFocusPolicy(Qt::NoFocus);
    eDealerCode->setMaxLength(10);
    e_lic_plate_num = gsEdit(filters, "e_lic_plate_num", 10, true);
    e_guarrequest = gsEdit(filters, "e_guarrequest", 0, false);
    e_vin = gsEdit(filters, "e_vin", 17, true);
    di_cre_date = gsInterval(filters, "di_cre_date");
    di_guar_date = gsInterval(filters, "di_guar_date");
    di_send_date = gsInterval(filters, "di_send_date");
    g->addWidget(lb_site, 0, 0);
    g->addWidget(dbc_site, 0, 1);
    g->addWidget(SaLabel(filters, 1000922, "Dealer kód"), 0, 2);
    g->addWidget(eDealerCode, 0, 3);
    g->addWidget(SaLabel(filters, 1004064, "Ren&dszám"), 1, 0);
    g->addWidget(e_lic_plate_num, 1, 1);
    g->addWidget(SaLabel(filters, 1004576, "Gar. igényszám"), 1, 2);
    g->addWidget(e_guarrequest, 1, 3);
    g->addWidget(SaLabel(filters, 1004068, "&Alvázszám"), 2, 0);
    g->addWidget(e_vin, 2, 1);
    g->addWidget(SaLabel(filters, 1004774, "Nyitás dátum"), 3, 0);
    g->addWidget(di_cre_date, 3, 1, 1, 3);
    g->addWidget(SaLabel(filters, 1012508, "Gar.igény dátum"), 4, 0);
    g->addWidget(di_guar_date, 4, 1, 1, 3);
    g->addWidget(SaLabel(filters, 1003967, "Küldés ideje"), 5, 0);
    g->addWidget(di_send_date, 5, 1, 1, 3);
    auto *states = new QGroupBox(gsText(1000803, "Állapot"), filters);
    auto *sl = new QVBoxLayout(states);
    chk_not_ready = new TZCheckBox(gsText(1005218, "Rögzítés alatt"), states);
    chk_not_ready->setObjectName(QStringLiteral("chk_not_ready"));
    chk_not_ready->setChecked(true);
    chk_sent = new TZCheckBox(gsText(4300278, "Feladott"), states);
    chk_sent->setObjectName(QStringLiteral("chk_sent"));
    chk_sent->setChecked(true);
    // Starts unchecked, unlike the two boxes above, so the first search asks for claims in
    // progress and sent ones but not for deleted ones.
    chk_storno = new TZCheckBox(gsText(1000267, "Törölt"), states);
    chk_storno->setObjectName(QStringLiteral("chk_storno"));
    for (TZCheckBox *c : {chk_not_ready, chk_sent, chk_storno})
        sl->addWidget(c);
    g->addWidget(states, 0, 4, 5, 1);
    btn_search = WsButton(filters, "btn_search", 1000038, QStringLiteral("Search"));
    g->addWidget(btn_search, 5, 4);
    g->setColumnStretch(5, 1);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<md::TRegisterColumn> columns;
    for (const auto &[field, id, caption] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"GUAR_REQUEST", 1004576, "Gar. igényszám"},
             {"LIC_PLATE_NUM", 1004064, "Lic. plate no."},
             {"CRE_DATE", 1004774, "Nyitás dátum"},
             {"VOUCHER_DATE", 1012508, "Gar.igény dátum"},
             {"SEND_DATE", 1003967, "Küldés ideje"},
             {"STATUS_NAME", 1000803, "Állapot"},
             {"WKF_NUMBER", 1004256, "Munkalap szám"},
             {"STATUS", 0, ""}}) {
        md::TRegisterColumn c;
        c.field = QString::fromLatin1(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        c.sorted = c.field == QLatin1String("GUAR_REQUEST");
        // STATUS is a column without a caption that stays hidden; rowChanged reads the same field
        // from the dataset to decide on Modify.
        c.visible = c.field != QLatin1String("STATUS");
        columns << c;
    }
    tv = md::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Sorted by claim number, but the user types a plate to find a claim.
    tv->IncSearchItem = tv->ColumnByFieldName(QStringLiteral("LIC_PLATE_NUM"));
    tv->SetUseSortingForIncSearch(false);
    // The state code is the window's own, never offered for showing.
    tv->ColumnByFieldName(QStringLiteral("STATUS"))->SetVisibleForCustomization(false);

    auto *buttons = new QHBoxLayout;
    btn_new = WsButton(this, "btn_new", 1000032, QStringLiteral("New"));
    viewbtn = WsButton(this, "viewbtn", 1010663, QStringLiteral("View"));
    btn_modify = WsButton(this, "btn_modify", 1000033, QStringLiteral("Modify"));
    BitBtn9 = WsButton(this, "BitBtn9", 1000036, QStringLiteral("Cancel"));
    for (TZButton *b : {btn_new, viewbtn, btn_modify})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn9);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbc_site, [base] {
            return base->GetInterfaceDealerCodeDS(QStringLiteral("ford_ows_dealer_code_payload"), QStringLiteral("y"));
        });
    // Multi-site installations only.
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the box itself was hidden; isVisible would also be false whenever a
    // parent window is not on screen.
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);
    eDealerCode->clear();

    // The handlers are connected only after the controls have their starting values, so the set-up
    // above does not set them off. The dealer code is renewed before the list is closed.
    connect(dbc_site, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        siteChanged();
        criteriaChanged();
    });
    for (TZEdit *edit : {e_lic_plate_num, e_guarrequest, e_vin})
        connect(edit, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    for (TZDateIntervalEdit *interval : {di_cre_date, di_guar_date, di_send_date})
        connect(interval, &TZDateIntervalEdit::OnChange, this, [this] { criteriaChanged(); });
    for (TZCheckBox *c : {chk_not_ready, chk_sent, chk_storno})
        connect(c, &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    // After a search the focus goes to the grid, so that the user can type a plate or move through
    // the rows at once.
    connect(btn_search, &QPushButton::clicked, this, [this] {
        btn_searchClick();
        tv->setFocus();
    });
    m_claims->AfterScroll = [this](TDataSet *) { rowChanged(); };
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click follows the View button, so it does nothing on a closed or empty list.
        if (viewbtn->isEnabled())
            EditClaim(false, true);
    });
    connect(btn_new, &QPushButton::clicked, this, [this] { EditClaim(true, false); });
    connect(viewbtn, &QPushButton::clicked, this, [this] { EditClaim(false, true); });
    connect(btn_modify, &QPushButton::clicked, this, [this] { EditClaim(false, false); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { reject(); });
    resize(980, 600);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // Called once by hand to reach the starting state: dataset closed, Search enabled as the
    // default button, View and Modify disabled.
    criteriaChanged();
    FinishCreate();
}

Tguar_search_frm::~Tguar_search_frm() = default;

// Accepting and rejecting a dialog both pass through done, so the window size is stored here
// whichever way it closes.
void Tguar_search_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// Looks up the dealer code of the chosen site in the rows behind the site box. Site 0 stands for
// no choice and clears the field, as does a site that is not in the list or a list without the two
// fields. If several rows have the same site, the first one wins.
void Tguar_search_frm::siteChanged()
{
    const int site = dbc_site->KeyValue().toInt();
    QString code;
    TDataSet *list = dbc_site->ListSource() ? dbc_site->ListSource()->DataSet() : nullptr;
    if (site != 0 && list && list->Active()) {
        const TField *key = list->FindField(QStringLiteral("SITE_ID"));
        const TField *dealer = list->FindField(QStringLiteral("DEALERCODE"));
        for (int i = 0; key && dealer && i < list->RecordCount(); ++i)
            if (list->ValueAt(i, key).toInt() == site) {
                code = list->ValueAt(i, dealer).toString();
                break;
            }
    }
    eDealerCode->setText(code);
}

// The shown rows belong to the filters they were searched with, so a change of any filter drops
// them and asks for a new search. m_claimId is kept, which lets that search find the same claim
// again.
void Tguar_search_frm::criteriaChanged()
{
    if (m_loading)
        return;
    m_claims->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    rowChanged();
}

// Builds the search request from the controls without changing them. A filter that is not set has
// no key at all, rather than an empty value: with only the plate " ABC123 " typed, the document
// has lic_plate_num "ABC123", the ticked state boxes and the captions.
QVariant Tguar_search_frm::RequestDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    const auto put = [&doc](const char *key, const QVariant &value) { JsonPut(doc, QLatin1String(key), value); };
    if (const int site = dbc_site->KeyValue().toInt(); site != 0)
        put("site_id", site);
    for (const auto &[edit, key] : {std::pair{e_lic_plate_num, "lic_plate_num"}, std::pair{e_guarrequest, "guar_request"},
                                    std::pair{e_vin, "vin_number"}})
        if (!edit->text().trimmed().isEmpty())
            put(key, edit->text().trimmed());
    const auto dateText = [](TDateTime value) {
        return qiro::ToQDateTime(value).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    };
    for (const auto &[interval, key] : {std::pair{di_cre_date, "cre_date"}, std::pair{di_guar_date, "voucher_date"},
                                        std::pair{di_send_date, "send_date"}}) {
        // The key is put together from the interval's name, so cre_date gives cre_date_from and
        // cre_date_to. Each end is tested by itself, which allows an interval open on one side; 0
        // means that the end is not set. The temporary byte array behind constData lives until put
        // returns.
        if (interval->FromDate() != 0)
            put((QLatin1String(key) + QStringLiteral("_from")).toLatin1().constData(), dateText(interval->FromDate()));
        if (interval->ToDate() != 0)
            put((QLatin1String(key) + QStringLiteral("_to")).toLatin1().constData(), dateText(interval->ToDate()));
    }
    // A ticked box sends "y" and an unticked one sends nothing.
    for (const auto &[box, key] :
         {std::pair{chk_not_ready, "chk_not_ready"}, std::pair{chk_sent, "chk_sent"}, std::pair{chk_storno, "chk_storno"}})
        if (box->isChecked())
            put(key, QStringLiteral("y"));
    put("not_ready", gsText(1005218, "Rögzítés alatt"));
    put("storno", gsText(1000267, "Törölt"));
    put("sent", gsText(4300278, "Feladott"));
    put("closed", gsText(1006040, "Lezárt"));
    return doc;
}

// Runs the search and restores the focus by claim id. When the call fails, the error is shown and
// the function returns early, so Search stays enabled for another try with the same filters.
void Tguar_search_frm::btn_searchClick()
{
    {
        // The wait object lives until the end of this inner block, which covers both the call and
        // the loading of the grid.
        TWsWait wait(gsText(1001434, "Please wait!"));
        m_claims->Close();
        QVariant reply;
        try {
            reply = WsCall(QStringLiteral("service.get_guar_requests"), {RequestDocument()});
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
        // Loading can move the current record and so call rowChanged. The flag stops that from
        // replacing m_claimId with some other row's claim before the loop below has looked for it.
        m_loading = true;
        m_claims->LoadJsonResult(reply);
        m_loading = false;
        int row = -1;
        // The view has its own row order, so RowPosition translates each view row into a dataset
        // position before the id is read. Comparing by dataset position alone would focus the
        // wrong row in a sorted grid.
        if (m_claimId > 0)
            for (int i = 0; i < tv->RowCount(); ++i)
                if (m_claims->ValueAt(tv->RowPosition(i), m_claims->FindField(QStringLiteral("VOUCHER_ID"))).toInt() ==
                    m_claimId) {
                    row = i;
                    break;
                }
        // If the remembered claim is not among the results, or there was none, the first row of
        // the view is focused instead.
        if (row < 0 && tv->RowCount() > 0) {
            tv->ClearSelection();
            row = 0;
        }
        if (row >= 0)
            tv->SetFocusedRowIndex(row);
    }
    // The list now matches the filters, so Search stays off until criteriaChanged enables it
    // again.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    rowChanged();
}

// Keeps m_claimId and the buttons in step with the current row. With no row the id counts as 0 and
// the buttons go off, but m_claimId keeps its old value for the next search.
void Tguar_search_frm::rowChanged()
{
    const bool hasRow = m_claims->Active() && !m_claims->IsEmpty();
    const int id = hasRow ? gsField(m_claims.get(), "VOUCHER_ID").toInt() : 0;
    if (hasRow && !m_loading)
        m_claimId = id;
    const bool linked = gsField(m_claims.get(), "WKF_ID").toInt() != 0;
    viewbtn->setEnabled(id > 0);
    // Modify needs a claim whose state is not "s" and which is not tied to a work order. For
    // example, claim 57 with WKF_ID 0 and STATUS "s" can be viewed but not modified, and the same
    // holds for any claim with a WKF_ID other than 0.
    btn_modify->setEnabled(id > 0 && gsField(m_claims.get(), "STATUS").toString() != QLatin1String("s") && !linked);
}

// Works on m_claimId rather than on the grid. A new claim starts with id 0; for the other two an
// id of 0 means that there is nothing to open, and the call ends without a window.
void Tguar_search_frm::EditClaim(bool isNew, bool viewOnly)
{
    int id = isNew ? 0 : m_claimId;
    if (!isNew && id <= 0)
        return;
    if (!ShowOwsGuarRequest(id, viewOnly, this))
        return;
    // The id must be stored before the search, because the search focuses the row whose VOUCHER_ID
    // equals m_claimId.
    m_claimId = id;
    btn_searchClick();
}

// Runs the window modally and returns when it is closed; without an owner it is placed over the
// active window.
void ShowWarrantyClaimSearch(QWidget *owner)
{
    Tguar_search_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
