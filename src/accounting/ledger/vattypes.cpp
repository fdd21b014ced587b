/*
 * Maintains the VAT types of one year: a list window, a dialog to add, change or view one type,
 * the printed list and change log, and the start of the VAT recalculation. The list window reads
 * the types with its own query, passes a text copy of the current row to the dialog, and reopens
 * and relocates the row once the dialog has saved. Writes go through stored procedures, not
 * through the list query. Button and key actions run inside RepGuarded, and the year shown lives
 * in m_year, which Reopen binds to the query.
 */
#include "accounting/ledger/vattypes.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/masterdata/registerreports.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/variantinput.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

// Two separate rights: this one guards adding, changing, deleting and copying types, the next one
// guards the recalculation.
const char kVatTypeEditRight[] = "konyvfunc_afa_tipus_edit";
const char kVatFormulaEditRight[] = "konyvfunc_afa_tip_keplet_edit";

// The two side texts are used by the dialog's radio buttons and are bound as :pfiz and :pvissz in
// the list, print and log queries, so a side reads the same wherever it appears.
QString vatPayableText()
{
    return GetLangText(9002379, QStringLiteral("Fizetendő áfa"));
}

QString vatReclaimableText()
{
    return GetLangText(9002380, QStringLiteral("Visszaigényelhető áfa"));
}

QString vatAttentionCaption()
{
    return GetLangText(9001137, QStringLiteral("Figyelem!"));
}

// The show argument is handed on to HasRight; the callers here pass true.
bool vatHasEditRight(bool show)
{
    return HasRight(QString::fromLatin1(kVatTypeEditRight), show);
}

int vatLangId()
{
    return TKMDataModule::CurrentLangId();
}

// Takes the current record as plain text values, so it stays usable after the query is closed and
// reopened. Numbers such as TAX_TYPE_ID have to be converted back with toInt. A missing, closed or
// empty query gives an empty map, whose values then read as 0 or an empty text.
QVariantMap vatRowOf(const TZRpcClientDBQuery *q)
{
    QVariantMap row;
    if (!q || !q->Active() || q->RecordCount() == 0)
        return row;
    // Prepare and DeleteOrRestore look the values up by these exact names; a field dropped here
    // would reach them as an empty value without an error.
    for (const char *f : {"TAX_TYPE_ID", "CODE", "MEGNEVEZES", "STATUS", "TIPUS", "ALABONTAS", "TAX_HEAD_ID",
                          "NIN_OUT_FLAG", "FIX_LIST", "EV"})
        row.insert(QString::fromLatin1(f), RepFieldText(q, f));
    return row;
}

} // namespace

// The year set in the accounting globals wins; when it is zero or negative, the year of today's
// date stands in for it.
int VatWorkingYear()
{
    const int y = KMGlobals().workingYear;
    return y > 0 ? y : qiro::ClockToday().year();
}

// Accepts exactly four characters that convert to a number, after trimming: " 2024 " gives 2024,
// while "24" fails on its length and "20a4" on the conversion. On refusal year is set to 0, the
// user gets a warning and the focus returns to the box, so callers simply stop when this returns
// false.
bool VatYearOf(QLineEdit *box, int &year)
{
    const QString t = box->text().trimmed();
    bool ok = t.size() == 4;
    year = ok ? t.toInt(&ok) : 0;
    if (!ok) {
        AppMessageDlg(GetLangText(-10238, QStringLiteral("Hibás érték")), mtWarning, mbOK);
        box->setFocus();
    }
    return ok;
}

// Asks for a start and an end date and runs the VAT calculation for that period. False means that
// the right was missing, one of the two questions was cancelled, or the procedure raised a
// database error.
bool KMRecalculateVat(QWidget *owner)
{
    if (!HasRight(QString::fromLatin1(kVatFormulaEditRight), true))
        return false;
    TKMDataModule *km = TKMDataModule::Ensure();
    const QDate today = km ? km->KMGetServerDate().date() : qiro::ClockToday();
    const QDateTime closed = km ? km->CloseDate(5) : QDateTime();
    // The offered start is the day after the closing date: closed on 31 March gives 1 April.
    // Without a valid closing date it is today. It is a suggestion that the user can overwrite in
    // the question that follows.
    QVariant from = closed.isValid() ? closed.date().addDays(1) : today;
    const QString caption = GetLangText(9002701, QStringLiteral("Újraszámol"));
    if (!GetVariantValue(owner, from, u'D', QString(), QString(), nullptr, 0, 0, 0, 0,
                         GetLangText(9002700, QStringLiteral("Dátumtól")), caption))
        return false;
    QVariant to = today;
    if (!GetVariantValue(owner, to, u'D', QString(), QString(), nullptr, 0, 0, 0, 0,
                         GetLangText(9000929, QStringLiteral("Dátumig")), caption))
        return false;
    try {
        // A database error from this call is shown as the message that a VAT calculation is
        // already running; exceptions of other types pass on to the caller.
        RunRegisterProc(QStringLiteral("k_afatip_szamol"),
                        {{QStringLiteral("pDIM2_KONT_DATUM"), from.toDate()},
                         {QStringLiteral("pDIM2_KONT_DATUM_ig"), to.toDate()}});
    } catch (const EZClientDBError &) {
        AppMessageDlgByID(9002855, mtWarning, mbOK, QStringLiteral("Az ÁFA számítás már fut!"));
        return false;
    }
    return true;
}

