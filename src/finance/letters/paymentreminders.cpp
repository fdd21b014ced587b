/*
 * Runs the window that collects overdue documents as reminder candidates, sums them by partner and
 * reminder type, and turns the sums into printed or sent reminders. ListGroups builds the grouped
 * query from the filter fields and keeps part of its conditions in m_itemConditions; loadItems
 * reuses them to list the single candidates behind the focused group. Generate creates candidates
 * through a stored procedure, and MakeReminders runs it first when needed, then hands group rows
 * to makeOne. Two flags are shared by the handlers: m_reloading silences focus changes caused by
 * requeries, and m_groupsUsedLast tells which grid a delete applies to. Closing passes through
 * done, which clears up leftover candidates.
 */
#include "finance/letters/paymentreminders.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "finance/letters/accountletters.h"
#include "finance/letters/remindercandidate.h"
#include "finance/letters/reminderwidgets.h"
#include "finance/letters/sentreminders.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/lookupadapters.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

// The literals hold accented letters in UTF-8, so they are converted explicitly before they go
// along with the text id.
QString prText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Three radio buttons from a text of three items; the first checked by index.
QButtonGroup *prRadios(QWidget *owner, const char *name, int textId, const char *items, int checked,
                       QWidget *&box)
{
    // The box goes back through the reference so that the caller can place it in a layout and hide
    // the whole choice at once. It also owns the group and the buttons.
    box = new QWidget(owner);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(box);
    const QStringList texts = DeskItems(textId, QString::fromUtf8(items).split(u','));
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts.at(i).trimmed(), box);
        r->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
        // The button id is the item's position, so "Vevő,Szállító,Mind" gives 0, 1 and 2. The
        // checkedId tests in the queries rely on this order; reordering the texts would change the
        // filters.
        group->addButton(r, i);
        layout->addWidget(r);
    }
    // The index has to be one of the ids just added, because button() returns null for an unknown
    // id.
    group->button(checked)->setChecked(true);
    return group;
}

// One general message for a failed stored procedure; Generate, makeOne and done use it and do not
// show the exception's own text. ListGroups differs and shows the error it caught.
void prServerFailed()
{
    AppMessageDlg(prText(1005809, "A szerver nem tudta végrehajtani a műveletet!"), mtError, mbOK);
}

} // namespace

