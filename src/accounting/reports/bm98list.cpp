/*
 * Lists the reports the user may run or edit and starts running, editing, creating, changing,
 * copying or deleting them. The combo box holds the trimmed ids while m_list, the open query
 * behind it, supplies the other fields, so both have to stand on the same report; currentChanged()
 * and SelectReport() see to that. The header dialog works on the list window's mode, copyCounter
 * and copySources, which the window sets before building it, and on OK it calls the stored
 * procedures and reselects the report. Opening a report, for whatever purpose, goes through
 * MAKE_lista(). One list window is open at a time, tracked by g_list.
 */
#include "accounting/reports/bm98list.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/bmikonstans.h"
#include "accounting/reports/kmrepedit.h"
#include "accounting/reports/repeditstartfrm.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/repwidgets.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the window is destroyed, which happens on closing because
// of WA_DeleteOnClose. ShowReportList() can therefore test it without a stale pointer.
QPointer<TfrmBM98_New> g_list;

const QString kRepAllEdit = QStringLiteral("konyvfunc_all_rip_edit");
const QString kRepAllRun = QStringLiteral("konyvfunc_all_rip_fut");
const QString kRepUserEdit = QStringLiteral("konyvfunc_felh_riport_edit");


QVariant repRunProc(const QString &name, const QList<QPair<QString, QVariant>> &inputs, const QString &output = {})
{
    // Without a data module the call ends in an exception, so code after a repRunProc() call runs
    // only when the procedure was really called.
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m)
        throw Exception(QStringLiteral("%1: no session").arg(name));
    return m->Proc(name, inputs, output);
}


TZButton *repButton(QWidget *parent, QBoxLayout *row, const char *name, const char *text)
{
    TZButton *b = KMMakeButton(parent, name, 0, text);
    row->addWidget(b);
    return b;
}

// A :pid of one space switches the first condition off and lists reports of every zentho_id. A
// report is listed if the user may run that very report or holds one of the two rights over all
// reports. need_dims counts the report's rows in k_bm98_fej_ciklus; btnListaClick() chooses the
// run dialog by it.
const QStringList kRepListSql = {
    QStringLiteral("select f.k_bm98fej_id, f.k_bm98fej_cim, f.zentho_id,"),
    QStringLiteral("  (select count(*) from k_bm98_fej_ciklus c where rtrim(c.head_id) = rtrim(f.k_bm98fej_id)) "
                   "need_dims,"),
    QStringLiteral("  nvl(f.orientation, 'P') orientation, f.round_type"),
    QStringLiteral("from k_bm98_fej f"),
    QStringLiteral("where (f.zentho_id = :pid or :pid = ' ')"),
    QStringLiteral("  and (ZSM_QIRO.GET_SM_RIGHT('konyvfunc_felh_riport_fut', get_table_id('K_BM98_FEJ'), "
                   "f.k_bm98fej_id, get_ugyi_id, null) = 1"),
    QStringLiteral("    or ZSM_QIRO.GET_SM_RIGHT('konyvfunc_all_rip_edit', null, null, get_ugyi_id, null) = 1"),
    QStringLiteral("    or ZSM_QIRO.GET_SM_RIGHT('konyvfunc_all_rip_fut', null, null, get_ugyi_id, null) = 1)"),
    QStringLiteral("order by f.k_bm98fej_cim"),
};

} // namespace

