/*
 * Turns a spreadsheet of payments into items of the statement under entry. The start button runs
 * convert(), which reads the cells as texts with ReadWorkbookCells(), has PlanBankImport() turn
 * them into rows or a refusal, and passes the optional commission and then the planned rows to
 * writeItem(). The server procedure behind writeItem() can refuse a row without stopping the
 * others. m_loaded adds up the amounts and m_counter numbers the items; both start afresh in
 * convert(). ShowBankImport() runs the window modally and compares the sum with the expected
 * amount, so the caller learns whether the import came out even.
 */
#include "finance/statements/bankimport.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcomboedit.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "finance/core/bankimportplan.h"
#include "finance/desks/deskgrid.h"
#include "finance/statements/bankentry.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString bmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Kept in one place because the caption doubles as the button's state: button1Click() compares the
// button's text with it to tell a start from a closing click.
QString bmStartCaption()
{
    return bmText(9850063, "Start");
}

} // namespace

Tbank_import_Form::Tbank_import_Form(const TBankImportArgs &args)
    : TZForm(QApplication::activeWindow()), m_args(args)
{
    setObjectName(QStringLiteral("bank_import_Form"));
    setWindowTitle(bmText(1005043, "Bank import"));
    // m_titles stays null when the session's lists are not there, so the window still opens
    // without titles to choose from.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *titles = lists->GetInvbookDS(0, QStringLiteral("0"), 4, 0))
            m_titles = titles->DataSet();
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    jogcim_choi = new TZComboEdit(this);
    jogcim_choi->setObjectName(QStringLiteral("jogcim_choi"));
    jogcim_szoveg = new QLabel(this);
    jogcim_choi_k = new TZComboEdit(this);
    jogcim_choi_k->setObjectName(QStringLiteral("jogcim_choi_k"));
    jogcim_szoveg_k = new QLabel(this);
    tip_RadioGroup = new QComboBox(this);
    tip_RadioGroup->setObjectName(QStringLiteral("tip_RadioGroup"));
    tip_RadioGroup->addItems(DeskItems(1005075, {QStringLiteral("Faktor"), QStringLiteral("Kártyás fizetés")}));
    szazalek = StatementAmountEdit(this, "szazalek");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    button1 = new QPushButton(bmStartCaption(), this);
    button1->setObjectName(QStringLiteral("button1"));

    auto *grid = new QGridLayout;
    int row = 0;
    // Puts a field on the next grid row with its label and an optional widget beside it. The label
    // is returned so that the caller can hide it together with the field.
    const auto add = [&](const QString &caption, QWidget *w, QWidget *beside = nullptr) {
        QLabel *label = DeskLabel(caption, w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
        return label;
    };
    add(bmText(9850064, "Import fájl"), Edit7);
    add(bmText(1005020, "&Jogcím:"), jogcim_choi, jogcim_szoveg);
    add(bmText(9850017, "Típus"), tip_RadioGroup);
    // Labels go into m_cardOnly along with their fields, otherwise typeChanged() would leave a
    // caption standing beside a hidden field.
    m_cardOnly << add(bmText(1005065, "Jutalék jogcím:"), jogcim_choi_k, jogcim_szoveg_k) << jogcim_choi_k
               << jogcim_szoveg_k;
    m_cardOnly << add(bmText(1005076, "Jutalék százalék"), szazalek) << szazalek;
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(Memo1, 1);
    main->addWidget(button1, 0, Qt::AlignRight);
    resize(620, 420);
    connect(button1, &QPushButton::clicked, this, [this] { button1Click(); });
    connect(tip_RadioGroup, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    connect(jogcim_choi, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseTitle(false); });
    connect(jogcim_choi_k, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseTitle(true); });
    // Run once by hand, since the box was filled before its handler was connected and the
    // commission fields must match the first type.
    typeChanged();
}

void Tbank_import_Form::typeChanged()
{
    for (QWidget *w : m_cardOnly)
        w->setVisible(tip_RadioGroup->currentIndex() == int(TBankImportKind::Card));
}