Tfelszolitas_frm::Tfelszolitas_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("felszolitas_frm"));
    setWindowTitle(prText(1005807, "Felszólítás"));
    // Both queries are created before the controls, since the handlers and enableCommands below
    // read them without a null check.
    m_groups = NewDeskQuery(this, m_groupSource);
    m_items = NewDeskQuery(this, m_itemSource);
    dbc_tipus = new QComboBox(this);
    dbc_tipus->setObjectName(QStringLiteral("dbc_tipus"));
    FillReminderTypeChoice(dbc_tipus);
    // The callback closes the candidate list, so documents of the earlier partner do not stay on
    // screen beside a new one.
    MakeReminderPartnerBox(this, CE_partner, Memo1, customerId, [this] { m_items->Close(); });
    QWidget *sideBox = nullptr, *kindBox = nullptr;
    Ki_be_RadioGroup = prRadios(this, "Ki_be_RadioGroup", 1005195, "Vevő,Szállító,Mind", 0, sideBox);
    // The kind starts at 2, "Mind", while the made switch starts at 1, "Nem készült". The latter
    // has an effect only after the kind is set to 0.
    rg_tipus = prRadios(this, "rg_tipus", 1005818, "Autom.,Generált,Mind", 2, kindBox);
    rg_keszult = prRadios(this, "rg_keszult", 1005820, "Készült,Nem készült,Mind", 1, keszultBox);
    rd_gen = new TZDateEdit(this);
    rd_gen->setObjectName(QStringLiteral("rd_gen"));
    cbx_deleted_too = new QCheckBox(prText(9607019, "&Törölttek is"), this);
    cbx_deleted_too->setObjectName(QStringLiteral("cbx_deleted_too"));
    vdat = new TZDateEdit(this);
    vdat->setObjectName(QStringLiteral("vdat"));
    d_bank = new TZDateEdit(this);
    d_bank->setObjectName(QStringLiteral("d_bank"));
    meOsszeg = new QLineEdit(this);
    meOsszeg->setObjectName(QStringLiteral("meOsszeg"));
    meOsszeg->setAlignment(Qt::AlignRight);
    cb_CREDIT_MONITORING_DISABLED = new QCheckBox(prText(9607023, "Lejárt tartozás figyelés tiltott"), this);
    cb_CREDIT_MONITORING_DISABLED->setObjectName(QStringLiteral("cb_CREDIT_MONITORING_DISABLED"));
    // The third, partly checked state means that monitoring is no criterion: Generate sends null
    // for it. The box still starts unchecked, which is a criterion.
    cb_CREDIT_MONITORING_DISABLED->setTristate(true);
    cb_CREDIT_MONITORING_DISABLED->setCheckState(Qt::Unchecked);
    dbc_site = new TZDBCheckComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_site->SetExclusiveSelect(false);
    cb_printall = new QCheckBox(prText(9607024, "Egyszerre nyomtat"), this);
    cb_printall->setObjectName(QStringLiteral("cb_printall"));
    cb_attach_invoices = new QCheckBox(prText(9607037, "Számlák csatolása az e-mailhez"), this);
    cb_attach_invoices->setObjectName(QStringLiteral("cb_attach_invoices"));
    // The reminders go out by e-mail or ZIZ only where sending is enabled.
    Tdata_mod *dm = Tdata_mod::Instance();
    m_sending = dm && dm->IsZizOrEmailEnabled();
    cb_attach_invoices->setVisible(m_sending);
    // The saved choice is loaded even where the box is hidden, because done writes the box's state
    // back in either case. Without this, closing the window would overwrite the profile value with
    // false.
    if (dm) {
        cb_attach_invoices->setChecked(dm->ProfileReadBool(QStringLiteral("REMIND"), QStringLiteral("ATTACH_INVOICES"), false));
        if (m_sending)
            EnsureZizDM();
    }

    btn_search = DeskButton(this, "btn_search", 1005045, "&Keresés");
    btn_gen = DeskButton(this, "btn_gen", 9607025, "Új");
    bt_felsz = DeskButton(this, "bt_felsz", 9607026, "Felszólítás készítés");
    btn_del = DeskButton(this, "btn_del", 1000141, "Töröl");
    btn_mod = DeskButton(this, "btn_mod", 9607041, "Módosít");
    btn_contacts = DeskButton(this, "btn_contacts", 9607042, "Elérhetőségek");
    btn_cusdata = DeskButton(this, "btn_cusdata", 9607043, "Partner adatai");
    btn_sent = DeskButton(this, "btn_sent", 9607027, "Elküldöttek megt.");
    btn_view = DeskButton(this, "btn_view", 9607005, "Megnéz");
    btn_totals = DeskButton(this, "btn_totals", 9607028, "Összesenek lista");
    btn_items = DeskButton(this, "btn_items", 9607029, "Tétel lista");
    btn_exit = DeskButton(this, "btn_exit", 1000142, "Kilép");
    // Needs btn_exit to exist already, so it comes after the buttons and not beside the partner
    // box.
    SearchPartnerOnLeave(CE_partner, customerId, btn_exit);

    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(prText(9607001, "Felszólítás típus"), dbc_tipus), 0, 0);
    criteria->addWidget(dbc_tipus, 0, 1);
    criteria->addWidget(DeskLabel(prText(9607015, "Partner"), CE_partner), 1, 0);
    criteria->addWidget(CE_partner, 1, 1);
    criteria->addWidget(Memo1, 0, 2, 2, 2);
    criteria->addWidget(sideBox, 2, 0, 1, 2);
    criteria->addWidget(kindBox, 3, 0, 1, 2);
    criteria->addWidget(keszultBox, 4, 0, 1, 2);
    criteria->addWidget(DeskLabel(prText(9607018, "Generálás dátuma"), rd_gen), 4, 2);
    criteria->addWidget(rd_gen, 4, 3);
    criteria->addWidget(cbx_deleted_too, 2, 2);
    criteria->addWidget(DeskLabel(prText(9607020, "Fiz. hat. időig"), vdat), 0, 4);
    criteria->addWidget(vdat, 0, 5);
    criteria->addWidget(DeskLabel(prText(9607021, "Bank feldolgozás dátuma:"), d_bank), 1, 4);
    criteria->addWidget(d_bank, 1, 5);
    criteria->addWidget(DeskLabel(prText(9607022, "Összeg alatt:"), meOsszeg), 2, 4);
    criteria->addWidget(meOsszeg, 2, 5);
    criteria->addWidget(cb_CREDIT_MONITORING_DISABLED, 3, 4, 1, 2);
    criteria->addWidget(cb_printall, 4, 4, 1, 2);
    criteria->addWidget(cb_attach_invoices, 5, 4, 1, 2);
    siteLabel = DeskLabel(prText(9607033, "Telephely"), dbc_site);
    criteria->addWidget(siteLabel, 5, 0);
    criteria->addWidget(dbc_site, 5, 1);
    // The site choice only where there is more than one site.
    bool sites = false;
    // With one site there is nothing to choose, so the box appears from two sites on. A failed
    // list counts as no choice and does not keep the window from opening. Later code asks whether
    // the box is visible to decide if the site filter applies.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        try {
            dbc_site->SetListSource(base->GetSystemSitesDS());
            OpenLookupListQuiet(dbc_site);
            TDataSet *list = base->GetSystemSitesDS()->DataSet();
            sites = list && list->Active() && list->RecordCount() > 1;
        } catch (const std::exception &) {
            sites = false;
        }
    }
    dbc_site->setVisible(sites);
    siteLabel->setVisible(sites);
    for (QPushButton *b : {btn_contacts, btn_cusdata})
        b->setVisible(m_sending);
    criteria->addWidget(btn_search, 0, 6);
    criteria->addWidget(btn_gen, 1, 6);
    criteria->setColumnStretch(2, 1);

    auto *groupGrid = new TZcxGrid(this);
    tvGroups = groupGrid->CreateView();
    tvGroups->setObjectName(QStringLiteral("tvGroups"));
    AddDeskColumns(tvGroups, {{"cus_name", 9607015, "Partner"},
                              {"description", 9607001, "Felszólítás típus"},
                              {"riaszt_date", 9607032, "Riasztás dátuma"},
                              {"tipus", 9607030, "Típus"},
                              {"kintlevoseg", 9607008, "Kintlévőség"},
                              {"e_mail_check", 9607044, "E-mail"},
                              {"ziz_check", 9607045, "ZIZ"}});
    tvGroups->ColumnByFieldName(QStringLiteral("cus_name"))->SetWidth(240);
    // Several groups can be marked for one delete; DeleteOrToggle walks the selected rows.
    tvGroups->SetMultiSelect(true);
    tvGroups->SetDataSource(m_groupSource.get());
    // The contact columns say by a picture whether the partner can be reached that way.
    tvGroups->OnCellImage = [this](int row, int column) {
        const TZcxGridDBColumn *c = tvGroups->GetColumn(column);
        // The grid passes a view row, while the values are read by position in the dataset, so the
        // row is translated first. A row without a position gets no picture.
        const int position = tvGroups->RowPosition(row);
        if (!c || position < 0 || !m_groups->Active())
            return QIcon();
        const QString name = c->FieldName().toLower();
        if (name != QLatin1String("e_mail_check") && name != QLatin1String("ziz_check"))
            return QIcon();
        const TField *field = m_groups->FindField(name);
        return field ? ReminderContactImage(m_groups->ValueAt(position, field).toString()) : QIcon();
    };
    auto *itemGrid = new TZcxGrid(this);
    tvItems = itemGrid->CreateView();
    tvItems->setObjectName(QStringLiteral("tvItems"));
    AddDeskColumns(tvItems, {{"bizszam", 9607003, "Bizszám"},
                             {"site_code", 9607033, "Telephely"},
                             {"fiz_date", 1005494, "Fiz.hat.idő"},
                             {"kes_nap", 9607010, "Késés (nap)"},
                             {"kes_kamat", 9607031, "Késedelmi kamat"},
                             {"teljesosszeg", 9607011, "Teljes összeg"},
                             {"kintlevoseg", 9607008, "Kintlévőség"},
                             {"nyomtatando", 1005044, "Lista"}});
    tvItems->SetDataSource(m_itemSource.get());
    // The same three amounts are tried on both views. The group view has just kintlevoseg of them,
    // hence the check for a missing column.
    for (auto *view : {tvGroups, tvItems})
        for (const char *f : {"kintlevoseg", "teljesosszeg", "kes_kamat"})
            if (auto *c = view->ColumnByFieldName(QLatin1String(f)))
                c->DisplayFormat = QStringLiteral(",0;-,0");
    LayOutReminderWindow(this, criteria, groupGrid, itemGrid, {btn_totals, btn_view, btn_items, bt_felsz, btn_del, btn_mod, btn_contacts, btn_cusdata, btn_sent},
                         btn_exit);
    resize(1180, 660);

    // The made switch and its date count only for automatic candidates.
    const auto kindShown = [this] {
        const bool automatic = rg_tipus->checkedId() == 0;
        keszultBox->setVisible(automatic);
        rd_gen->setVisible(automatic);
    };
    // idClicked comes from the user's clicks and not from setChecked. Code that switches the kind
    // itself must therefore also hide or show the made switch and the date.
    connect(rg_tipus, &QButtonGroup::idClicked, this, kindShown);
    // Run once by hand to bring the controls in line with the starting kind; as that is "Mind",
    // both are hidden at first.
    kindShown();
    connect(btn_search, &QPushButton::clicked, this, &Tfelszolitas_frm::ListGroups);
    // Showing or hiding the deleted ones lists again at once, without the search button.
    connect(cbx_deleted_too, &QCheckBox::toggled, this, &Tfelszolitas_frm::ListGroups);
    connect(btn_gen, &QPushButton::clicked, this, [this] {
        if (Generate()) {
            // The new candidates are of the generated kind, so the filter moves there before
            // listing. The switch and the date are hidden here because setChecked does not trigger
            // kindShown.
            rg_tipus->button(1)->setChecked(true);
            keszultBox->setVisible(false);
            rd_gen->setVisible(false);
            ListGroups();
        }
    });
    connect(bt_felsz, &QPushButton::clicked, this, &Tfelszolitas_frm::MakeReminders);
    connect(btn_del, &QPushButton::clicked, this, &Tfelszolitas_frm::DeleteOrToggle);
    connect(btn_view, &QPushButton::clicked, this, &Tfelszolitas_frm::ViewDocument);
    connect(btn_mod, &QPushButton::clicked, this, &Tfelszolitas_frm::EditCurrent);
    connect(btn_contacts, &QPushButton::clicked, this, &Tfelszolitas_frm::CheckContacts);
    connect(btn_cusdata, &QPushButton::clicked, this, &Tfelszolitas_frm::EditCustomer);
    // Keys on the commands: Ctrl+Enter edits a listed candidate, Enter takes its type and
    // partner into the filters and searches, "." hides or deletes as "Töröl" does.
    for (QWidget *w : std::initializer_list<QWidget *>{btn_mod, btn_del, cbx_deleted_too})
        w->installEventFilter(this);
    connect(btn_sent, &QPushButton::clicked, this,
            [this] { ShowSentDemandNotes(this, customerId, QString(), QString(), QString(), QString(), 0); });
    connect(btn_totals, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvGroups, prText(9607028, "Összesenek lista"), windowTitle(), true, true);
    });
    connect(btn_items, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvItems, prText(9607029, "Tétel lista"), windowTitle(), true, true);
    });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvGroups, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        // A requery moves the focused row too. Without this test it would start further loads and
        // change which grid counts as last used.
        if (m_reloading)
            return;
        m_groupsUsedLast = true;
        loadItems();
    });
    connect(tvItems, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (m_reloading)
            return;
        m_groupsUsedLast = false;
        enableCommands();
    });
    // Both views are watched for FocusIn, so that entering a grid without changing its row also
    // counts as using it.
    tvGroups->installEventFilter(this);
    tvItems->installEventFilter(this);
    enableCommands();
}