TfrmBM98_New::TfrmBM98_New(QWidget *parent) : TZForm(parent, Qt::Window)
{
    SetName(QStringLiteral("frmBM98_New"));
    setWindowTitle(QStringLiteral("Riportok"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Lista neve:"), this));
    fejgr_kombo = new QComboBox(this);
    fejgr_kombo->setObjectName(QStringLiteral("fejgr_kombo"));
    fejgr_kombo->setMinimumWidth(420);
    outer->addWidget(fejgr_kombo);
    auto *row1 = new QHBoxLayout;
    btnUj = repButton(this, row1, "btnUj", "Uj lista");
    btnModosit = repButton(this, row1, "btnModosit", "Módosit");
    btnTorles = repButton(this, row1, "btnTorles", "Törlés");
    btnMasolas = repButton(this, row1, "btnMasolas", "Másolás");
    outer->addLayout(row1);
    auto *row2 = new QHBoxLayout;
    btnLista = repButton(this, row2, "btnLista", "Lista");
    btnSzerkesztes = repButton(this, row2, "btnSzerkesztes", "Szerkesztés");
    btnJogosultsag = repButton(this, row2, "btnJogosultsag", "Jogosultság");
    btnBezaras = repButton(this, row2, "btnBezaras", "Bezárás");
    outer->addLayout(row2);
    connect(btnUj, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnUjClick(); }); });
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnModositClick(); }); });
    connect(btnTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnTorlesClick(); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnListaClick(); }); });
    connect(btnSzerkesztes, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { btnSzerkesztesClick(); }); });
    connect(btnMasolas, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnMasolasClick(); }); });
    connect(btnBezaras, &QAbstractButton::clicked, this, &QWidget::close);
    // Clearing and refilling the combo fires this signal for half-built states; m_filling holds it
    // back until refresh_lista_fej() has finished.
    connect(fejgr_kombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            currentChanged();
    });
    TKMDataModule *km = TKMDataModule::Ensure();
    // Has to exist before refresh_lista_fej() below, which closes and reopens it.
    m_list = KMMakeQuery(km ? km->Session() : nullptr, kRepListSql);
    TDMRepedit::Ensure();
    refresh_lista_fej();
}

// Defined here and not in the header, where TZRpcClientDBQuery is only declared: the unique_ptr
// needs the complete type to delete the query.
TfrmBM98_New::~TfrmBM98_New() = default;

QString TfrmBM98_New::CurrentId() const
{
    // With no current item currentData() is an invalid QVariant, which gives an empty string.
    return fejgr_kombo->currentData().toString();
}

QString TfrmBM98_New::CurrentTitle() const
{
    return fejgr_kombo->currentText();
}

void TfrmBM98_New::refresh_lista_fej()
{
    // Remembered before clear() drops the items, so that the same report can be selected again
    // after the reload.
    const QString keep = CurrentId();
    m_list->Close();
    qiro::Param *p = m_list->ParamByName(QStringLiteral("pid"));
    p->dataType = ftString;
    // One space stands for "no filter" in the query's where clause.
    p->value = QStringLiteral(" ");
    m_list->Open();
    m_filling = true;
    fejgr_kombo->clear();
    for (m_list->First(); !m_list->Eof(); m_list->Next())
        fejgr_kombo->addItem(RepFieldText(m_list.get(), "K_BM98FEJ_CIM"), RepFieldText(m_list.get(), "K_BM98FEJ_ID").trimmed());
    m_filling = false;
    if (keep.isEmpty() || !SelectReport(keep))
        fejgr_kombo->setCurrentIndex(fejgr_kombo->count() ? 0 : -1);
    // Called outright because the signal may not come: the first addItem() already made index 0
    // current while m_filling was set, so setCurrentIndex(0) changes nothing and emits nothing.
    // Without this call the buttons and the query's position would stay as they were.
    currentChanged();
}

bool TfrmBM98_New::SelectReport(const QString &id)
{
    // The combo stores trimmed ids, so a padded id has to be trimmed to match.
    const int i = fejgr_kombo->findData(id.trimmed());
    if (i < 0)
        return false;
    fejgr_kombo->setCurrentIndex(i);
    // Repeated here because setCurrentIndex() emits no signal if the report was already current,
    // and the query may stand elsewhere.
    m_list->Locate(QStringLiteral("K_BM98FEJ_ID"), id.trimmed(), {});
    return true;
}