// --- the edit dialog -------------------------------------------------------------------

Tfrm_Afatipus_Karb_INSUPD::Tfrm_Afatipus_Karb_INSUPD(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_Afatipus_Karb_INSUPD"));
    setWindowTitle(GetLangText(9002373, QStringLiteral("Áfatípus felvitele")));
    ebxMegnevezes = new QLineEdit(this);
    ebxMegnevezes->setObjectName(QStringLiteral("ebxMegnevezes"));
    ebxMegnevezes->setMaxLength(120);
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(10);
    EditAktev = new QLineEdit(this);
    EditAktev->setObjectName(QStringLiteral("EditAktev"));
    EditAktev->setMaxLength(4);

    auto *sideBox = new QGroupBox(GetLangText(9603001, QStringLiteral("Áfa")), this);
    afaFizetendo = new QRadioButton(vatPayableText(), sideBox);
    afaVissza = new QRadioButton(vatReclaimableText(), sideBox);
    afaFizetendo->setChecked(true);
    auto *sl = new QHBoxLayout(sideBox);
    sl->addWidget(afaFizetendo);
    sl->addWidget(afaVissza);
    auto *kindBox = new QGroupBox(GetLangText(9603002, QStringLiteral("Sor típusa")), this);
    rgAlapadat = new QRadioButton(GetLangText(9603003, QStringLiteral("Alapadat")), kindBox);
    rgOsszesen = new QRadioButton(GetLangText(9603004, QStringLiteral("Összesen sor")), kindBox);
    rgAlapadat->setChecked(true);
    auto *kl = new QHBoxLayout(kindBox);
    kl->addWidget(rgAlapadat);
    kl->addWidget(rgOsszesen);

    chk_fix = new QCheckBox(GetLangText(9603005, QStringLiteral("Áfa listázáskor automatikusan listázódjon")), this);
    chk_fix->setObjectName(QStringLiteral("chk_fix"));
    chk_fix->setChecked(true);
    // The box is hidden but still takes part in saving: a new type is stored with "y" because it
    // starts ticked, and an existing type keeps the value Prepare loaded.
    chk_fix->hide();
    cb_alabont = new QCheckBox(GetLangText(9603006, QStringLiteral("Alábontás")), this);
    cb_alabont->setObjectName(QStringLiteral("cb_alabont"));
    cb_afatip = new QListWidget(this);
    cb_afatip->setObjectName(QStringLiteral("cb_afatip"));
    cb_afatip->setMinimumHeight(140);
    // The candidate list appears with the breakdown tick; breakdownToggled fills and shows it.
    cb_afatip->hide();
    dbc_head_type = new QComboBox(this);
    dbc_head_type->setObjectName(QStringLiteral("dbc_head_type"));
    dbc_head_type->setMaxVisibleItems(10);

    auto *form = new QFormLayout;
    form->addRow(GetLangText(9603007, QStringLiteral("Megnevezés:")), ebxMegnevezes);
    form->addRow(GetLangText(9603008, QStringLiteral("Kód:")), e_code);
    form->addRow(GetLangText(9603009, QStringLiteral("Év:")), EditAktev);
    form->addRow(GetLangText(9002684, QStringLiteral("Bevallás típus")), dbc_head_type);
    auto *panel = new QWidget(this);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addLayout(form);
    pl->addWidget(sideBox);
    pl->addWidget(kindBox);
    pl->addWidget(chk_fix);
    pl->addWidget(cb_alabont);
    pl->addWidget(cb_afatip, 1);
    LayOutEditDialog(this, panel, btnOK, btnMegsem);
    // OK must not be the default button, because Enter in the input fields steps to the next field
    // and should not save the record half filled. The button pointers are handed to
    // LayOutEditDialog above, so this has to come after that call.
    btnOK->setAutoDefault(false);
    btnOK->setDefault(false);
    // These four inputs share the Enter handling in eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(ebxMegnevezes), static_cast<QWidget *>(e_code),
                       static_cast<QWidget *>(EditAktev), static_cast<QWidget *>(dbc_head_type)})
        w->installEventFilter(this);
    // The signal fires on a change from code as well, so Prepare fills the candidate list just by
    // ticking the box.
    connect(cb_alabont, &QCheckBox::toggled, this, [this](bool on) { RepGuarded(this, [&] { breakdownToggled(on); }); });
    connect(btnOK, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { okClicked(); }); });
    resize(560, 520);

    TKMDataModule *km = TKMDataModule::Ensure();
    // The blank first entry carries 0 and stands for no return type. Prepare falls back to its
    // index, and save leaves the parameter out when it reads 0.
    dbc_head_type->addItem(QString(), 0);
    if (km) {
        TZRpcClientDBQuery *heads = km->Lookup(QStringLiteral("gryTax_head"));
        if (heads && !heads->Active())
            km->OpenLookup(QStringLiteral("gryTax_head"));
        for (heads->First(); heads->Active() && !heads->Eof(); heads->Next())
            dbc_head_type->addItem(RepFieldText(heads, "TAX_HEAD_NAME"), RepFieldText(heads, "TAX_HEAD_ID").toInt());
    }
}