// Fills code, name and id together for the payments' title or the commission's. An id without a
// code in the title list returns false and leaves the fields as they were.
bool Tbank_import_Form::TakeTitle(int bookId, bool commission)
{
    const QString name = BookingTitleField(m_titles, bookId, "k_jogc_megnevezes");
    const QString code = BookingTitleField(m_titles, bookId, "k_jogc_id");
    if (code.isEmpty())
        return false;
    (commission ? jogcim_choi_k : jogcim_choi)->setText(code);
    (commission ? jogcim_szoveg_k : jogcim_szoveg)->setText(name.left(60));
    (commission ? m_commissionTitleId : m_titleId) = bookId;
    return true;
}

void Tbank_import_Form::chooseTitle(bool commission)
{
    TZComboEdit *edit = commission ? jogcim_choi_k : jogcim_choi;
    QString code = edit->text(), name;
    int index = 0, bookId = commission ? m_commissionTitleId : m_titleId;
    // The chooser works on local copies, so the window's fields change only through TakeTitle() or
    // through the clearing below, which runs when no title was chosen.
    if (ChooseJogcim(this, code, name, 0, QStringLiteral("0"), 4, m_titles, index, bookId) && bookId > 0) {
        TakeTitle(bookId, commission);
        return;
    }
    edit->setText(QString());
    (commission ? jogcim_szoveg_k : jogcim_szoveg)->clear();
    (commission ? m_commissionTitleId : m_titleId) = 0;
}

void Tbank_import_Form::ShowImportLog(const QString &text)
{
    Memo1->setPlainText(text);
    // Repainted at once because convert() keeps the event loop busy; without it the message would
    // show only after the last row.
    Memo1->repaint();
}

void Tbank_import_Form::button1Click()
{
    // After a run the caption is no longer the start caption, so the next click closes the window.
    // convert() puts the start caption back when the file is missing or will not open, which
    // allows another try.
    if (button1->text() != bmStartCaption()) {
        accept();
        return;
    }
    button1->setText(bmText(9850065, "Ok"));
    // Disabled while rows are being written, so that a second click cannot close the window or
    // start another run over the first.
    button1->setEnabled(false);
    convert();
    button1->setEnabled(true);
}

// Writes one payment through the server and tells whether it was taken. The item number is
// firstItemNumber + m_counter: with 5 as the first number and the counter at 1, the item gets
// number 6.
bool Tbank_import_Form::writeItem(qint64 amount, const QString &partner, const QString &account,
                                  const QString &invoice, int titleId, const QString &description,
                                  const QString &titleName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("bank_temp_desc"),
            {{QStringLiteral("pbank_head_id"), m_args.statement->TempHeadId()},
             {QStringLiteral("pbtorzs_osszeg"), amount},
             {QStringLiteral("ppartnernev"), partner},
             {QStringLiteral("pbankszamlasz"), account},
             {QStringLiteral("pszamlasz"), invoice},
             {QStringLiteral("pjogcim_id"), titleId > 0 ? QVariant(titleId) : QVariant()},
             {QStringLiteral("psite_code"), dm->OwnSiteData().code},
             {QStringLiteral("pbtorzs_megnevezes"), description},
             {QStringLiteral("pjogc_megnevezes"), titleName},
             {QStringLiteral("pBEKI_TIPUS"), m_args.credit ? QStringLiteral("J") : QStringLiteral("T")},
             {QStringLiteral("pbankfej_szamlasz"), m_args.accountNumber},
             {QStringLiteral("pbankfej_sorszam"), m_args.statement->nsorsz->text()},
             {QStringLiteral("pSorsz"), m_args.firstItemNumber + m_counter}});
    } catch (const EZClientDBError &e) {
        // A refused row is logged; the other rows are still written.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        ShowImportLog(code == -20001 || e.ErrorCode() == -20001 ? bmText(1005914, "Már felírt tétel!") : e.Message());
        return false;
    }
    return true;
}