void TfrmBM98_New::set_func_by_security()
{
    // Rights on single reports are named by id: for report 12 they are "W-RIP-12" and "R-RIP-12".
    // With nothing selected "-" takes the id's place.
    const QString id = fejgr_kombo->currentIndex() >= 0 ? CurrentId() : QStringLiteral("-");
    const bool edit = HasRight(kRepAllEdit, false) || HasRight(QStringLiteral("W-RIP-") + id, false);
    const bool run = HasRight(kRepAllRun, false) || HasRight(QStringLiteral("R-RIP-") + id, false);
    btnUj->setEnabled(HasRight(kRepAllEdit, false) || HasRight(kRepUserEdit, false));
    btnModosit->setEnabled(edit);
    btnTorles->setEnabled(edit);
    btnSzerkesztes->setEnabled(edit);
    btnJogosultsag->setEnabled(edit);
    btnMasolas->setEnabled(HasRight(kRepAllEdit, false));
    // The right to edit a report is enough to run it too; the reverse does not hold.
    btnLista->setEnabled(run || edit);
    btnBezaras->setEnabled(true);
}

void TfrmBM98_New::currentChanged()
{
    // Moves the query to the chosen report, since later reads such as ROUND_TYPE and ORIENTATION
    // take the query's current row and not the combo's.
    if (fejgr_kombo->currentIndex() >= 0)
        m_list->Locate(QStringLiteral("K_BM98FEJ_ID"), CurrentId(), {});
    // A filled ZENTHO_ID marks a maker's report.
    const bool maker = fejgr_kombo->currentIndex() >= 0 && !RepFieldText(m_list.get(), "ZENTHO_ID").trimmed().isEmpty();
    TKMDataModule *km = TKMDataModule::Instance();
    // Sets the buttons by rights alone, so it has to come before the maker lock below, which only
    // switches buttons off.
    set_func_by_security();
    // A maker's report stays as it came for everyone but the first user.
    if (maker && (!km || km->AccountingUserId() != 1)) {
        btnModosit->setEnabled(false);
        btnTorles->setEnabled(false);
    }
}

void TfrmBM98_New::btnListaClick()
{
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m || fejgr_kombo->currentIndex() < 0)
        return;
    // Clears what an earlier run with parameters left in the shared data module, so a run with the
    // period dialog starts without a filter.
    m->filterText.clear();
    m->filterDescription = QStringLiteral(" ");
    // Empty or non-numeric text becomes 0. These fields are read up front because MAKE_lista()
    // ends by reopening the query.
    const int roundType = RepFieldText(m_list.get(), "ROUND_TYPE").toInt();
    const QString orientation = RepFieldText(m_list.get(), "ORIENTATION");
    const QChar o = orientation.isEmpty() ? QChar(u'P') : orientation.at(0);
    // Reports with rows in k_bm98_fej_ciklus get the parameter dialog, which also yields a filter;
    // the others get only the period dialog further down. Cancelling the parameter dialog starts
    // no run and leaves the filter cleared.
    if (RepFieldText(m_list.get(), "NEED_DIMS").toInt() > 0) {
        QString filter, description;
        if (EditReportRunParams(m->periodFrom, m->periodTo, m->site, m->breakdown, filter, description, m->zeroRows,
                                CurrentId())) {
            m->filterText = filter;
            m->filterDescription = description;
            MAKE_lista(true, false, roundType, o, true);
        }
        return;
    }
    // The dialog works on copies. They go back to the data module only after OK, so a cancelled
    // dialog leaves the stored periods and site as they were.
    QDate from = m->periodFrom, to = m->periodTo, priorFrom = m->priorFrom, priorTo = m->priorTo;
    QString site = m->site;
    const bool ok = KMSelectPeriodWithPrior(this, GetLangText(9200014, QStringLiteral("Lista készítés intervalluma")),
                                            from, to, true, site, 0, priorFrom, priorTo);
    // The breakdown belongs to the run parameter dialog's runs only.
    m->breakdown = 0;
    if (!ok)
        return;
    m->periodFrom = from;
    m->periodTo = to;
    m->priorFrom = priorFrom;
    m->priorTo = priorTo;
    m->site = site;
    MAKE_lista(true, false, roundType, o, false);
}