// Must run before the dialog is shown. The mode is 'I' for a new type, 'U' for a change, and 'N'
// for viewing with the inputs disabled. For a new type the row is ignored and the constructor's
// defaults stay, apart from the year.
void Tfrm_Afatipus_Karb_INSUPD::Prepare(QChar mode, int year, const QVariantMap &row)
{
    // Mode and id have to be set before the breakdown box is ticked further down: that tick runs
    // breakdownToggled, which uses both to leave out the type itself and to read its stored links.
    m_mode = mode;
    m_id = mode == u'I' ? 0 : row.value(QStringLiteral("TAX_TYPE_ID")).toInt();
    const int captionId = mode == u'I' ? 9002373 : mode == u'U' ? 9002374 : 9002375;
    const char *caption = mode == u'I'   ? "Áfatípus felvitele"
                          : mode == u'U' ? "Áfatípus módosítása"
                                         : "Áfatípus megtekintése";
    setWindowTitle(GetLangText(captionId, QString::fromUtf8(caption)));
    EditAktev->setText(QString::number(year));
    // The stored codes map to the radio buttons with a fallback: side 2 is reclaimable and other
    // values payable; kind "A" is base data and other values a total row.
    if (mode != u'I') {
        ebxMegnevezes->setText(row.value(QStringLiteral("MEGNEVEZES")).toString());
        e_code->setText(row.value(QStringLiteral("CODE")).toString());
        (row.value(QStringLiteral("NIN_OUT_FLAG")).toInt() == 2 ? afaVissza : afaFizetendo)->setChecked(true);
        chk_fix->setChecked(row.value(QStringLiteral("FIX_LIST")).toString() == u"y");
        (row.value(QStringLiteral("TIPUS")).toString() == u"A" ? rgAlapadat : rgOsszesen)->setChecked(true);
        EditAktev->setText(row.value(QStringLiteral("EV")).toString());
        // A return type that is not in the combo gives -1 and is shown as the blank entry. An
        // empty TAX_HEAD_ID converts to 0 and finds that same entry directly.
        const int head = dbc_head_type->findData(row.value(QStringLiteral("TAX_HEAD_ID")).toInt());
        dbc_head_type->setCurrentIndex(head < 0 ? 0 : head);
        // A stored "y" changes the box from unticked to ticked, which loads the candidates with
        // their stored links.
        cb_alabont->setChecked(row.value(QStringLiteral("ALABONTAS")).toString() == u"y");
    }
    // Disabling comes last, after the values and the candidate list have been loaded. The list is
    // disabled too, so its ticks cannot be changed while viewing.
    if (mode == u'N') {
        for (QWidget *w : {static_cast<QWidget *>(ebxMegnevezes), static_cast<QWidget *>(e_code),
                           static_cast<QWidget *>(EditAktev), static_cast<QWidget *>(dbc_head_type),
                           static_cast<QWidget *>(afaFizetendo), static_cast<QWidget *>(afaVissza),
                           static_cast<QWidget *>(rgAlapadat), static_cast<QWidget *>(rgOsszesen),
                           static_cast<QWidget *>(chk_fix), static_cast<QWidget *>(cb_alabont),
                           static_cast<QWidget *>(cb_afatip)})
            SoftEnableControl(false, w);
    }
    ebxMegnevezes->setFocus();
}

// Pairs of type id and ticked state in the order of the list. The result is empty while the
// breakdown is unticked, because the list is cleared then.
QList<QPair<int, bool>> Tfrm_Afatipus_Karb_INSUPD::Candidates() const
{
    QList<QPair<int, bool>> out;
    for (int i = 0; i < cb_afatip->count(); ++i)
        out << qMakePair(cb_afatip->item(i)->data(Qt::UserRole).toInt(), cb_afatip->item(i)->checkState() == Qt::Checked);
    return out;
}

// Rebuilds the candidate list on each change of the box. Ticks the user made but did not save are
// lost when the box is unticked; ticking it again shows the stored links.
void Tfrm_Afatipus_Karb_INSUPD::breakdownToggled(bool on)
{
    cb_afatip->clear();
    cb_afatip->setVisible(on);
    if (!on)
        return;
    // The candidates are of the accounting year, whatever year the dialog shows.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select t.tax_type_id, t.code, paramsname('K_TAX_TYPE', :langid, t.tax_type_id) nev from "
                       "k_tax_type t where t.status = 'E' and t.ev = :pev and t.locality_version = def_locality() "
                       "and t.tax_type_id <> :pid order by t.code"),
        {{QStringLiteral("langid"), vatLangId()}, {QStringLiteral("pev"), VatWorkingYear()}, {QStringLiteral("pid"), m_id}},
        TKMDataModule::Instance() ? TKMDataModule::Instance()->Session() : nullptr);
    // The links are read from the item's side: the edited type is the item, and the ids collected
    // here are the heads it belongs to. A new type has no stored links, so the query is skipped
    // and the candidates start unticked.
    QSet<int> heads;
    if (m_mode != u'I')
        for (const QVariantMap &h : RegisterQueryRows(
                 QStringLiteral("select head_tax_type_id from tax_type_item where item_tax_type_id = :pid"),
                 {{QStringLiteral("pid"), m_id}}))
            heads.insert(h.value(QStringLiteral("HEAD_TAX_TYPE_ID")).toInt());
    for (const QVariantMap &r : rows) {
        auto *item = new QListWidgetItem(r.value(QStringLiteral("CODE")).toString() + QStringLiteral(" - ") +
                                             r.value(QStringLiteral("NEV")).toString(),
                                         cb_afatip);
        const int id = r.value(QStringLiteral("TAX_TYPE_ID")).toInt();
        // The id travels in the user role because the visible text holds just the code and the
        // name; Candidates reads it back from there.
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(heads.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
}

// When viewing, OK closes the dialog without saving. Otherwise the description must not be blank,
// and the dialog stays open with the input intact if this check or save refuses.
void Tfrm_Afatipus_Karb_INSUPD::okClicked()
{
    if (m_mode == u'N') {
        accept();
        return;
    }
    if (ebxMegnevezes->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(9001225, QStringLiteral("A megnevezés nem lehet üres!")), mtWarning, mbOK, mbOK,
                      vatAttentionCaption());
        ebxMegnevezes->setFocus();
        return;
    }
    if (save())
        accept();
}