// The data sources are members and go before the base class deletes the child widgets. The views
// are cut off from them here so that they do not hold sources that are already gone.
Tfelszolitas_frm::~Tfelszolitas_frm()
{
    tvGroups->SetDataSource(nullptr);
    tvItems->SetDataSource(nullptr);
}

// Sets the partner filter and its display but does not search; the lists stay as they are until
// ListGroups runs.
void Tfelszolitas_frm::SetCustomer(int id)
{
    customerId = id;
    DisplayCustomer(id, 0, CE_partner, Memo1);
}

// Builds the grouped query piece by piece, each active filter adding its text and its parameter
// together. Rows are summed by partner, type, day and kind: two generated candidates of 1000 and
// 500 that agree in these make one row of 1500, while an automatic one of the same partner gets a
// row of its own. On a database error the message is shown and the detail list is not reloaded.
void Tfelszolitas_frm::ListGroups()
{
    // The partner's name is read before the query is reopened, since the row number means nothing
    // in the new result.
    const int previous = ReminderFocusedRow(tvGroups, m_groups.get());
    const QString previousName = ReminderRowValue(m_groups.get(), previous, "cus_name").toString();
    // An empty ert_tipus marks an automatic candidate, any other value a generated one. The
    // filters, loadItems, enableCommands and MakeReminders use the same test.
    const QString kind = QStringLiteral("case when r.ert_tipus is null then :pauto else :pgen end");
    const QString name = QStringLiteral("paramsname('FELSZOLITAS_TIPUS', :langid, r.felsz_tipus_id)");
    // "where 1 = 1" lets each condition below start with " and ", whichever of them is the first.
    // The two contact columns come back empty here and are filled by CheckContacts.
    QString sql = QStringLiteral(
                      "select c.cus_name, c.cus_mobil, c.main_email cus_email, %1 description, trunc(r.riaszt_date) "
                      "riaszt_date, r.cus_id, r.felsz_tipus_id, r.ert_tipus, %2 tipus, f.default_format_id, "
                      "nvl(f.e_mail, 'n') e_mail, nvl(f.ziz, 'n') ziz, '' e_mail_check, '' ziz_check, "
                      "sum(r.kintlevoseg) kintlevoseg "
                      "from riasztasok r join customer c on c.cus_id = r.cus_id "
                      "left join felszolitas_tipus f on f.felsz_tipus_id = r.felsz_tipus_id "
                      "left join customer_account a on a.account_id = r.biz_id "
                      "left join invoice i on i.inv_id = a.inv_id where 1 = 1")
                      .arg(name, kind);
    QList<QPair<QString, QVariant>> params{{QStringLiteral("langid"), ReminderLanguage()},
                                           {QStringLiteral("pauto"), prText(1005815, "Automatikus")},
                                           {QStringLiteral("pgen"), prText(1005816, "Generált")}};
    if (const int type = dbc_tipus->currentData().toInt(); type > 0) {
        sql += QStringLiteral(" and r.felsz_tipus_id = :ptype");
        params.append({QStringLiteral("ptype"), type});
    }
    // The side, the hidden rows and the date are kept in variables of their own because loadItems
    // needs exactly these texts again. They refer to the alias r, which both queries give to
    // riasztasok.
    const QString sideCondition = Ki_be_RadioGroup->checkedId() == 0   ? QStringLiteral(" and r.vevo_szalloto = 'v'")
                                  : Ki_be_RadioGroup->checkedId() == 1 ? QStringLiteral(" and r.vevo_szalloto = 's'")
                                                                       : QString();
    sql += sideCondition;
    if (rg_tipus->checkedId() == 0)
        sql += QStringLiteral(" and r.ert_tipus is null");
    else if (rg_tipus->checkedId() == 1)
        sql += QStringLiteral(" and r.ert_tipus is not null");
    if (customerId > 0) {
        sql += QStringLiteral(" and r.cus_id = :pcus");
        params.append({QStringLiteral("pcus"), customerId});
    }
    // A filled nyomtatando marks a candidate that was taken off the list, so an empty one is
    // required unless the deleted ones are asked for.
    const QString hiddenCondition = cbx_deleted_too->isChecked() ? QString() : QStringLiteral(" and r.nyomtatando is null");
    sql += hiddenCondition;
    // The made state is tested for automatic candidates alone, matching the visibility of the
    // switch: a filled ert_fej_id counts as made, an empty one as not made, and "Mind" adds
    // nothing.
    if (rg_tipus->checkedId() == 0) {
        if (rg_keszult->checkedId() == 0)
            sql += QStringLiteral(" and r.ert_fej_id is not null");
        else if (rg_keszult->checkedId() == 1)
            sql += QStringLiteral(" and r.ert_fej_id is null");
    }
    QString dateCondition;
    // The date field keeps its value when it is hidden, so the kind is tested as well. The
    // condition text and its parameter are added together, or neither is.
    if (const QDate from = DeskDay(rd_gen); rg_tipus->checkedId() == 0 && from.isValid()) {
        dateCondition = QStringLiteral(" and trunc(r.riaszt_date) >= :pgendate");
        params.append({QStringLiteral("pgendate"), from});
    }
    sql += dateCondition;
    // isVisibleTo asks whether the box would show inside the window, so the answer does not depend
    // on the window itself being on screen yet.
    if (dbc_site->isVisibleTo(this))
        AppendCheckComboFilter(qiro::CheckComboOf(dbc_site), QStringLiteral(" and "), QStringLiteral("i.site_id"), sql,
                               false, false);
    // The grouping repeats the computed columns of the select with the same %1 and %2 texts,
    // because a column that is not summed must appear here in the same form. A change to one of
    // them has to be made in both places.
    sql += QStringLiteral(" group by c.cus_name, c.cus_mobil, c.main_email, %1, trunc(r.riaszt_date), r.cus_id, "
                          "r.felsz_tipus_id, r.ert_tipus, %2, f.default_format_id, nvl(f.e_mail, 'n'), "
                          "nvl(f.ziz, 'n') order by c.cus_name, %1")
               .arg(name, kind);
    // From here until the row is set, focus changes are the requery's own and must not load
    // candidates.
    m_reloading = true;
    try {
        ReopenDeskQuery(m_groups.get(), sql, params);
    } catch (const std::exception &e) {
        m_reloading = false;
        md::ShowRegisterError(this, e);
        return;
    }
    // The partner that was current stays current.
    int current = 0;
    // Takes the partner's first row in the new result. If the name is no longer listed, current
    // stays 0 and the first group gets the focus.
    if (const TField *f = m_groups->FindField(QStringLiteral("cus_name")); f && !previousName.isEmpty())
        for (int i = 0; i < m_groups->RecordCount(); ++i)
            if (m_groups->ValueAt(i, f).toString() == previousName) {
                current = i;
                break;
            }
    if (!m_groups->IsEmpty())
        tvGroups->SetFocusedRowIndex(current);
    // Cleared before loadItems, which raises the flag again for its own requery and then puts back
    // the value it found.
    m_reloading = false;
    // The candidates' own conditions: the side, the hidden ones and the date.
    m_itemConditions = sideCondition + hiddenCondition + dateCondition;
    // Has to follow the assignment of m_itemConditions; otherwise the candidates would be filtered
    // by the previous search. The call is explicit because the focus handler was silenced.
    loadItems();
    enableCommands();
}