void TfrmBM98_New::btnSzerkesztesClick()
{
    // Opens the report for editing without running it, so neither a period dialog nor the
    // constants come up first.
    const QString orientation = RepFieldText(m_list.get(), "ORIENTATION");
    MAKE_lista(false, false, RepFieldText(m_list.get(), "ROUND_TYPE").toInt(),
               orientation.isEmpty() ? QChar(u'P') : orientation.at(0), false);
}

void TfrmBM98_New::MAKE_lista(bool run, bool copy, int roundType, QChar orientation, bool withParams)
{
    if (fejgr_kombo->currentIndex() < 0)
        return;
    // Copied before anything else runs, so the editor gets the report that was current on entry.
    const QString id = CurrentId(), title = CurrentTitle();
    // A run with the period dialog first shows the report's constants.
    if (run && !withParams)
        ShowReportConstants(id);
    // Owned by the list's owner, or by the list itself: the active window may be the copy or
    // title dialog just closing, which would take the new report window with it.
    QWidget *owner = parentWidget() ? parentWidget() : this;
    // Not deleted here: the owner, as its Qt parent, destroys it at the latest.
    auto *editor = new TkmRiportEditorForm(owner);
    editor->show();
    editor->OpenReport(id, title, roundType, orientation, run, withParams, copy, copySources);
    // Reloads the list while keeping the current report, which refresh_lista_fej() looks up by id.
    refresh_lista_fej();
}

void TfrmBM98_New::btnUjClick()
{
    // Has to be set before the dialog is built: its constructor reads mode to show or hide the
    // copy list, and btnOkClick() chooses the procedure by it.
    mode = u'I';
    Tbm98fej dialog(this, this);
    dialog.setWindowTitle(GetLangText(9200008, QStringLiteral("Lista cím felvitele")));
    dialog.exec();
    fejgr_kombo->setFocus();
}

void TfrmBM98_New::btnModositClick()
{
    if (fejgr_kombo->currentIndex() < 0)
        return;
    mode = u'U';
    Tbm98fej dialog(this, this);
    dialog.setWindowTitle(GetLangText(9200011, QStringLiteral("Lista cím módosítása")));
    // The query stands on the current report, so its fields can prefill the dialog. Orientation
    // "L" ticks rbFekvo and anything else rbAllo, the same coding btnOkClick() saves.
    dialog.ebxMegnevezes->setText(RepFieldText(m_list.get(), "K_BM98FEJ_CIM"));
    dialog.ebxTizedesek->setText(RepFieldText(m_list.get(), "ROUND_TYPE"));
    (RepFieldText(m_list.get(), "ORIENTATION") == u"L" ? dialog.rbFekvo : dialog.rbAllo)->setChecked(true);
    dialog.exec();
}

void TfrmBM98_New::btnTorlesClick()
{
    if (fejgr_kombo->currentIndex() < 0)
        return;
    // Any answer but OK, closing the message included, keeps the report.
    if (AppMessageDlgByID(9200002, mtConfirmation, mbOK | mbCancel,
                          QStringLiteral("Biztosan törölni szeretné a kijelölt listát?")) != mrOk)
        return;
    repRunProc(QStringLiteral("BM98FEJ_NEW_DEL"), {{QStringLiteral("pid"), CurrentId()}});
    // Deselects the deleted report so that the reload does not look for its id; the first
    // remaining report becomes current.
    fejgr_kombo->setCurrentIndex(-1);
    refresh_lista_fej();
}