// Stores the type first and its links second, since a new type gets its id from the insert
// procedure. False is returned just for a refused year, before anything has been written.
bool Tfrm_Afatipus_Karb_INSUPD::save()
{
    int year = 0;
    if (!VatYearOf(EditAktev, year))
        return false;
    // Codes as the list query reads them: 1 payable, 2 reclaimable. The flags below are stored as
    // "y" or an empty text, and the kind as "A" for base data or "O" for a total row.
    const int side = afaVissza->isChecked() ? 2 : 1;
    const QString parts = cb_alabont->isChecked() ? QStringLiteral("y") : QString();
    const QString kind = rgAlapadat->isChecked() ? QStringLiteral("A") : QStringLiteral("O");
    const QString fix = chk_fix->isChecked() ? QStringLiteral("y") : QString();
    const int head = dbc_head_type->currentData().toInt();
    // The parameters shared by insert and update; the two branches below add the id, the status
    // and, for an insert, the year.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pMegnev"), ebxMegnevezes->text().trimmed()},
                                           {QStringLiteral("pinout"), side},
                                           {QStringLiteral("pcode"), e_code->text().trimmed()},
                                           {QStringLiteral("plang"), vatLangId()},
                                           {QStringLiteral("palabontas"), parts},
                                           {QStringLiteral("ptipus"), kind},
                                           {QStringLiteral("pfix"), fix}};
    // The blank entry yields 0, and then the parameter is not passed at all.
    if (head > 0)
        params << qMakePair(QStringLiteral("ptax_type_head"), QVariant(head));
    if (m_mode == u'I') {
        params.prepend({QStringLiteral("pId"), QString()});
        params << qMakePair(QStringLiteral("wstatus"), QVariant(QStringLiteral("E")))
               << qMakePair(QStringLiteral("pev"), QVariant(year));
        // pId goes in empty and is read back as the new record's id. The links below need it, and
        // so does the list window, to find the new row.
        m_id = RunRegisterProc(QStringLiteral("k_afatip_ins"), params, {QStringLiteral("pId")})
                   .value(QStringLiteral("pId"))
                   .toInt();
    } else {
        params.prepend({QStringLiteral("pId"), m_id});
        // The status is written as live. This fits the one way into this branch, since Modify
        // turns deleted types away before the dialog opens.
        params.prepend({QStringLiteral("wStatus"), QStringLiteral("E")});
        RunRegisterProc(QStringLiteral("k_afatip_upd"), params);
    }
    // Unchecking the breakdown leaves the links as they are.
    if (cb_alabont->isChecked() && m_id > 0) {
        // The stored links are replaced as a whole, so the delete has to come before the inserts.
        // With heads 11 and 14 ticked out of five candidates there is one delete and then two
        // inserts, one for 11 and one for 14.
        RunRegisterProc(QStringLiteral("afatip_item_del"), {{QStringLiteral("pitem_id"), m_id}});
        for (const auto &[headId, checked] : Candidates())
            if (checked)
                RunRegisterProc(QStringLiteral("afatip_item_ins"),
                                {{QStringLiteral("pitem_id"), m_id}, {QStringLiteral("phead_id"), headId}});
    }
    return true;
}

// Enter moves to the next field and Shift+Enter to the previous one. Returning true consumes the
// key, so neither the field nor the dialog handles it afterwards.
bool Tfrm_Afatipus_Karb_INSUPD::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the list window -------------------------------------------------------------------

