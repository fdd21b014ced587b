/*
 * Reads a workbook of miscellaneous items and sends each row to the server as one item with a
 * debit and a credit posting. The free functions turn raw cells into rows, a split make and an
 * amount without touching the window or the server. The window asks for a file and a site; its
 * button starts convert, which inserts the item, resolves the row's names with lookups and calls
 * fok_forg_ins once per side. The item must come first because both postings carry its key. Memo1
 * doubles as the error flag: empty after the run means success.
 */
#include "accounting/posting/ownimport.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "finance/statements/bankimport.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

// No row inside the list is left out, so entry i comes from sheet row i + 2; convert relies on
// this for the row number it reports. Fewer than two rows of cells give an empty list.
QList<TOwnImportRow> OwnImportRows(const QList<QStringList> &cells)
{
    QList<TOwnImportRow> rows;
    // Rows 2 to 999 of the sheet (index 1 to 998).
    for (int r = 1; r < qMin(int(cells.size()), 999); ++r) {
        const QStringList &c = cells.at(r);
        // A row may have fewer than ten cells; a missing one reads as an empty text instead of an
        // index out of range. Because of the trimming, a cell A that holds only blanks also counts
        // as empty and ends the list.
        auto at = [&c](int i) { return i < c.size() ? c.at(i).trimmed() : QString(); };
        if (at(0).isEmpty())
            break;
        // The values follow the member order of TOwnImportRow, so a member moved there would
        // silently take another column here.
        rows << TOwnImportRow{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
    }
    return rows;
}

// Only the first point splits: "AB.C.1" gives "AB" and "C.1". An empty cell gives two empty parts,
// as qMax keeps the length at 0, and a cell that starts with a point gives an empty first part;
// lookups then leaves the make out.
QPair<QString, QString> OwnImportMakeParts(const QString &cell)
{
    const int point = cell.indexOf(u'.');
    if (point < 0)
        return {cell.left(qMax(0, cell.size() - 1)), QString()};
    return {cell.left(point), cell.mid(point + 1)};
}

double OwnImportAmount(const QString &cell, bool *ok)
{
    // Both spellings pass through the comma to end in the current separator. With a comma set,
    // "12.5" becomes "12,5"; with a point set, "12,5" becomes "12.5".
    QString t = cell;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (TFormatSettings::Current().DecimalSeparator != u',')
        t.replace(QLatin1Char(','), TFormatSettings::Current().DecimalSeparator);
    bool converted = false;
    // An empty cell is never converted, so converted stays false and the caller gets ok false with
    // 0. An empty amount therefore stops the import just like one that is no number.
    const double v = t.trimmed().isEmpty() ? 0 : NumberTextToFloat(t, &converted);
    if (ok)
        *ok = converted;
    return converted ? v : 0;
}

namespace {

// Assigns name, type, direction and value together, so nothing of an earlier value under this name
// stays in the parameter.
void importParam(TZRpcClientDBStoredProc *sp, const QString &name, TFieldType type, const QVariant &value)
{
    sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
}

} // namespace

Timport_Form::Timport_Form(const QString &headId, const QString &number, const QDate &date, QWidget *owner)
    : QDialog(owner), m_headId(headId), m_number(number), m_date(date)
{
    setObjectName(QStringLiteral("import_Form"));
    setWindowTitle(GetLangText(9600040, QStringLiteral("Import")));
    Edit7 = new QLineEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    btnFile = new QPushButton(GetLangText(9600037, QStringLiteral("...")), this);
    btnFile->setObjectName(QStringLiteral("btnFile"));
    // A push button in a dialog is an auto-default button unless told otherwise; without this,
    // Enter in the path field could open the file dialog.
    btnFile->setAutoDefault(false);
    telep = new QComboBox(this);
    telep->setObjectName(QStringLiteral("telep"));
    // The empty first entry stands for no site. convert refuses its empty key, so the user has to
    // choose a site on purpose.
    telep->addItem(QString(), QString());
    // Without the data module the window still opens, but the list holds only the empty entry and
    // convert stops at its site check.
    if (TdmKontirozas *m = TdmKontirozas::Ensure()) {
        auto sites = KMMakeQuery(m->Session(), {QStringLiteral("select telephely, nev from k_telephely where status = "
                                                               "'E' order by telephely")});
        sites->Open();
        for (sites->First(); !sites->Eof(); sites->Next())
            telep->addItem(PostingFieldText(sites.get(), QStringLiteral("nev")),
                           PostingFieldText(sites.get(), QStringLiteral("telephely")));
    }
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The caption is also the state that button1Click tests, so it is a fixed text and not taken
    // from GetLangText; a translated caption would make the first click close the window.
    button1 = new QPushButton(QStringLiteral("Start"), this);
    button1->setObjectName(QStringLiteral("button1"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(GetLangText(9600041, QStringLiteral("Import fájl")), this), 0, 0);
    g->addWidget(Edit7, 0, 1);
    g->addWidget(btnFile, 0, 2);
    auto *siteLabel = new QLabel(GetLangText(9000005, QStringLiteral("T&elep")), this);
    siteLabel->setBuddy(telep);
    g->addWidget(siteLabel, 1, 0);
    g->addWidget(telep, 1, 1, 1, 2);
    g->addWidget(Memo1, 2, 0, 1, 3);
    g->addWidget(button1, 3, 2);
    resize(620, 360);
    connect(btnFile, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, windowTitle(), Edit7->text(),
                                                       QStringLiteral("Excel (*.xlsx *.xls)"));
        if (!f.isEmpty())
            Edit7->setText(f);
    });
    connect(button1, &QPushButton::clicked, this, &Timport_Form::button1Click);
}