// Lists the single candidates of the focused group, using the group's type, partner and kind plus
// the conditions saved by the last ListGroups. Without a focused group the list is closed. The
// candidate that was current is looked up again by its id, and the first row is taken if it is
// gone.
void Tfelszolitas_frm::loadItems()
{
    // Reloading moves the candidates' current row; that is no choice of the user's.
    const bool reloading = std::exchange(m_reloading, true);
    // The guard restores the flag on the early return and also when the query throws, so the focus
    // handlers cannot stay silenced.
    const auto restore = qScopeGuard([this, reloading] { m_reloading = reloading; });
    const int group = ReminderFocusedRow(tvGroups, m_groups.get());
    if (group < 0) {
        m_items->Close();
        enableCommands();
        return;
    }
    const auto g = [&](const char *f) { return ReminderRowValue(m_groups.get(), group, f); };
    // Read before the query is reopened, while the old rows are still there.
    const int previous = ReminderRowValue(m_items.get(), ReminderFocusedRow(tvItems, m_items.get()), "riasztas_id").toInt();
    QList<QPair<QString, QVariant>> params{{QStringLiteral("langid"), ReminderLanguage()},
                                           {QStringLiteral("pauto"), prText(1005815, "Automatikus")},
                                           {QStringLiteral("pgen"), prText(1005816, "Generált")},
                                           {QStringLiteral("ptype"), g("felsz_tipus_id")},
                                           {QStringLiteral("pcus"), g("cus_id")}};
    QString sql = QStringLiteral(
        "select c.cus_name, paramsname('FELSZOLITAS_TIPUS', :langid, r.felsz_tipus_id) description, r.kes_nap, "
        "r.kes_kamat, r.riaszt_date, r.bizszam, r.site_code, r.kintlevoseg, trunc(r.fiz_date) fiz_date, r.biz_tip, "
        "r.biz_id, r.teljesosszeg, r.kesl_dat, r.riasztas_id, r.nyomtatando, r.vevo_szalloto, r.felsz_tipus_id, "
        "r.ert_tipus, case when r.ert_tipus is null then :pauto else :pgen end tipus, a.inv_id, "
        "a.misc_document_guid from riasztasok r join customer c on c.cus_id = r.cus_id "
        "left join customer_account a on a.account_id = r.biz_id "
        "where r.felsz_tipus_id = :ptype and r.cus_id = :pcus");
    // A null cannot be matched with "=", so an automatic group needs "is null" and has no
    // parameter, while a generated one is matched by its value.
    if (g("ert_tipus").toString().isEmpty()) {
        sql += QStringLiteral(" and r.ert_tipus is null");
    } else {
        sql += QStringLiteral(" and r.ert_tipus = :pert");
        params.append({QStringLiteral("pert"), g("ert_tipus")});
    }
    const QString &conditions = m_itemConditions;
    sql += conditions;
    // The saved text names :pgendate only if a date was set for the search, and the parameter list
    // has to agree with the names in the query.
    if (conditions.contains(QLatin1String(":pgendate")))
        params.append({QStringLiteral("pgendate"), DeskDay(rd_gen)});
    sql += QStringLiteral(" order by r.bizszam");
    ReopenDeskQuery(m_items.get(), sql, params);
    // The mark is empty in every row while the deleted ones are left out, so its column appears
    // only together with them.
    if (auto *c = tvItems->ColumnByFieldName(QStringLiteral("nyomtatando")))
        c->SetVisible(cbx_deleted_too->isChecked());
    int current = 0;
    if (const TField *f = m_items->FindField(QStringLiteral("riasztas_id")))
        for (int i = 0; i < m_items->RecordCount(); ++i)
            if (m_items->ValueAt(i, f).toInt() == previous) {
                current = i;
                break;
            }
    if (!m_items->IsEmpty())
        tvItems->SetFocusedRowIndex(current);
    enableCommands();
}