Tfrm_Afatip_Karb::Tfrm_Afatip_Karb(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_Afatip_Karb"));
    // The window deletes itself on closing, which is also what empties the QPointer in
    // ShowVatTypes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetLangText(9603010, QStringLiteral("Áfatipusok Karbantartása")));
    m_year = VatWorkingYear();
    // The query is kept as five separate lines because Reopen replaces the one at index 3, the
    // status condition. Adding or removing a line before it means changing that index as well. The
    // left join keeps types that have no name in the current language, and NIN_OUT_FLAG carries
    // the raw side code beside the readable IN_OUT_FLAG.
    m_list = LedgerQuery(
        {QStringLiteral("select t.TAX_TYPE_ID, :langid LANGID, case t.in_out_flag when 1 then :pfiz else :pvissz end "
                        "IN_OUT_FLAG, t.code CODE, p.description MEGNEVEZES, t.status STATUS, t.tipus TIPUS, "
                        "t.alabontas ALABONTAS, t.tax_head_id TAX_HEAD_ID, case t.status when 'E' then 'Y' else 'N' "
                        "end STATUSD, t.in_out_flag NIN_OUT_FLAG, t.fix_list FIX_LIST, t.ev EV"),
         QStringLiteral("from k_tax_type t left join params_name p on p.table_id = 'K_TAX_TYPE' and p.lang_id = "
                        ":langid and p.record_id = t.tax_type_id"),
         QStringLiteral("where t.ev = :pev and t.locality_version = :ploc"), QStringLiteral("and t.status = 'E'"),
         QStringLiteral("order by p.description")});
    m_source = std::make_unique<TZDataSource>();
    m_source->SetDataSet(m_list.get());

    EditAktev = new QLineEdit(QString::number(m_year), this);
    EditAktev->setObjectName(QStringLiteral("EditAktev"));
    EditAktev->setMaxLength(4);
    EditAktev->setMaximumWidth(70);
    cbTorolt = new QCheckBox(GetLangText(9603011, QStringLiteral("Törölttek is látszanak")), this);
    cbTorolt->setObjectName(QStringLiteral("cbTorolt"));
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("CODE"), 9603012, QStringLiteral("Kód"), true, false, true, 80},
                             {QStringLiteral("MEGNEVEZES"), 9603013, QStringLiteral("Megnevezés"), false, false, true,
                              360},
                             {QStringLiteral("IN_OUT_FLAG"), 9603014, QStringLiteral("Fizetendő/visszaigényelhető"),
                              false, false, true, 180},
                             {QStringLiteral("STATUSD"), 9603015, QStringLiteral("Élő"), false, false, true, 50,
                              false, QString(), true}},
                            m_source.get());
    // The keyboard shortcuts work through this filter, so they act while the grid view has the
    // focus.
    tv->installEventFilter(this);
    btnFelvitel = NamedButton<TZButton>(this, "btnFelvitel", 9603016, "Felvitel");
    btnModosit = NamedButton<TZButton>(this, "btnModosit", 9603017, "Módosítás");
    btnTorol = NamedButton<TZButton>(this, "btnTorol", 9603018, "Töröltté tesz");
    btnMasol = NamedButton<TZButton>(this, "btnMasol", 9603019, "Másolás");
    btnUjraszamol = NamedButton<TZButton>(this, "btnUjraszamol", 9002701, "Újraszámol");
    btnLista = NamedButton<TZButton>(this, "btnLista", 9603020, "Lista");
    btnNaplo = NamedButton<TZButton>(this, "btnNaplo", 9603021, "Eseménynapló");
    btnBezaras = NamedButton<TZButton>(this, "btnBezaras", 9603022, "Bezárás");
    lblHint = new QLabel(GetLangText(9870099, QStringLiteral("  Felvitel <INS>,   Módosítás <CTRL-ENTER>,   Töröltté "
                                                             "tesz <DEL>,    Eseménynapló <CRTL-E>,   Bezárás <ESC>")),
                         this);
    auto *top = new QHBoxLayout;
    top->addWidget(LedgerCaption(this, GetLangText(9603023, QStringLiteral("&Év:")), EditAktev));
    top->addWidget(EditAktev);
    top->addSpacing(16);
    top->addWidget(cbTorolt);
    top->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnFelvitel, btnModosit, btnTorol, btnMasol, btnUjraszamol, btnLista, btnNaplo})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnBezaras);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblHint);
    connect(btnFelvitel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { New(); }); });
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Modify(); }); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { DeleteOrRestore(); }); });
    connect(btnMasol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Copy(); }); });
    connect(btnUjraszamol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { KMRecalculateVat(this); }); });
    connect(btnLista, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { PrintList(); }); });
    connect(btnNaplo, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { ShowLog(); }); });
    connect(btnBezaras, &QAbstractButton::clicked, this, &QWidget::close);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { View(); }); });
    connect(cbTorolt, &QCheckBox::toggled, this, [this] { RepGuarded(this, [this] { Reopen(); }); });
    // editingFinished comes both on Enter and on leaving the box, so it may arrive twice for one
    // entry; yearLeft ignores a year that is already shown.
    connect(EditAktev, &QLineEdit::editingFinished, this, [this] { RepGuarded(this, [this] { yearLeft(); }); });
    resize(1000, 560);
    // The first load comes last, because Reopen reads the tick box, the year and the query set up
    // above.
    RepGuarded(this, [this] { Reopen(); });
}

Tfrm_Afatip_Karb::~Tfrm_Afatip_Karb()
{
    // The members, including m_source, are destroyed before QWidget deletes its child widgets.
    // Detaching here keeps the view from holding a data source that is already gone.
    tv->SetDataSource(nullptr);
}

// A closed list counts as empty, so the actions that need a row can test this one number.
int Tfrm_Afatip_Karb::RowCount() const
{
    return m_list->Active() ? m_list->RecordCount() : 0;
}

// Runs the list query again with the current year and status filter. The cursor position is not
// restored here; callers that want to stay on a row call LocateId afterwards.
void Tfrm_Afatip_Karb::Reopen()
{
    m_list->Close();
    QStringList sql = m_list->Sql();
    // Index 3 is the status line of the query built in the constructor: live types alone, or live
    // and deleted ones together.
    sql[3] = cbTorolt->isChecked() ? QStringLiteral("and t.status in ('E', 'N')") : QStringLiteral("and t.status = 'E'");
    m_list->SetSql(sql);
    LedgerSetParam(*m_list, "langid", vatLangId());
    LedgerSetParam(*m_list, "pfiz", vatPayableText());
    LedgerSetParam(*m_list, "pvissz", vatReclaimableText());
    // The year comes from m_year and not from the box, so a half-typed or refused year does not
    // reach the query.
    LedgerSetParam(*m_list, "pev", m_year);
    LedgerSetParam(*m_list, "ploc", KMGetSysParamStr(QStringLiteral("locality_version")).trimmed());
    LedgerOpenWaiting(*m_list);
}

