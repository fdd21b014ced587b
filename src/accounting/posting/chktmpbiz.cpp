/*
 * Shows how a tray document that arrived again differs from its booked copy, and carries out the
 * accountant's choice between the two. ShowDocumentDifferences builds the dialog; Load has the
 * server compute the difference rows, then reads the head and the list. The buttons delete one
 * copy or move the differences into the books, set the result code and close. Closing ends in
 * done, which first removes the difference rows from the server. A server error in an action is
 * shown and leaves the window open.
 */
#include "accounting/posting/chktmpbiz.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace qiro::masterdata;

namespace {

// The head of a kind in the tray proper: table, key, booking date, identifier and the
// kind's text. Any other letter reads the invoice heads with no date and identifier.
struct TDiffHead
{
    // These names are pasted into the statement Load builds, so they must stay constants of this
    // table and not come from input; only the id and the shown kind text are bound.
    const char *kind, *table, *key, *date, *number;
    int textId;
    const char *text;
};

const TDiffHead kHeads[] = {
    {"S", "talca_szamla_fej", "t_szlafej_id", "t_szlafej_teljdat", "t_szlafej_iktatszam", 9200105, "Számla"},
    {"P", "talca_penztar_fej", "t_ptarfej_id", "t_ptarfej_datum", "t_ptarfej_ptarszam", 9200106, "Pénztár"},
    {"B", "talca_bank_fej", "t_bankfej_id", "t_bankfej_datum", "t_bankfej_bszamlaszam", 9200107, "Bank"},
    {"L", "talca_belsobiz_fej", "t_befej_id", "t_befej_teljdat", "t_befej_bizszama", 9200108, "Belső bizonylat"},
    {"E", "talca_egyeb_fej", "t_egyebfej_id", "t_egyebfej_datum", "t_egyebfej_bizszama", 9200109, "Külső vegyes"},
};

const TDiffHead *headOf(const QString &kind)
{
    for (const TDiffHead &h : kHeads) {
        if (kind == QLatin1String(h.kind))
            return &h;
    }
    return nullptr;
}

// A server error of an action goes to the error display; the action stops there.
bool serverStep(const std::function<void()> &step)
{
    // Turns an error into false so that a handler can stop before it sets m_result or closes. Only
    // Exception is caught; other exception types pass on to the caller.
    try {
        step();
        return true;
    } catch (const Exception &e) {
        ShowActionError(e);
        return false;
    }
}

QPushButton *button(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new QPushButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // QDialog makes its push buttons auto-default. With that off, Enter does not press one of
    // them, which matters where buttons delete documents.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the widgets only; they stay empty until Load runs. An empty kind is held as one blank,
// which matches no entry of kHeads, so Load takes its fallback statement.
TFrmChkTmpBiz::TFrmChkTmpBiz(const QString &kind, const QString &documentId, QWidget *owner)
    : QDialog(owner), m_kind(kind.isEmpty() ? QStringLiteral(" ") : kind), m_id(documentId)
{
    setObjectName(QStringLiteral("FrmChkTmpBiz"));
    setWindowTitle(GetLangText(9623001, QStringLiteral("Érkezett és könyvelt bizonylat közötti eltérések:")));
    eBiztype = readOnlyEdit(this, "eBiztype");
    eBizszam = readOnlyEdit(this, "eBizszam");
    eKonyvdat = readOnlyEdit(this, "eKonyvdat");
    auto *head = new QFormLayout;
    head->addRow(GetLangText(9623002, QStringLiteral("Bizonylat típus")), eBiztype);
    head->addRow(GetLangText(9623003, QStringLiteral("Azonosítója:")), eBizszam);
    head->addRow(GetLangText(9623004, QStringLiteral("Könyvelési dátum:")), eKonyvdat);
    DBGrid1 = new QTreeWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRootIsDecorated(false);
    DBGrid1->setHeaderLabels({GetLangText(9623005, QStringLiteral("Adat típus")),
                              GetLangText(9623006, QStringLiteral("Érkezett módosított adat")),
                              GetLangText(9623007, QStringLiteral("Könyvelésben lévő adat"))});
    DBGrid1->header()->setSectionResizeMode(QHeaderView::Stretch);
    BtnExit = button(this, "BtnExit", 9623008, "Kilépés");
    BtnDelNokonyv = button(this, "BtnDelNokonyv", 9623009, "&Tálca bizonylat törlése");
    BtnDelKonyv = button(this, "BtnDelKonyv", 9623010, "Könyvelt &bizonylat törlése");
    ZButton1 = button(this, "ZButton1", 9623011, "Eltérések &másolása könyvelésbe");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnExit, BtnDelNokonyv, BtnDelKonyv, ZButton1})
        buttons->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(head);
    l->addWidget(DBGrid1, 1);
    l->addLayout(buttons);
    resize(760, 420);
    connect(BtnExit, &QPushButton::clicked, this, &TFrmChkTmpBiz::BtnExitClick);
    connect(BtnDelNokonyv, &QPushButton::clicked, this, &TFrmChkTmpBiz::BtnDelNokonyvClick);
    connect(BtnDelKonyv, &QPushButton::clicked, this, &TFrmChkTmpBiz::BtnDelKonyvClick);
    connect(ZButton1, &QPushButton::clicked, this, &TFrmChkTmpBiz::ZButton1Click);
}