void Timport_Form::button1Click()
{
    // One run per window: afterwards the button closes it.
    if (button1->text() != QLatin1String("Start")) {
        accept();
        return;
    }
    // The caption changes before the run because convert sets it back to "Start" when it refuses
    // the input. Set afterwards, it would undo that, and the next click would close the window
    // instead of trying again.
    button1->setText(QStringLiteral("Ok"));
    button1->setEnabled(false);
    try {
        // convert handles the server errors of a single row itself. An Exception that arrives here
        // has ended the run, and the caption stays "Ok", so the next click closes the window.
        convert();
    } catch (const Exception &e) {
        ShowActionError(e);
    }
    button1->setEnabled(true);
}

// Turns the names in a row into the keys the posting procedure takes, as a map from parameter name
// to value. A name that is empty or not found gives a null value and no error, and the posting
// goes on without that dimension.
QVariantMap Timport_Form::lookups(const TOwnImportRow &row)
{
    TdmKontirozas *m = TdmKontirozas::Ensure();
    QVariantMap out;
    auto value = [m](const QString &sql, const QString &text) -> QVariant {
        if (text.isEmpty())
            return QVariant();
        auto q = KMMakeQuery(m->Session(), {sql});
        SetPostingQueryParam(*q, QStringLiteral("ptext"), text);
        q->Open();
        QVariant last;
        // Several matches: the last one read.
        for (q->First(); !q->Eof(); q->Next())
            last = q->Fields(0)->Value();
        return last;
    };
    // The cell may hold the cost centre's key or its short name. The key is tried first, so a text
    // that fits both is taken as a key.
    QVariant ktg = value(QStringLiteral("select k_ktg_id from k_koltseghely where k_ktg_id = :ptext"), row.costCentre);
    if (ktg.isNull())
        ktg = value(QStringLiteral("select k_ktg_id from k_koltseghely where k_ktg_rovidnev = :ptext"), row.costCentre);
    out.insert(QStringLiteral("pdim3_k_ktg_id"), ktg);
    out.insert(QStringLiteral("pdim6_ugylet"),
               value(QStringLiteral("select id from k_ugylet where megnev = :ptext"), row.business));
    out.insert(QStringLiteral("pdim9_knyvcim_id"),
               value(QStringLiteral("select knyvcim_id from konyvelesi_cimek where knyvcim_nev = :ptext"), row.customer));
    const QPair<QString, QString> make = OwnImportMakeParts(row.make);
    // Without a first part neither make parameter enters the map, so fok_forg_ins does not set
    // them at all.
    if (!make.first.isEmpty()) {
        out.insert(QStringLiteral("pdim30"),
                   value(QStringLiteral("select k_main_gkmarka_id from k_main_gk_marka where k_main_gk_marka_megnev = "
                                        ":ptext"),
                         make.first));
        // The two parts become one pattern, "AB.C1" giving "AB%C1": starts with the first part,
        // ends with the second. An empty second part makes it a plain prefix search.
        out.insert(QStringLiteral("pdim14_k_gkmarka_id"),
                   value(QStringLiteral("select k_gkmarka_id from k_gk_marka where k_gkmarka_megnev like :ptext"),
                         make.first + QLatin1Char('%') + make.second));
    }
    return out;
}