// Applies the year from the box. An invalid one leaves the list and m_year as they were.
void Tfrm_Afatip_Karb::yearLeft()
{
    int year = 0;
    if (!VatYearOf(EditAktev, year))
        return;
    // The same year is skipped while the list is open; if the list is closed, for instance after
    // an opening that failed, leaving the box tries again.
    if (year == m_year && m_list->Active())
        return;
    m_year = year;
    Reopen();
}

// Moves the list to the type with this id. False for an id of 0 or less, for a closed list, or
// when the row is not among those shown.
bool Tfrm_Afatip_Karb::LocateId(int id)
{
    return id > 0 && m_list->Active() && m_list->Locate(QStringLiteral("TAX_TYPE_ID"), id, {});
}

QVariantMap Tfrm_Afatip_Karb::currentRow() const
{
    return vatRowOf(m_list.get());
}

// Runs the dialog in the given mode and, after a save, refreshes the list and returns to the row
// concerned. The callers check the right and the row beforehand.
void Tfrm_Afatip_Karb::openDialog(QChar mode)
{
    const QVariantMap row = currentRow();
    auto *dialog = new Tfrm_Afatipus_Karb_INSUPD(this);
    // The dialog must outlive exec, since its saved id is read afterwards; it is deleted
    // explicitly below.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->Prepare(mode, m_year, row);
    // Viewing also ends in Accepted when OK is pressed, so the mode is checked too and the list is
    // not reloaded for nothing.
    const bool saved = dialog->exec() == QDialog::Accepted && mode != u'N';
    // For a new type the id is known just to the dialog, so it has to be read before the delete.
    // In the other modes it comes from the row copied at the start.
    const int id = mode == u'I' ? dialog->SavedId() : row.value(QStringLiteral("TAX_TYPE_ID")).toInt();
    delete dialog;
    if (saved) {
        Reopen();
        LocateId(id);
    }
    // The focus goes back to the grid so that the keyboard shortcuts work again at once.
    tv->setFocus();
}

void Tfrm_Afatip_Karb::New()
{
    if (!vatHasEditRight(true))
        return;
    openDialog(u'I');
}

// Needs the edit right and a current row. A deleted type is refused and has to be restored first
// through DeleteOrRestore.
void Tfrm_Afatip_Karb::Modify()
{
    if (!vatHasEditRight(true) || RowCount() == 0)
        return;
    if (RepFieldText(m_list.get(), "STATUS") != u"E") {
        AppMessageDlg(GetLangText(9001224, QStringLiteral("Törölt tétel nem módosítható!")), mtWarning, mbOK, mbOK,
                      vatAttentionCaption());
        return;
    }
    openDialog(u'U');
}

// Viewing asks for no edit right, just for a row, and works for deleted types as well.
void Tfrm_Afatip_Karb::View()
{
    if (RowCount() > 0)
        openDialog(u'N');
}