void TFrmChkTmpBiz::search()
{
    const Tdata_mod *dm = Tdata_mod::Instance();
    // Leaves the differences in alter_data_table, where readRows picks them up. The language goes
    // over one higher than language_id: 0 is passed as 1, and 1 is also passed when there is no
    // data module.
    RunRegisterProc(QStringLiteral("BIZONYLAT_ELTERES_KERESO"),
                    {{QStringLiteral("PTYPE"), m_kind},
                     {QStringLiteral("PID"), m_id},
                     {QStringLiteral("Plang_id"), (dm ? dm->CurrentLanguageData().language_id : 0) + 1}});
}

void TFrmChkTmpBiz::readRows()
{
    DBGrid1->clear();
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select alter_scol, alter_data_sold, alter_data_snew, torzs_rec_id from alter_data_table "
                       "where data_type = upper(:pk) and rec_id = :pid order by alter_id, alter_col"),
        {{QStringLiteral("pk"), m_kind}, {QStringLiteral("pid"), m_id}});
    for (const QVariantMap &r : rows) {
        auto *item = new QTreeWidgetItem(DBGrid1, {r.value(QStringLiteral("ALTER_SCOL")).toString(),
                                                   r.value(QStringLiteral("ALTER_DATA_SOLD")).toString(),
                                                   r.value(QStringLiteral("ALTER_DATA_SNEW")).toString()});
        // The item's record id rides unseen on the row; periodsOpen needs it to check a
        // miscellaneous document item by item.
        item->setData(0, Qt::UserRole, r.value(QStringLiteral("TORZS_REC_ID")));
    }
    if (DBGrid1->topLevelItemCount() > 0)
        DBGrid1->setCurrentItem(DBGrid1->topLevelItem(0));
}

void TFrmChkTmpBiz::Load()
{
    const TDiffHead *h = headOf(m_kind);
    const QString kindText = h ? GetLangText(h->textId, QString::fromUtf8(h->text)) : QStringLiteral("????");
    // Has to come before readRows, which only lists what this call left on the server. Errors are
    // not caught here; ShowDocumentDifferences reports them.
    search();
    // The statement comes from the kind's own list; the id and the text are bound.
    const QString sql =
        h ? QStringLiteral("select %1 konyvdat, %2 bizszam1, :pbiztype biztype from %3 where %4 = :pid")
                .arg(QLatin1String(h->date), QLatin1String(h->number), QLatin1String(h->table), QLatin1String(h->key))
          : QStringLiteral("select null konyvdat, null bizszam1, :pbiztype biztype from talca_szamla_fej "
                           "where t_szlafej_id = :pid");
    const QVariantMap head =
        RegisterQueryRow(sql, {{QStringLiteral("pbiztype"), kindText}, {QStringLiteral("pid"), m_id}});
    // The kind text goes through the query as a bound value and comes back as BIZTYPE. When no
    // head row is found it is used directly, so the type still shows while number and date stay
    // blank.
    eBiztype->setText(head.isEmpty() ? kindText : head.value(QStringLiteral("BIZTYPE")).toString());
    eBizszam->setText(head.value(QStringLiteral("BIZSZAM1")).toString());
    const QDateTime date = head.value(QStringLiteral("KONYVDAT")).toDateTime();
    eKonyvdat->setText(date.isValid() ? date.date().toString(QStringLiteral("yyyy.MM.dd")) : QString());
    readRows();
    if (DBGrid1->topLevelItemCount() == 0)
        AppMessageDlg(GetLangText(9001929, QStringLiteral("Nincs eltérés az érkezett és a könyvelt bizonylat között.")),
                      mtInformation, mbOK);
    m_result = NothingDone;
}

bool TFrmChkTmpBiz::ask(int textId, const char *text)
{
    return AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
}

bool TFrmChkTmpBiz::dropReceived()
{
    // pTMP "Y" addresses the received copy; BtnDelKonyvClick calls the same procedures with "N"
    // for the booked one. False means the error has already been shown.
    return serverStep([this] {
        RunRegisterProc(m_kind == QLatin1String("E") ? QStringLiteral("delete_dup_tmp_talca_bizonylat")
                                                     : QStringLiteral("DELETE_TALCA_BIZONYLAT"),
                        {{QStringLiteral("pKTS_ID"), m_id},
                         {QStringLiteral("pTYPE"), m_kind},
                         {QStringLiteral("pfej"), QStringLiteral("F")},
                         {QStringLiteral("pTMP"), QStringLiteral("Y")}});
    });
}