void Timport_Form::fok_forg_ins(const TOwnImportRow &row, bool debit, int itemId, const QString &site,
                                const QVariantMap &dims)
{
    TFokonyviSzamRec account;
    account.FKV_SZAMLASZAM = debit ? row.debit : row.credit;
    account.FKV_ERVENYESSEGIEV = m_date.year();
    // The record carries only number and year, and mode 2 loads by these. An account that is not
    // found is sent with key 0, next to its number as text.
    const int fkvId = KMLoadLedgerAccount(account, 2) ? account.FKV_ID : 0;
    TZRpcClientDBStoredProc *sp = TdmKontirozas::Ensure()->Procedure(QStringLiteral("fkv_forgalom_new_ins"));
    const QDateTime date(m_date, QTime(0, 0));
    bool ok = false;
    const double amount = OwnImportAmount(row.amount, &ok);
    importParam(sp, QStringLiteral("pKONT_BIZSZAM"), ftString, m_number);
    importParam(sp, QStringLiteral("pDIM2_KONT_DATUM"), ftDateTime, date);
    importParam(sp, QStringLiteral("pkont_teljdat"), ftDateTime, date);
    importParam(sp, QStringLiteral("pFKV_ID"), ftInteger, fkvId);
    importParam(sp, QStringLiteral("pDIM1_KONT_FKV_SZAM"), ftString, debit ? row.debit : row.credit);
    importParam(sp, QStringLiteral("pKONT_T_K"), ftString, debit ? QStringLiteral("T") : QStringLiteral("K"));
    importParam(sp, QStringLiteral("pKONT_OSSZEG"), ftFloat, amount);
    importParam(sp, QStringLiteral("pKONT_MEGJEGYZES"), ftString, row.remark);
    importParam(sp, QStringLiteral("pVARIABLE_SYMBOL"), ftString, row.variableSymbol);
    importParam(sp, QStringLiteral("pKONT_KONTIRDAT"), ftDateTime, KMGetServerDate());
    importParam(sp, QStringLiteral("pBIZONYLATTIPUS"), ftString, QStringLiteral("V"));
    importParam(sp, QStringLiteral("pdim4_kont_telephely"), ftString, site);
    importParam(sp, QStringLiteral("pdim31"), ftString, site);
    importParam(sp, QStringLiteral("pordernumber"), ftString, row.orderNumber);
    // Of the keys lookups delivers only the cost centre is text, the others go out as integers.
    // Another text key added there needs its own case here.
    for (auto it = dims.constBegin(); it != dims.constEnd(); ++it)
        importParam(sp, it.key(), it.key() == QLatin1String("pdim3_k_ktg_id") ? ftString : ftInteger, it.value());
    importParam(sp, QStringLiteral("pK_UGYI_ID_KONTIROZO"), ftInteger,
                TKMDataModule::Instance() ? TKMDataModule::Instance()->AccountingUserId() : 0);
    importParam(sp, QStringLiteral("pT_SEGYEBFEJ_ID"), ftInteger, m_headId.toLongLong());
    importParam(sp, QStringLiteral("pT_SETORZS_ID"), ftInteger, itemId);
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        // An error may come without a code of its own (0); the code is then taken from the message
        // text.
        const int code = e.ErrorCode() != 0 ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(e.Message());
        // These two codes bring up a box that names the account. The error is thrown on in either
        // case, so convert shows it in the memo and goes on to the next row; after a refused debit
        // the credit is not tried.
        if (code == -20045 || code == -20040)
            AppMessageDlg(GetLangText(9600001, QStringLiteral("A főkönyvi számra nem lehet könyvelni:")) +
                              QLatin1Char(' ') + (debit ? row.debit : row.credit),
                          mtError, mbOK);
        throw;
    }
}