// Nothing is removed: the status flips between 'E' for live and 'N' for deleted, and the question
// asked matches the direction.
void Tfrm_Afatip_Karb::DeleteOrRestore()
{
    if (!vatHasEditRight(true) || RowCount() == 0)
        return;
    const QVariantMap row = currentRow();
    const bool live = row.value(QStringLiteral("STATUS")).toString() == u"E";
    const int answer = live ? AppMessageDlgByID(9001345, mtConfirmation, mbOK | mbCancel,
                                                QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"))
                            : AppMessageDlgByID(9001346, mtConfirmation, mbOK | mbCancel,
                                                QStringLiteral("Visszaállítja a kijelölt tételt?"));
    if (answer != mrOk)
        return;
    const int id = row.value(QStringLiteral("TAX_TYPE_ID")).toInt();
    // This is the procedure the dialog updates with, so the row's present name, side, code and fix
    // flag are sent along with the new status. NIN_OUT_FLAG is used because IN_OUT_FLAG holds the
    // display text.
    RunRegisterProc(QStringLiteral("k_afatip_upd"),
                    {{QStringLiteral("wStatus"), live ? QStringLiteral("N") : QStringLiteral("E")},
                     {QStringLiteral("pId"), id},
                     {QStringLiteral("pMegnev"), row.value(QStringLiteral("MEGNEVEZES"))},
                     {QStringLiteral("pinout"), row.value(QStringLiteral("NIN_OUT_FLAG")).toInt()},
                     {QStringLiteral("pcode"), row.value(QStringLiteral("CODE"))},
                     {QStringLiteral("plang"), vatLangId()},
                     {QStringLiteral("pfix"), row.value(QStringLiteral("FIX_LIST"))}});
    Reopen();
    // A type just deleted is found again if deleted ones are shown; otherwise it has left the list
    // and the call finds nothing.
    LocateId(id);
}

// Copies the types of the year in the box to the following year: 2024 in the box gives pmit 2024
// and phova 2025. The window stays on its year, so the copies appear after the year is changed.
void Tfrm_Afatip_Karb::Copy()
{
    if (!vatHasEditRight(true))
        return;
    int year = 0;
    if (!VatYearOf(EditAktev, year))
        return;
    RunRegisterProc(QStringLiteral("afa_tip_masol"), {{QStringLiteral("pmit"), year},
                                                      {QStringLiteral("phova"), year + 1},
                                                      {QStringLiteral("plang"), vatLangId()}});
}

namespace {

// One printed row. The order of the texts follows the report's columns, and both callers fill it
// by position, so a new member has to be added in the same place in all of them.
struct TVatReportLine
{
    QString name, side, code, date, status, operation, user;
};

// The printed list and the change log: the own company, the accounting user, the day and
// the page above the columns; stripes alternate silver and white.
void printVatTypeReport(QWidget *owner, const QString &title, const QList<TVatReportLine> &lines, bool stripes,
                        bool withLog)
{
    constexpr int kLine = 14;
    QString company, site, user;
    KMReportHeaderTexts(company, site, user);
    struct Column
    {
        int left, width;
        QString caption;
        bool log;
    };
    // Columns marked true belong to the change log. The last one ends at 636 + 82 = 718, the width
    // of the title, and the list must stay as long as the row of cells built below, which is
    // indexed by column.
    const QList<Column> columns{{0, 230, GetLangText(9603013, QStringLiteral("Megnevezés")), false},
                                {232, 120, GetLangText(9603014, QStringLiteral("Fizetendő/visszaigényelhető")), false},
                                {354, 60, GetLangText(9603012, QStringLiteral("Kód")), false},
                                {416, 90, GetLangText(9603024, QStringLiteral("Dátum")), true},
                                {508, 60, GetLangText(9603025, QStringLiteral("Állapot")), false},
                                {570, 64, GetLangText(9603026, QStringLiteral("Művelet")), true},
                                {636, 82, GetLangText(9603027, QStringLiteral("Ügyintéző")), true}};
    QList<TBand> bands;
    int n = 0;
    for (const TVatReportLine &l : lines) {
        TBand band;
        band.height = kLine;
        // The counter starts at 0, so with stripes on the first line stays white, the second is
        // silver, the third white again.
        if (stripes && n++ % 2 == 1)
            band.color = QColor(0xC0, 0xC0, 0xC0);
        // The same order as the columns above; cells[i] is printed at the position of columns[i].
        const QStringList cells{l.name, l.side, l.code, l.date, l.status, l.operation, l.user};
        for (int i = 0; i < columns.size(); ++i)
            band.elements << TextElement(QRect(columns[i].left, 0, columns[i].width, kLine), cells[i], 7);
        bands << band;
    }
    const QString printed = qiro::ShortDateText(qiro::ClockToday());
    qiro::report::TZBandReport report;
    qiro::report::SetReportBands(report, bands);
    // The header function captures by value and so keeps its own copies of the texts and columns.
    // The page number arrives counted from 0, hence the + 1 below.
    report.PageHeader = [=](TBand &band, int page, int) {
        band.elements << TextElement(QRect(0, 0, 718, kLine + 6), title, 12, true, 2)
                      << TextElement(QRect(0, kLine + 8, 420, kLine), company, 8)
                      << TextElement(QRect(0, 2 * kLine + 8, 420, kLine), site, 8)
                      << TextElement(QRect(0, 3 * kLine + 8, 420, kLine), user, 8)
                      << TextElement(QRect(468, kLine + 8, 250, kLine), printed, 8, false, 1)
                      << TextElement(QRect(468, 2 * kLine + 8, 250, kLine), QString::number(page + 1), 8, false, 1);
        // The captions start below the title and the three lines of company, site and user: 4 * 14
        // + 14 = 70. They are two lines high, which makes the whole header 70 + 28 + 4 = 102.
        const int top = 4 * kLine + 14;
        // Without the log the captions of its columns are left out; their cells are printed as the
        // empty texts PrintList supplies, so the other columns keep their places.
        for (const Column &c : columns)
            if (withLog || !c.log)
                band.elements << TextElement(QRect(c.left, top, c.width, 2 * kLine), c.caption, 7, true);
        band.height = top + 2 * kLine + 4;
    };
    PrintQuickReport(owner, &report, false);
}

// 'E' reads as live; any other status reads as not live.
QString vatStatusText(const QString &status)
{
    return status == u"E" ? GetLangText(9001380, QStringLiteral("Élő")) : GetLangText(9001400, QStringLiteral("Nem élő"));
}

} // namespace

// Prints the live types by code from a query of its own, so the tick for showing deleted types in
// the window has no effect here. The date, operation and user stay empty because they belong to
// the log.
void Tfrm_Afatip_Karb::PrintList()
{
    m_logMode = QStringLiteral("L");
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select p.description megnev, case t.in_out_flag when 1 then :pfiz else :pvissz end inout, "
                       "t.code, t.status from k_tax_type t left join params_name p on p.table_id = 'K_TAX_TYPE' and "
                       "p.lang_id = :langid and p.record_id = t.tax_type_id where t.status = 'E' order by t.code"),
        {{QStringLiteral("pfiz"), vatPayableText()},
         {QStringLiteral("pvissz"), vatReclaimableText()},
         {QStringLiteral("langid"), vatLangId()}});
    QList<TVatReportLine> lines;
    for (const QVariantMap &r : rows)
        lines << TVatReportLine{r.value(QStringLiteral("MEGNEV")).toString(), r.value(QStringLiteral("INOUT")).toString(),
                                r.value(QStringLiteral("CODE")).toString(), QString(),
                                vatStatusText(r.value(QStringLiteral("STATUS")).toString()), QString(), QString()};
    printVatTypeReport(this, GetLangText(9002376, QStringLiteral("Áfatípusok listája")), lines, false, false);
}