// A received miscellaneous document is open only when every item of its differences is.
bool TFrmChkTmpBiz::periodsOpen()
{
    TKMDataModule *km = TKMDataModule::Instance();
    if (!km)
        return true;
    if (m_kind != QLatin1String("E"))
        return km->KMCheckDocumentCloseDate(true, m_kind, m_id) == 0;
    // Kind "E" is judged by its listed differences, under the lower-case letter "e" and the item's
    // id. Rows without an id are passed over, and the first closed item ends the check.
    for (int i = 0; i < DBGrid1->topLevelItemCount(); ++i) {
        const QString item = DBGrid1->topLevelItem(i)->data(0, Qt::UserRole).toString();
        if (!item.isEmpty() && km->KMCheckDocumentCloseDate(true, QStringLiteral("e"), item) != 0)
            return false;
    }
    return true;
}

void TFrmChkTmpBiz::BtnExitClick()
{
    m_result = NothingDone;
    done(QDialog::Rejected);
}

void TFrmChkTmpBiz::BtnDelNokonyvClick()
{
    // The deletion runs only after a Yes. A No or a failed deletion leaves the window and the
    // result code as they were.
    if (!ask(9001219, "Törli a tálcára érkezett bizonylatot?") || !dropReceived())
        return;
    m_result = ReceivedDeleted;
    done(QDialog::Accepted);
}

void TFrmChkTmpBiz::BtnDelKonyvClick()
{
    // The period check comes first, so nobody is asked to confirm a deletion that a closed period
    // rules out.
    if (!periodsOpen() || !ask(9001218, "Törli a könyvelt bizonylatot?"))
        return;
    const QList<QPair<QString, QVariant>> params = {{QStringLiteral("pKTS_ID"), m_id},
                                                    {QStringLiteral("pTYPE"), m_kind},
                                                    {QStringLiteral("pfej"), QStringLiteral("F")},
                                                    {QStringLiteral("pTMP"), QStringLiteral("N")}};
    if (m_kind == QLatin1String("E")) {
        if (!serverStep([&] { RunRegisterProc(QStringLiteral("delete_dup_tmp_talca_bizonylat"), params); }))
            return;
    } else {
        // The server's message is replaced by a fixed text here, while kind "E" above shows it
        // through serverStep. Either way the window stays open and the result code is unchanged.
        try {
            RunRegisterProc(QStringLiteral("DELETE_TALCA_BIZONYLAT"), params);
        } catch (const Exception &) {
            AppMessageDlg(GetLangText(9002183, QStringLiteral("A könyvelt bizonylat törlése nem sikerült!")), mtError,
                          mbOK);
            return;
        }
    }
    m_result = BookedDeleted;
    done(QDialog::Accepted);
}

void TFrmChkTmpBiz::ZButton1Click()
{
    if (!periodsOpen() || !ask(9002068, "Átmásolja az eltéréseket a könyvelésbe?"))
        return;
    // Copy, search and reading form one step: an error in one skips the rest. The search is
    // repeated because the rows listed before the copy do not tell what remains after it.
    const bool moved = serverStep([this] {
        RunRegisterProc(QStringLiteral("move_tmp_2_BOOK"), {{QStringLiteral("pTYPE"), m_kind}, {QStringLiteral("pid"), m_id}});
        search();
        readRows();
    });
    // What the copy could not bring over stays in sight.
    if (!moved || DBGrid1->topLevelItemCount() > 0 || !dropReceived())
        return;
    m_result = ReceivedDeleted;
    done(QDialog::Accepted);
}

void TFrmChkTmpBiz::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Esc at once. Returning after the question swallows the key, so a No
    // keeps the window; Esc with a modifier goes on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ask(9623012, "Kilép az eltérések ablakából?"))
            BtnExitClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmChkTmpBiz::done(int result)
{
    // QDialog's reject, which the title bar's close button uses too, also arrives here, so the
    // rows are removed on that way out as well. Without the base call the dialog stays open, and
    // closing it again repeats the removal.
    if (!serverStep([this] {
            RunRegisterProc(QStringLiteral("DEL_ALTER_DATA"),
                            {{QStringLiteral("pRec_id"), m_id}, {QStringLiteral("pData_TYPE"), m_kind}});
        }))
        return;
    QDialog::done(result);
}

int ShowDocumentDifferences(const QString &kind, const QString &documentId, bool modal)
{
    auto w = std::make_unique<TFrmChkTmpBiz>(kind, documentId, QApplication::activeWindow());
    // A failed search is reported and the window does not open.
    if (!serverStep([&] { w->Load(); }))
        return 0;
    // A non-modal call returns before the accountant has chosen, so it gives 0 whatever happens
    // later. Releasing the pointer hands the dialog to Qt, which deletes it on close.
    if (!modal) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w.release()->show();
        return 0;
    }
    w->exec();
    return w->ResultCode();
}

void RegisterDocumentDifferences()
{
    TAccountingServices::ShowDocumentDifferencesSlot() = &ShowDocumentDifferences;
    // The named opener takes the kind and the document id in that order, runs modally and drops
    // the result code; the slot above is the way to get it.
    TModuleOpeners::Register(QStringLiteral("ShowDocumentDifferences"), [](QWidget *, const QVariantList &args) {
        ShowDocumentDifferences(args.value(0).toString(), args.value(1).toString(), true);
        return true;
    });
}