void Timport_Form::convert()
{
    // The three checks that follow run before anything is written. Each sets the caption back to
    // "Start", so the user can correct the input and start again in the same window.
    const QString file = Edit7->text().trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        AppMessageDlg(Edit7->text() + QStringLiteral(" file nem található!"), mtError, mbOK);
        button1->setText(QStringLiteral("Start"));
        Edit7->setFocus();
        return;
    }
    const QString site = telep->currentData().toString();
    if (site.isEmpty()) {
        AppMessageDlg(GetLangText(2050175, QStringLiteral("Nincs kiválasztva telephely!")), mtError, mbOK);
        button1->setText(QStringLiteral("Start"));
        telep->setFocus();
        return;
    }
    QList<QStringList> cells;
    if (!ReadWorkbookCells(this, file, QStringLiteral("J1000"), cells)) {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtError, mbOK);
        button1->setText(QStringLiteral("Start"));
        Edit7->setFocus();
        return;
    }
    // Cleared because the test after the loop takes any text in the memo as a sign of trouble.
    Memo1->clear();
    const QList<TOwnImportRow> rows = OwnImportRows(cells);
    TdmKontirozas *m = TdmKontirozas::Ensure();
    for (int i = 0; i < rows.size(); ++i) {
        const TOwnImportRow &row = rows.at(i);
        bool ok = false;
        const double amount = OwnImportAmount(row.amount, &ok);
        // Checked before the insert, so a row with a bad amount leaves no item behind. The row
        // number shown is i + 2: for i = 2, the third entry, it is sheet row 4.
        if (!ok) {
            // An amount that is no number ends the run; the rows before it stay written.
            Memo1->setPlainText(FormatB(GetLangText(9600042, QStringLiteral("%s. sor: \"%s\" nem szám!")),
                                        {QString::number(i + 2), row.amount}));
            AppMessageDlg(Memo1->toPlainText(), mtError, mbOK);
            break;
        }
        try {
            TZRpcClientDBStoredProc *sp = m->Procedure(QStringLiteral("K_EGYEB_TET_INSERT"));
            importParam(sp, QStringLiteral("p_etorzs_telephely"), ftString, site);
            importParam(sp, QStringLiteral("p_etorzs_megjegyzes"), ftString, row.remark);
            importParam(sp, QStringLiteral("p_etorzs_osszeg"), ftFloat, amount);
            importParam(sp, QStringLiteral("p_egyebfej_id"), ftString, m_headId);
            importParam(sp, QStringLiteral("P_DATUM"), ftDateTime, QDateTime(m_date, QTime(0, 0)));
            importParam(sp, QStringLiteral("p_ugyi_id"), ftInteger,
                        TKMDataModule::Instance() ? TKMDataModule::Instance()->AccountingUserId() : 0);
            sp->ExecProc();
            // The procedure returns the new item's key in ujid; both postings pass it on as
            // pT_SETORZS_ID.
            const int item = sp->ParamByName(QStringLiteral("ujid")).value.toInt();
            const QVariantMap dims = lookups(row);
            fok_forg_ins(row, true, item, site, dims);
            fok_forg_ins(row, false, item, site, dims);
        } catch (const EZClientDBError &e) {
            const int code = e.ErrorCode() != 0 ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(e.Message());
            Memo1->setPlainText(code == -20001 ? GetLangText(1005914, QStringLiteral("Már felírt tétel!")) : e.Message());
        }
    }
    // With text in the memo the window stays open so it can be read; the button, now "Ok", closes
    // it.
    if (Memo1->toPlainText().isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!")),
                              {Edit7->text()}),
                      mtInformation, mbOK);
        accept();
    }
}

void ShowAccountingImport(QWidget *owner, const QString &headId, const QString &number, const QDate &date)
{
    // The result of exec is not passed on, and closing the window early does not mean that nothing
    // was written.
    Timport_Form form(headId, number, date, owner);
    form.exec();
}