// Prints the change log for a period, of the current type or of all types. Cancelling the period
// or the options ends it without printing.
void Tfrm_Afatip_Karb::ShowLog()
{
    m_logMode = QStringLiteral("E");
    const QDate today = qiro::ClockToday();
    // The period offered is the whole current calendar year, from 1 January to 31 December.
    QDate from(today.year(), 1, 1), to(today.year(), 12, 31);
    QString site;
    if (!KMSelectPeriod(this, QString(), from, to, false, site, 0))
        return;
    m_logFrom = from.isValid() ? qiro::ShortDateText(from) : QString();
    m_logTo = to.isValid() ? qiro::ShortDateText(to) : QString();
    bool stripes = false, noInserts = false, all = false;
    if (!ShowKMListOptions(this, stripes, noInserts, all))
        return;
    // The bounds compare as days, whatever the short date format writes first.
    QStringList sql{QStringLiteral(
        "select p.description megnev, case l.in_out_flag when 1 then :pfiz else :pvissz end inout, l.code, "
        "u.k_ugyi_nev, to_char(l.datetime, 'yyyy.mm.dd hh24:mi') datetime, case l.status when 'E' then :pelo else "
        ":pnelo end status, case l.muvelet when 'I' then :pins else :pupd end muvelet from k_taxtype_log l join "
        "params_name p on p.table_id = 'K_TAX_TYPE' and p.lang_id = :langid and p.record_id = l.tax_type_id join "
        "k_ugyintezok u on u.k_ugyi_id = l.k_ugyi_id where 1 = 1")};
    // Side, status and operation are turned into readable text inside the query, so the words are
    // bound as parameters in the user's language. Operation 'I' becomes the insert text and any
    // other value the modification text.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pfiz"), vatPayableText()},
                                           {QStringLiteral("pvissz"), vatReclaimableText()},
                                           {QStringLiteral("pelo"), vatStatusText(QStringLiteral("E"))},
                                           {QStringLiteral("pnelo"), vatStatusText(QStringLiteral("N"))},
                                           {QStringLiteral("pins"), GetLangText(9001401, QStringLiteral("Felvitel"))},
                                           {QStringLiteral("pupd"), GetLangText(9001402, QStringLiteral("Módosítás"))},
                                           {QStringLiteral("langid"), vatLangId()}};
    // The query ends in "where 1 = 1", so further conditions can be appended as "and ..." without
    // checking whether one came before.
    if (!all) {
        sql << QStringLiteral("and l.tax_type_id = :pid");
        params << qMakePair(QStringLiteral("pid"), QVariant(currentRow().value(QStringLiteral("TAX_TYPE_ID")).toInt()));
    }
    // The SQL list and the parameters are passed in together with the period and the choice about
    // inserts. This has to happen before the order by is added, as a condition cannot follow it.
    KMChangeLogFilter(sql, params, noInserts, from, to);
    // Entries of one code are listed in time order, and the log id settles those with the same
    // time.
    sql << QStringLiteral("order by l.code, l.datetime, l.id");
    QList<TVatReportLine> lines;
    for (const QVariantMap &r : RegisterQueryRows(sql.join(u' '), params))
        lines << TVatReportLine{r.value(QStringLiteral("MEGNEV")).toString(), r.value(QStringLiteral("INOUT")).toString(),
                                r.value(QStringLiteral("CODE")).toString(), r.value(QStringLiteral("DATETIME")).toString(),
                                r.value(QStringLiteral("STATUS")).toString(), r.value(QStringLiteral("MUVELET")).toString(),
                                r.value(QStringLiteral("K_UGYI_NEV")).toString()};
    printVatTypeReport(this, GetLangText(9002377, QStringLiteral("Áfatípusok eseménynaplója")), lines, stripes, true);
}

// Keyboard shortcuts of the grid. A handled key returns true and does not reach the grid; the rest
// goes on to the base class.
bool Tfrm_Afatip_Karb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Takes a member function, runs it under the same guard as the buttons and reports the key
        // as handled, so each case needs one line.
        const auto run = [this](void (Tfrm_Afatip_Karb::*action)()) {
            RepGuarded(this, [this, action] { (this->*action)(); });
            return true;
        };
        switch (key->key()) {
        case Qt::Key_Insert:
            return run(&Tfrm_Afatip_Karb::New);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter alone opens the type for viewing, Ctrl+Enter for changing, where Modify checks
            // the right.
            return run(ctrl ? &Tfrm_Afatip_Karb::Modify : &Tfrm_Afatip_Karb::View);
        case Qt::Key_Delete:
            return run(&Tfrm_Afatip_Karb::DeleteOrRestore);
        case Qt::Key_E:
            // E without Ctrl is left to the grid as an ordinary key.
            if (ctrl)
                return run(&Tfrm_Afatip_Karb::ShowLog);
            break;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// The static pointer remembers the window between calls. As a QPointer it turns null when the
// closed window is deleted, so it cannot lead to a window that no longer exists.
Tfrm_Afatip_Karb *ShowVatTypes(QWidget *owner)
{
    static QPointer<Tfrm_Afatip_Karb> open;
    return VatShowSingleWindow(open, owner);
}