// Handles the shortcut keys of the two buttons and the check box, and notes which grid receives
// the focus. A handled key returns true, so the button does not react to it as well; focus events
// go on to the base class.
bool Tfelszolitas_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Which grid the user was in last decides what "Töröl" removes.
    if (event->type() == QEvent::KeyPress &&
        (watched == btn_mod || watched == btn_del || watched == cbx_deleted_too)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int item = ReminderFocusedRow(tvItems, m_items.get());
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Tested before the plain Enter, which would otherwise match as well. The key is consumed
        // even if there is no candidate or it is a hidden one, and then nothing is opened.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            if (item >= 0 && ReminderRowValue(m_items.get(), item, "nyomtatando").toString().isEmpty())
                EditCurrent();
            return true;
        }
        if (enter && item >= 0) {
            // findData gives -1 for a type that is not in the list; qMax turns that into the first
            // entry.
            dbc_tipus->setCurrentIndex(qMax(0, dbc_tipus->findData(ReminderRowValue(m_items.get(), item, "felsz_tipus_id"))));
            CE_partner->setText(ReminderRowValue(m_items.get(), item, "cus_name").toString());
            int id = 0;
            // The id starts at 0 and the filter changes only when a partner was really chosen;
            // otherwise the earlier customerId stays in force for the search.
            if (ChooseCustomer(id, CE_partner, Memo1, nullptr, false, false) && id > 0)
                customerId = id;
            ListGroups();
            return true;
        }
        if (key->text() == QLatin1String(".") && item >= 0) {
            DeleteOrToggle();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && (watched == tvGroups || watched == tvItems)) {
        m_groupsUsedLast = watched == tvGroups;
        enableCommands();
    }
    return TZForm::eventFilter(watched, event);
}