void TfrmBM98_New::btnMasolasClick()
{
    mode = u'M';
    // Counting starts at 1 and grows by one for each list copied, so two ticked lists leave 3 and
    // a cancelled dialog leaves 1.
    copyCounter = 1;
    copySources.clear();
    const QString remembered = CurrentId().left(60);
    // Taken before the dialog opens, because its OK reloads the list and selects the new report.
    // The editor is thus opened with the rounding and orientation of the report that was current
    // when the copying began.
    const int roundType = RepFieldText(m_list.get(), "ROUND_TYPE").toInt();
    const QString orientation = RepFieldText(m_list.get(), "ORIENTATION");
    Tbm98fej dialog(this, this);
    dialog.resize(dialog.width(), 323);
    for (int i = 0; i < fejgr_kombo->count(); ++i) {
        auto *entry = new QListWidgetItem(fejgr_kombo->itemText(i) + QStringLiteral(";") +
                                              fejgr_kombo->itemData(i).toString(),
                                          dialog.chkList);
        // The visible text joins title and id with a semicolon, so btnOkClick() reads the parts
        // from these two roles instead of splitting it; a title may itself contain a semicolon.
        entry->setData(Qt::UserRole, fejgr_kombo->itemData(i));
        entry->setData(Qt::UserRole + 1, fejgr_kombo->itemText(i));
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    dialog.chkList->setVisible(true);
    SelectReport(remembered);
    dialog.setWindowTitle(GetLangText(9200024, QStringLiteral(" Lista másolása")));
    // A lone space counts as an empty title in btnOkClick(), so the user has to type a real one.
    dialog.ebxMegnevezes->setText(QStringLiteral(" "));
    dialog.exec();
    // At least one list was copied. The current report is by now the new one, selected by the
    // dialog, and that is what the editor opens.
    if (copyCounter > 1)
        MAKE_lista(false, true, roundType, orientation.isEmpty() ? QChar(u'P') : orientation.at(0), false);
}

Tbm98fej::Tbm98fej(TfrmBM98_New *list, QWidget *parent) : TZForm(parent, Qt::Dialog), m_list(list)
{
    SetName(QStringLiteral("bm98fej"));
    setWindowTitle(QStringLiteral("Lista címe"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Új lista címe"), this));
    ebxMegnevezes = new QLineEdit(this);
    ebxMegnevezes->setObjectName(QStringLiteral("ebxMegnevezes"));
    ebxMegnevezes->setMaxLength(60);
    ebxMegnevezes->setMinimumWidth(360);
    outer->addWidget(ebxMegnevezes);
    auto *copyLabel = new QLabel(QStringLiteral("Válasszon másolandó listát!"), this);
    outer->addWidget(copyLabel);
    chkList = new QListWidget(this);
    chkList->setObjectName(QStringLiteral("chkList"));
    outer->addWidget(chkList);
    // The list to copy from and its label are shown only in mode 'M'.
    const bool copying = list->mode == u'M';
    copyLabel->setVisible(copying);
    chkList->setVisible(copying);
    auto *group = new QGroupBox(QStringLiteral("Nyomtatási kép"), this);
    auto *g = new QHBoxLayout(group);
    rbAllo = new QRadioButton(QStringLiteral("Álló"), group);
    rbAllo->setObjectName(QStringLiteral("rbAllo"));
    rbFekvo = new QRadioButton(QStringLiteral("Fekvő"), group);
    rbFekvo->setObjectName(QStringLiteral("rbFekvo"));
    rbAllo->setChecked(true);
    g->addWidget(rbAllo);
    g->addWidget(rbFekvo);
    outer->addWidget(group);
    auto *dec = new QHBoxLayout;
    dec->addWidget(new QLabel(QStringLiteral("Tizedesek"), this));
    ebxTizedesek = new QLineEdit(QStringLiteral("0"), this);
    ebxTizedesek->setObjectName(QStringLiteral("ebxTizedesek"));
    ebxTizedesek->setMaxLength(2);
    dec->addWidget(ebxTizedesek);
    dec->addStretch(1);
    outer->addLayout(dec);
    RepOkCancelRow(this, outer, btnOk, btnMegsem);
    connect(btnOk, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { btnOkClick(); }); });
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

void Tbm98fej::btnOkClick()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    TZRpcClientDBQuery *own = km ? km->qryCegadatok() : nullptr;
    if (own && !own->Active())
        own->Open();
    // No report header is saved until the company's own data name a TELEPHELY. The dialog closes,
    // as nothing in it can supply one.
    if (!own || RepFieldText(own, "TELEPHELY").trimmed().isEmpty()) {
        AppMessageDlgByID(9001629, mtError, mbOK, QStringLiteral("A saját cégadatoknál nincs megadva telephely!"));
        reject();
        return;
    }
    const QString title = ebxMegnevezes->text();
    // Only tests for a title made of spaces; the title itself is passed on as typed, outer spaces
    // included.
    if (QString(title).remove(u' ').isEmpty()) {
        AppMessageDlgByID(9001174, mtError, mbOK, QStringLiteral("A lista címe nem lehet üres!"));
        ebxMegnevezes->setFocus();
        return;
    }
    QString select;
    bool saved = false;
    if (m_list->mode == u'I') {
        select = repRunProc(QStringLiteral("BM98FEJ_INS"), {{QStringLiteral("bm98fej_cim"), title}},
                         QStringLiteral("bm98fej_id"))
                     .toString()
                     .trimmed();
        saved = true;
    } else if (m_list->mode == u'U') {
        bool whole = false;
        // toInt() reports failure for "1,5" or an empty field, and the dialog then stays open. "2"
        // passes.
        const int decimals = ebxTizedesek->text().trimmed().toInt(&whole);
        if (!whole) {
            AppMessageDlgByID(9670003, mtError, mbOK,
                              QStringLiteral("A tizedesek száma csak egész szám lehet!"));
            ebxTizedesek->setFocus();
            return;
        }
        select = m_list->CurrentId();
        repRunProc(QStringLiteral("BM98FEJ_UPD"), {{QStringLiteral("pId"), select},
                                                {QStringLiteral("bm98fej_cim"), title},
                                                {QStringLiteral("pround_type"), decimals},
                                                {QStringLiteral("porientation"), rbFekvo->isChecked()
                                                                                     ? QStringLiteral("L")
                                                                                     : QStringLiteral("P")}});
        saved = true;
    } else {
        // Starts empty and carries the new report's id from call to call. With two lists ticked,
        // the first call passes an empty uj_id and gets an id back, and the second passes that id,
        // so both are copied into one report.
        QString target;
        // The list's order, not the order of ticking.
        for (int i = 0; i < chkList->count(); ++i) {
            QListWidgetItem *entry = chkList->item(i);
            if (entry->checkState() != Qt::Checked)
                continue;
            if (m_list->copySources.size() < 100)
                m_list->copySources.append(
                    {entry->data(Qt::UserRole).toString(), entry->data(Qt::UserRole + 1).toString()});
            target = repRunProc(QStringLiteral("BM98FEJ_MASOLAS"), {{QStringLiteral("regi_fej"), entry->data(Qt::UserRole)},
                                                                 {QStringLiteral("uj_id"), target},
                                                                 {QStringLiteral("bm98fej_cim"), title}},
                             QStringLiteral("uj_id"))
                         .toString()
                         .trimmed();
            ++m_list->copyCounter;
        }
        // Still 1 means that no entry was ticked; the dialog stays open for a choice.
        if (m_list->copyCounter == 1) {
            AppMessageDlgByID(9001628, mtError, mbOK, QStringLiteral("Nincs kijelölve másolandó lista!"));
            chkList->setFocus();
            return;
        }
        select = target;
        saved = true;
    }
    if (!saved) {
        ebxMegnevezes->setFocus();
        return;
    }
    // A new report is in neither the combo nor the query until this reload, so SelectReport()
    // would fail if it came first.
    m_list->refresh_lista_fej();
    m_list->SelectReport(select);
    m_list->set_func_by_security();
    accept();
}

void ShowReportList(QWidget *owner)
{
    // An open list is brought forward instead of opening a second one.
    if (g_list) {
        g_list->raise();
        g_list->activateWindow();
        return;
    }
    // Shown without blocking and never deleted here; closing the window destroys it.
    auto *window = new TfrmBM98_New(owner ? owner : QApplication::activeWindow());
    g_list = window;
    window->show();
}

TfrmBM98_New *ReportListWindow()
{
    // Null while no list window is open.
    return g_list.data();
}