bool ReadWorkbookCells(QObject *owner, const QString &fileName, const QString &lastCell, QList<QStringList> &cells)
{
    cells.clear();
    RegisterOfficePackages();
    TZOVLocalProvider provider(owner);
    TZOVSpreadSheet sheet(owner);
    try {
        // Opening errors are swallowed on purpose: GetDocOpen() below decides, and the caller
        // shows the message for a false result.
        provider.SetOfficeKind(ovWorkbookFile);
        sheet.OpenDoc(fileName);
    } catch (const std::exception &) {
    }
    if (!sheet.GetDocOpen())
        return false;
    {
        TOVAbstractSheetRange *range = sheet.GetRange(QStringLiteral("A1"), lastCell);
        const QVariant values = range ? range->GetValue() : QVariant();
        // A range that does not come back as a two-dimensional array leaves the cells empty, yet
        // the result is still true because the workbook did open.
        if (values.metaType() == QMetaType::fromType<VariantArray2D>()) {
            const auto array = values.value<VariantArray2D>();
            // The loops take their bounds from the array itself, dimension 1 being the rows and 2
            // the columns, so they do not rely on a base of 0 or 1.
            for (int r = array.LowBound(1); r <= array.HighBound(1); ++r) {
                QStringList line;
                for (int c = array.LowBound(2); c <= array.HighBound(2); ++c)
                    line << array.At(r, c).toString();
                cells << line;
            }
        }
    }
    sheet.CloseDoc(false);
    return true;
}

// Runs the import in a fixed order: file check, reading, planning, writing. Nothing reaches the
// server before the plan is accepted, so a refused spreadsheet leaves the statement untouched.
void Tbank_import_Form::convert()
{
    const QString fileName = Edit7->text().trimmed();
    if (!QFileInfo::exists(fileName)) {
        AppMessageDlg(fileName + bmText(9850066, " file nem található!"), mtWarning, mbOK);
        button1->setText(bmStartCaption());
        Edit7->setFocus();
        return;
    }
    QList<QStringList> cells;
    if (!ReadWorkbookCells(this, fileName, QStringLiteral("H1000"), cells)) {
        AppMessageDlg(bmText(1012112, "A fájl megnyitása nem sikerült!"), mtWarning, mbOK);
        button1->setText(bmStartCaption());
        Edit7->setFocus();
        return;
    }
    raise();
    m_loaded = 0;
    m_counter = 1;
    const auto kind = TBankImportKind(tip_RadioGroup->currentIndex());
    const TBankImportPlan plan = PlanBankImport(cells, kind, m_args.expected, szazalek->Value());
    // This one refusal goes to the log in the window, the others come as a message box.
    if (plan.refusalTextId == 1000025) {
        ShowImportLog(GetLangText(plan.refusalTextId, plan.refusalText));
        return;
    }
    if (plan.refusalTextId != 0) {
        // The refusal's own argument fills the text; when it has none, the commission percentage
        // as typed is used instead.
        AppMessageDlg(FormatB(GetLangText(plan.refusalTextId, plan.refusalText),
                              QVariantList{plan.refusalArgument.isEmpty() ? szazalek->text() : plan.refusalArgument}),
                      mtWarning, mbOK);
        return;
    }
    // The commission goes first and takes the first number, so with firstItemNumber 5 it becomes
    // item 6 and the first payment item 7.
    if (plan.withCommission) {
        writeItem(plan.commission, QString(), QString(), QString(), m_commissionTitleId, jogcim_szoveg_k->text(),
                  jogcim_szoveg_k->text());
        ++m_counter;
        m_loaded = plan.commission;
    }
    for (const TBankImportRow &row : plan.rows) {
        if (writeItem(row.amount, row.partner, row.account, row.invoice, m_titleId, row.description,
                      jogcim_szoveg->text()))
            m_loaded += row.amount;
        // The counter moves on for a refused row too, so its number is left out: if item 7 is
        // refused, the next payment is still 8.
        ++m_counter;
    }
    // An empty log means that no row was refused. Otherwise the window stays open with the message
    // until the user closes it.
    if (Memo1->toPlainText().isEmpty()) {
        AppMessageDlg(FormatB(bmText(2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!"),
                              QVariantList{Edit7->text()}),
                      mtInformation, mbOK);
        accept();
    }
}

bool ShowBankImport(const TBankImportArgs &args)
{
    if (!args.statement)
        return false;
    Tbank_import_Form w(args);
    w.exec();
    // A refused payment is missing from the sum, so the result is then normally false even though
    // the other rows were written.
    return w.Loaded() == args.expected;
}