// Sets the buttons and the delete caption from the two focused rows and the grid used last. It has
// to run after each change of these, which is why the loads and the focus handlers end with it.
void Tfelszolitas_frm::enableCommands()
{
    const bool groups = m_groups->Active() && !m_groups->IsEmpty();
    for (QPushButton *b : {btn_totals, btn_view, btn_items, bt_felsz, btn_contacts})
        b->setEnabled(groups);
    const int group = ReminderFocusedRow(tvGroups, m_groups.get());
    btn_cusdata->setEnabled(m_groupsUsedLast && ReminderRowValue(m_groups.get(), group, "cus_id").toInt() > 0);
    const int item = ReminderFocusedRow(tvItems, m_items.get());
    const bool generated = item >= 0 && !ReminderRowValue(m_items.get(), item, "ert_tipus").toString().isEmpty();
    // A group can be deleted whatever its kind, a single candidate only if it was generated.
    btn_del->setEnabled(groups && (m_groupsUsedLast || generated));
    const bool supplier = item >= 0 && ReminderRowValue(m_items.get(), item, "vevo_szalloto").toString() == QLatin1String("s");
    // Editing is open for generated candidates and for supplier side ones, the latter even if they
    // are automatic.
    btn_mod->setEnabled(groups && (generated || supplier));
    // On a hidden candidate the same button restores, so its caption follows the mark of the
    // focused row.
    const bool hidden = item >= 0 && !ReminderRowValue(m_items.get(), item, "nyomtatando").toString().isEmpty();
    btn_del->setText(hidden ? prText(1000143, "Visszaállít") : prText(1000141, "Töröl"));
}

// Creates candidates from the filter fields, not from the focused row. Returns false if the user
// declines or the server fails, and the callers then leave the lists alone.
bool Tfelszolitas_frm::Generate()
{
    // The bank date is not a parameter of this procedure; makeOne sends it later. It is asked
    // about here, before any candidates are created.
    if (!DeskDay(d_bank).isValid() &&
        AppMessageDlg(prText(1005821, "Nincs megadva a bank feldolgozás dátuma. Folytatja?"), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return false;
    const int type = dbc_tipus->currentData().toInt();
    const QDate deadline = DeskDay(vdat);
    const double limit = AccountTypedAmount(meOsszeg).ToDouble();
    const Qt::CheckState monitoring = cb_CREDIT_MONITORING_DISABLED->checkState();
    // An unset type, deadline or partner goes as null and not as 0 or an empty date. The limit and
    // the sites are left out altogether when they are not given.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("ptipus"), 1},
        {QStringLiteral("pfelsz_tipus"), type > 0 ? QVariant(type) : QVariant()},
        {QStringLiteral("pdatum"), deadline.isValid() ? QVariant(deadline) : QVariant()},
        {QStringLiteral("pcus"), customerId > 0 ? QVariant(customerId) : QVariant()},
        {QStringLiteral("pdisabled_monitoring"),
         monitoring == Qt::PartiallyChecked ? QVariant()
                                            : QVariant(monitoring == Qt::Checked ? QStringLiteral("n") : QStringLiteral("y"))}};
    if (limit > 0)
        params.append({QStringLiteral("plimit"), limit});
    QString sites;
    if (dbc_site->isVisibleTo(this))
        GetCheckComboKeyList(qiro::CheckComboOf(dbc_site), false, sites);
    if (!sites.isEmpty())
        params.append({QStringLiteral("psite_id"), sites});
    try {
        md::RunRegisterProc(QStringLiteral("riasztas_generalas"), params);
    } catch (const std::exception &) {
        prServerFailed();
        return false;
    }
    return true;
}

// Makes the reminder of one group: the procedure creates it and returns its id, then it is printed
// and, where sending is enabled, sent. position is a dataset position in m_groups, so the query
// must not be reopened between collecting positions and calling this. printAll reaches only the
// fixed form.
bool Tfelszolitas_frm::makeOne(int position, bool printAll)
{
    const auto g = [&](const char *f) { return ReminderRowValue(m_groups.get(), position, f); };
    const QDate bank = DeskDay(d_bank);
    int head = 0;
    try {
        head = md::RunRegisterProc(QStringLiteral("FELSZ_GENERALAS"),
                                   {{QStringLiteral("ptipus"), 1},
                                    {QStringLiteral("pfelsz_tipus"), g("felsz_tipus_id")},
                                    {QStringLiteral("pcus"), g("cus_id")},
                                    {QStringLiteral("pbankdate"), bank.isValid() ? QVariant(bank) : QVariant()}},
                                   {QStringLiteral("pid")})
                   .value(QStringLiteral("pid"))
                   .toInt();
    } catch (const std::exception &) {
        prServerFailed();
        return false;
    }
    // Without a valid id there is nothing to print or send, so the group ends here without a
    // message.
    if (head <= 0)
        return false;
    // A default format id below 1, which includes an empty one, means that the type has no format
    // of its own, and the fixed form is printed.
    if (g("default_format_id").toInt() < 1)
        PrintFixedReminder(this, head, printAll);
    else
        PrintDemandNote(this, head);
    // The two ways are independent: a type with "y" in both flags is sent by both, one with "n" in
    // both is only printed.
    if (m_sending) {
        if (g("e_mail").toString() == QLatin1String("y"))
            SendDemandNoteByEmail(this, head, cb_attach_invoices->isChecked());
        if (g("ziz").toString() == QLatin1String("y"))
            SendDemandNoteByZiz(this, head);
    }
    return true;
}

// Makes reminders for the focused group or for all the listed ones. When the focused candidate is
// automatic, or no candidate list is open, candidates are generated first and the generated list
// takes the place of the current one; the work then goes on with that.
void Tfelszolitas_frm::MakeReminders()
{
    const int item = ReminderFocusedRow(tvItems, m_items.get());
    if (!m_items->Active() || (item >= 0 && ReminderRowValue(m_items.get(), item, "ert_tipus").toString().isEmpty())) {
        if (!Generate())
            return;
        rg_tipus->button(1)->setChecked(true);
        keszultBox->setVisible(false);
        rd_gen->setVisible(false);
        ListGroups();
    }
    // Checked after the possible new listing, since generating may have found nothing.
    if (!m_groups->Active() || m_groups->IsEmpty())
        return;
    // Both the check box and a Yes are needed for the whole list. After a No the focused group's
    // reminder is still made.
    bool all = false;
    if (cb_printall->isChecked())
        all = AppMessageDlg(prText(1005853, "Minden listázott csoportra elkészíti a felszólítást?"), mtConfirmation,
                            mbYes | mbNo) == mrYes;
    QList<int> positions;
    if (all)
        for (int i = 0; i < m_groups->RecordCount(); ++i)
            positions << i;
    else
        positions << ReminderFocusedRow(tvGroups, m_groups.get());
    // The results are not used, so a group that fails does not stop the ones after it. The list is
    // read again only after the loop, because the positions belong to the current result.
    for (int position : positions)
        makeOne(position, all);
    ListGroups();
}

// Works on the grid used last. Groups are deleted from the table; a single candidate is only
// marked as hidden, or restored if it already was, and can therefore be brought back.
void Tfelszolitas_frm::DeleteOrToggle()
{
    if (m_groupsUsedLast) {
        QList<int> rows = tvGroups->SelectedRows();
        // With nothing marked, the focused row is the one to delete.
        if (rows.isEmpty())
            rows << tvGroups->FocusedRowIndex();
        for (int row : rows) {
            const int position = row >= 0 ? tvGroups->RowPosition(row) : -1;
            const int customer = ReminderRowValue(m_groups.get(), position, "cus_id").toInt();
            // Rows that yield no partner id are skipped, as the id is the one condition the delete
            // always has.
            if (customer <= 0)
                continue;
            const int type = ReminderRowValue(m_groups.get(), position, "felsz_tipus_id").toInt();
            // The type condition and its parameter are added together. With type 5 the statement
            // removes the partner's rows of type 5; with no type it has the partner condition
            // alone.
            md::RegisterExec(QStringLiteral("delete from riasztasok where cus_id = :pcus") +
                                 (type > 0 ? QStringLiteral(" and felsz_tipus_id = :ptype") : QString()),
                             type > 0 ? QList<QPair<QString, QVariant>>{{QStringLiteral("pcus"), customer},
                                                                        {QStringLiteral("ptype"), type}}
                                      : QList<QPair<QString, QVariant>>{{QStringLiteral("pcus"), customer}});
        }
        ListGroups();
        return;
    }
    const int item = ReminderFocusedRow(tvItems, m_items.get());
    const int id = ReminderRowValue(m_items.get(), item, "riasztas_id").toInt();
    if (id <= 0)
        return;
    const bool hidden = !ReminderRowValue(m_items.get(), item, "nyomtatando").toString().isEmpty();
    if (AppMessageDlg(hidden ? prText(1001095, "Visszaállítja a tételt?") : prText(1001094, "Törli a tételt?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Hiding writes "n" and restoring writes null. The lists test only whether the field is empty.
    md::RegisterExec(hidden ? QStringLiteral("update riasztasok set nyomtatando = null where riasztas_id = :pid")
                            : QStringLiteral("update riasztasok set nyomtatando = 'n' where riasztas_id = :pid"),
                     {{QStringLiteral("pid"), id}});
    ListGroups();
}

// Copies the focused candidate into a record for the editing window and lists again if that
// reports a change.
void Tfelszolitas_frm::EditCurrent()
{
    const int item = ReminderFocusedRow(tvItems, m_items.get());
    if (item < 0)
        return;
    const auto v = [&](const char *f) { return ReminderRowValue(m_items.get(), item, f); };
    TReminderCandidate c;
    c.id = v("riasztas_id").toInt();
    c.daysLate = v("kes_nap").toInt();
    c.side = v("vevo_szalloto").toString();
    c.noReminderUntil = v("kesl_dat").toDate();
    c.listFlag = v("nyomtatando").toString();
    c.site = v("site_code").toString();
    c.documentNumber = v("bizszam").toString();
    c.partnerName = v("cus_name").toString();
    // The amounts are shown as whole numbers.
    c.fullAmount = qRound64(v("teljesosszeg").toDouble());
    // qRound64 rounds to the nearest whole number, so 1499.6 is passed on as 1500.
    c.outstanding = qRound64(v("kintlevoseg").toDouble());
    c.interest = qRound64(v("kes_kamat").toDouble());
    c.typeId = v("felsz_tipus_id").toInt();
    if (EditReminderRecord(this, c, ReminderLanguage(), 1))
        ListGroups();
    // Moving the focus to the candidates also makes them the grid used last, so a following delete
    // applies to the candidate and not to the group.
    tvItems->setFocus();
}

// Fills the two contact columns of the listed groups, from the e-mail address and the mobile
// number the query already holds. The marks last until the next ListGroups, whose select returns
// these columns empty.
void Tfelszolitas_frm::CheckContacts()
{
    if (!m_groups->Active())
        return;
    TField *email = m_groups->FindField(QStringLiteral("e_mail_check"));
    TField *ziz = m_groups->FindField(QStringLiteral("ziz_check"));
    if (!email || !ziz)
        return;
    // The loop moves the dataset's current row through the whole list, so the focused row is noted
    // first and set again at the end, with the focus handlers silenced meanwhile.
    const int current = ReminderFocusedRow(tvGroups, m_groups.get());
    const bool reloading = std::exchange(m_reloading, true);
    for (m_groups->First(); !m_groups->Eof(); m_groups->Next()) {
        // A value of spaces counts as missing: "  " is trimmed to nothing and gives "n".
        const auto has = [this](const char *f) {
            return !m_groups->FindField(QLatin1String(f))->AsString().trimmed().isEmpty() ? QStringLiteral("y")
                                                                                        : QStringLiteral("n");
        };
        m_groups->Edit();
        email->SetValue(has("cus_email"));
        ziz->SetValue(has("cus_mobil"));
        m_groups->Post();
    }
    if (current >= 0)
        tvGroups->SetFocusedRowIndex(current);
    // Puts back the earlier value instead of false, so a call made during another reload does not
    // end the silence too soon.
    m_reloading = reloading;
}

// Opens the partner choice on the focused group's partner, then rebuilds the list and the contact
// marks, as the address or the number may have changed.
void Tfelszolitas_frm::EditCustomer()
{
    const int group = ReminderFocusedRow(tvGroups, m_groups.get());
    const int customer = ReminderRowValue(m_groups.get(), group, "cus_id").toInt();
    if (customer <= 0)
        return;
    TCustomerChooseOptions options;
    options.InitialCusId = customer;
    options.Owner = this;
    int id = customer;
    ChooseCustomer(id, options);
    // The order matters: ListGroups empties the contact columns, so CheckContacts has to come
    // after it.
    ListGroups();
    CheckContacts();
    // The partner's row again.
    const TField *f = m_groups->FindField(QStringLiteral("cus_id"));
    // ListGroups looks for the partner by name, which the editing may have changed; the id finds
    // the row in that case too.
    for (int i = 0; f && i < m_groups->RecordCount(); ++i)
        if (m_groups->ValueAt(i, f).toInt() == customer) {
            tvGroups->SetFocusedRowIndex(i);
            break;
        }
}

// Opens the document behind the focused candidate: an invoice if the type is "S" and there is an
// invoice id, else the miscellaneous document if it has a guid. With neither, nothing happens.
void Tfelszolitas_frm::ViewDocument()
{
    const int item = ReminderFocusedRow(tvItems, m_items.get());
    if (item < 0)
        return;
    const auto v = [&](const char *f) { return ReminderRowValue(m_items.get(), item, f); };
    if (v("biz_tip").toString() == QLatin1String("S") && v("inv_id").toInt() > 0) {
        // A late item on the supplier side is the supplier's invoice; the customer side's is ours.
        int id = v("inv_id").toInt();
        if (v("vevo_szalloto").toString() == QLatin1String("s"))
            TPartsServices::ShowSupplierInvoice(this, 0, id);
        else
            ShowSellInvoice(this, 0, id, QString(), false, true, false, false, false, false, 0, false, false,
                            QString());
    } else if (!v("misc_document_guid").toString().isEmpty()) {
        TFinanceServices::ShowMiscDocument(this, QStringLiteral("view"), v("misc_document_guid").toString());
    }
}

// The accept and reject paths of a dialog both end here, so the clearing up runs whichever way the
// window is closed. A server failure is reported but does not keep it open.
void Tfelszolitas_frm::done(int result)
{
    // The user's generated candidates that no reminder was made of go with the window.
    try {
        // Without a data module there is no logged in user to name, and 0 is passed.
        md::RunRegisterProc(QStringLiteral("riasztas_del"),
                            {{QStringLiteral("puser"), Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0}});
    } catch (const std::exception &) {
        prServerFailed();
    }
    m_groups->Close();
    m_items->Close();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteBool(QStringLiteral("REMIND"), QStringLiteral("ATTACH_INVOICES"), cb_attach_invoices->isChecked());
    TZForm::done(result);
}

// "y" gives the tick and "n" the cross. An empty value, as before CheckContacts has run, gives no
// picture, so "not checked" can be told from "not reachable".
QIcon ReminderContactImage(const QString &value)
{
    if (value == QLatin1String("y"))
        return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (value == QLatin1String("n"))
        return QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton);
    return QIcon();
}

// Either of the two account rights is enough; with neither, the call returns without a message.
// The window is modal, so the caller goes on only after it is closed.
void ShowPaymentReminders(QWidget *owner, int customerId)
{
    if (!DeskRightGranted(QStringLiteral("account_mod_customer")) &&
        !DeskRightGranted(QStringLiteral("account_mod_supplier")))
        return;
    Tfelszolitas_frm w(owner ? owner : QApplication::activeWindow());
    // For a given partner the window opens with the generated kind chosen, and the made switch and
    // date are hidden by hand to match. Nothing is listed until the user searches.
    if (customerId > 0) {
        w.SetCustomer(customerId);
        w.rg_tipus->button(1)->setChecked(true);
        w.keszultBox->setVisible(false);
        w.rd_gen->setVisible(false);
    }
    w.exec();
}

void RegisterPaymentReminders()
{
    TModuleOpeners::Register(QStringLiteral("Open_felszolitas"), [](QWidget *owner, const QVariantList &args) {
        // value(0) on an empty argument list gives an invalid variant, which converts to 0, so the
        // window opens without a chosen partner.
        ShowPaymentReminders(owner, args.value(0).toInt());
        return true;
    });
}
