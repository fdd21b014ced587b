/*
 * Searches, maintains and picks invoicing part numbers in one list window, with a second small
 * dialog that writes a description. The search fields become a JSON filter for a server call, the
 * reply fills m_list, and the grid shows it. Changing a filter closes the list, so old rows are
 * not left standing under new search terms. SetButtons derives what is allowed from the rows, the
 * current row, the user's right and the mode given in TInvoicePartNumberChoice. Changes go to the
 * database first, and re_fresh then loads the list again.
 */
#include "parts/store/master/invoicepartnumbers.h"

#include "admin/mixedlog.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/tempvoucherform.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The literals hold accented letters as UTF-8. Read as Latin-1, the two bytes of the á in Számla
// would become two wrong characters.
QString ipText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Builds the widgets, applies the choice, connects the signals and searches last. The starting
// filter texts are set before the connects, so they do not reach filterChanged.
Tinvoice_partnumbers_frm::Tinvoice_partnumbers_frm(const TInvoicePartNumberChoice &choice, QWidget *owner)
    : TZForm(owner), m_linking(choice.linking)
{
    SetName(QStringLiteral("invoice_partnumbers_frm"));
    setWindowTitle(ipText(1013168, "Számla cikkszámok"));
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    auto *filters = new QGridLayout;
    e_part_number = new TZEdit(this);
    e_part_number->setObjectName(QStringLiteral("e_part_number"));
    e_part_number->SetCharCase2(TZEdit::ecUpperCase);
    e_part_number->setMaxLength(30);
    e_name = new QLineEdit(this);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_supplier_part = new QLineEdit(this);
    e_supplier_part->setObjectName(QStringLiteral("e_supplier_part"));
    e_supplier_part->setReadOnly(true);
    // Puts a field and its label in one grid row and makes the field the label's buddy, so that a
    // mnemonic in the label moves the focus there.
    const auto row = [&](int r, QWidget *field, QLabel *label) {
        label->setBuddy(field);
        filters->addWidget(label, r, 0);
        filters->addWidget(field, r, 1);
    };
    row(0, e_part_number, new QLabel(ipText(1013169, "Számlázási cikkszám"), this));
    row(1, e_name, new QLabel(ipText(1000154, "Megnevezés"), this));
    l_supplier_part = new QLabel(ipText(1013170, "Szállító cikk"), this);
    row(2, e_supplier_part, l_supplier_part);
    // The article line stays hidden unless the choice brings an article to search for.
    l_supplier_part->setVisible(false);
    e_supplier_part->setVisible(false);
    cb_partial = new QCheckBox(ipText(1001022, "Substring search"), this);
    cb_partial->setObjectName(QStringLiteral("cb_partial"));
    cb_deleted = new QCheckBox(ipText(2102003, "Töröltek is"), this);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    b_search = NamedButton<TZButton>(this, "b_search", 1000038, "Search");
    filters->addWidget(cb_partial, 0, 2);
    filters->addWidget(cb_deleted, 1, 2);
    filters->addWidget(b_search, 0, 3);

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] : {std::tuple{"PART_NUMBER", 1013169, "Számlázási cikkszám"},
                                             std::tuple{"DESCRIPTION", 1000154, "Megnevezés"},
                                             std::tuple{"DELETED", 1000267, "Törölt"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(ipText(id, caption));
    }
    tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    // re_fresh shows this column while deleted rows are asked for and hides it otherwise.
    tv->ColumnByFieldName(QStringLiteral("DELETED"))->SetVisible(false);
    tv->SetDataSource(m_source.get());

    b_new = NamedButton<TZButton>(this, "b_new", 1000032, "Új");
    b_modify = NamedButton<TZButton>(this, "b_modify", 1000046, "Módosít");
    b_delete = NamedButton<TZButton>(this, "b_delete", 1000141, "Töröl");
    b_log = NamedButton<TZButton>(this, "b_log", 1000352, "Napló");
    b_choose = NamedButton<TZButton>(this, "b_choose", 1000519, "&Kiválaszt");
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");
    qiro::parts::LayOutListWindow(this, filters, tv, {b_new, b_modify, b_delete, b_log}, {b_choose, b_close});
    resize(620, 460);

    // With checkRight false the right is not even asked for, and m_right stays false, which keeps
    // New, Modify and Delete disabled.
    m_right = choice.checkRight && HasRight(QStringLiteral("service_params"), false);
    // When linking, or with an article id of 0 or less, m_artId stays 0 and the search is not tied
    // to an article.
    if (!m_linking && choice.artId > 0) {
        m_artId = choice.artId;
        // The article as its supplier knows it: the supplier, the number and the name.
        const QVariantMap article = RegisterQueryRow(
            QStringLiteral("select trim(nvl(c.cus_name, '') || ' ' || a.art_number || ' ' || "
                           "nvl(artname(:l, a.art_id), '')) text from article a left join customer c on "
                           "c.cus_id = a.def_supplier where a.art_id = :a"),
            {{QStringLiteral("l"), RegisterLanguageId()}, {QStringLiteral("a"), m_artId}});
        e_supplier_part->setText(article.value(QStringLiteral("TEXT")).toString());
        l_supplier_part->setVisible(true);
        e_supplier_part->setVisible(true);
    }
    b_choose->setVisible(choice.artId >= 0);
    e_part_number->setText(choice.partNumber);
    e_name->setText(choice.searchName);

    connect(b_search, &QPushButton::clicked, this, [this] { run([this] { re_fresh(); }); });
    connect(b_new, &QPushButton::clicked, this, [this] { run([this] { b_newClick(); }); });
    connect(b_modify, &QPushButton::clicked, this, [this] { run([this] { b_modifyClick(); }); });
    connect(b_delete, &QPushButton::clicked, this, [this] { run([this] { b_deleteClick(); }); });
    connect(b_log, &QPushButton::clicked, this, [this] {
        run([this] {
            const QString number = CurrentValue("PART_NUMBER");
            ShowMixedLog(QStringLiteral("INVOICE_PARTNUMBERS"), 0,
                         number + u' ' + CurrentValue("DESCRIPTION"), number);
        });
    });
    // click() works on a hidden button too, and a double click on the grid arrives here through
    // it. Without the test a double click would accept the window in maintenance mode, where this
    // button is hidden.
    connect(b_choose, &QPushButton::clicked, this, [this] {
        if (b_choose->isVisible() && b_choose->isEnabled())
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_choose->click(); });
    // Whether a row can be chosen depends on its deleted mark, so moving to another row has to set
    // the buttons again.
    m_list->AfterScroll = [this](TDataSet *) { SetButtons(); };
    for (QLineEdit *e : {static_cast<QLineEdit *>(e_part_number), e_name, e_supplier_part})
        connect(e, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    for (QCheckBox *c : {cb_partial, cb_deleted})
        connect(c, &QCheckBox::toggled, this, [this] { filterChanged(); });

    m_loading = false;
    SetButtons();
    if (!choice.partNumber.isEmpty() || !choice.searchName.isEmpty())
        run([this] { re_fresh(); });
}

// Defaulted here and not in the header, because the unique_ptr members need the full dataset and
// source types to delete them, and the header only declares those names.
Tinvoice_partnumbers_frm::~Tinvoice_partnumbers_frm() = default;

void Tinvoice_partnumbers_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// Gives an empty text when the list is closed, has no rows or lacks the field, so callers need no
// test of their own before reading.
QString Tinvoice_partnumbers_frm::CurrentValue(const char *field) const
{
    if (!m_list->Active() || m_list->RecordCount() == 0)
        return QString();
    const TField *f = m_list->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// A row counts as deleted when its mark holds any text; b_deleteClick writes y.
bool Tinvoice_partnumbers_frm::currentDeleted() const
{
    return !CurrentValue("DELETED").isEmpty();
}

void Tinvoice_partnumbers_frm::re_fresh()
{
    // The article id and both texts are sent even when they are 0 or empty; the y switches are
    // added only when they apply.
    QVariant filter;
    JsonNewObject(filter);
    JsonPut(filter, QStringLiteral("art_id"), m_artId);
    if (m_linking)
        JsonPut(filter, QStringLiteral("not_part_number"), QStringLiteral("y"));
    JsonPut(filter, QStringLiteral("part_number"), e_part_number->text());
    JsonPut(filter, QStringLiteral("pdescription"), e_name->text());
    if (cb_deleted->isChecked())
        JsonPut(filter, QStringLiteral("deleted"), QStringLiteral("y"));
    if (cb_partial->isChecked())
        JsonPut(filter, QStringLiteral("partial_search"), QStringLiteral("y"));
    tv->ColumnByFieldName(QStringLiteral("DELETED"))->SetVisible(cb_deleted->isChecked());
    // The question comes up only when article, number and name are all missing. Yes means the user
    // will add a filter, so nothing is searched and the list stays as it was; any other answer
    // goes on with the slow search.
    if (m_artId == 0 && e_part_number->text().isEmpty() && e_name->text().isEmpty() &&
        AppMessageDlg(ipText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                                      "feltételt?"),
                      mtConfirmation, mbYes | mbNo, mbYes) == mrYes)
        return;
    const QVariant reply =
        RegisterSession()->Call(QStringLiteral("stock.get_invoice_partnumber"), {filter});
    m_loading = true;
    m_list->LoadJsonResult(JsonReadVar(reply, QStringLiteral("artnumber")));
    m_loading = false;
    // Runs at most once per search: with article 57 and no rows, m_artId becomes 0 and the second
    // pass can't enter this branch. That pass may ask the question about missing filters, as the
    // article no longer counts as one. SearchArticleId also gives 0 from then on.
    if (m_artId > 0 && !m_linking && m_list->RecordCount() == 0) {
        // The article has no number of its own: every number is offered.
        m_artId = 0;
        // clear() emits textChanged, which would run filterChanged in the middle of the search;
        // the flag makes it return at once.
        m_loading = true;
        e_supplier_part->clear();
        m_loading = false;
        re_fresh();
        return;
    }
    SetButtons();
    // Search stays off until filterChanged enables it again. Enter is then left to b_choose if the
    // current row can be chosen.
    b_search->setDefault(false);
    b_search->setEnabled(false);
}

void Tinvoice_partnumbers_frm::SetButtons()
{
    const int rows = m_list->Active() ? m_list->RecordCount() : 0;
    // A number can be added only after a search for it found nothing. The name must be empty and
    // no article may restrict the search, since otherwise the lack of rows would not show that the
    // number itself is missing.
    b_new->setEnabled(m_right && m_list->Active() && rows == 0 && !e_part_number->text().isEmpty() &&
                      e_name->text().isEmpty() && (m_linking || m_artId == 0));
    // isVisibleTo tells whether the button would show once the window is open. isVisible would be
    // false in the constructor, where the first search already sets the buttons.
    const bool choosable = b_choose->isVisibleTo(this) && rows > 0 && !currentDeleted();
    b_choose->setEnabled(choosable);
    b_choose->setDefault(choosable);
    b_delete->setEnabled(m_right && rows > 0);
    b_modify->setEnabled(m_right && rows > 0);
    b_log->setEnabled(rows > 0);
}

void Tinvoice_partnumbers_frm::filterChanged()
{
    if (m_loading)
        return;
    // Closing the list takes the old rows away, so none of them can be chosen or changed under the
    // new filter. SetButtons then counts 0 rows and also keeps New off, because that needs an open
    // list.
    m_list->Close();
    b_search->setEnabled(true);
    b_choose->setDefault(false);
    // Enter now starts the search, until re_fresh takes the default away again.
    b_search->setDefault(true);
    SetButtons();
}

void Tinvoice_partnumbers_frm::b_newClick()
{
    if (e_part_number->text().isEmpty() || !e_name->text().isEmpty())
        return;
    // The filter still holds the number just saved, so the new search looks for that number.
    if (EditInvoicePartNumber(e_part_number->text(), QString(), this))
        re_fresh();
}

void Tinvoice_partnumbers_frm::b_modifyClick()
{
    if (!m_list->Active() || m_list->RecordCount() == 0)
        return;
    // The current row supplies both texts; the list is loaded again only if the dialog saved.
    if (EditInvoicePartNumber(CurrentValue("PART_NUMBER"), CurrentValue("DESCRIPTION"), this))
        re_fresh();
}

void Tinvoice_partnumbers_frm::b_deleteClick()
{
    if (!m_list->Active() || m_list->RecordCount() == 0)
        return;
    // The current mark decides the direction: a marked row is restored, an unmarked one is marked.
    // It is read before the question because the wording depends on it.
    const bool restore = currentDeleted();
    const QString question = restore ? ipText(1001095, "Biztos, hogy visszavonja a rekord törlését?")
                                     : ipText(1001094, "Biztos, hogy törlésre jelöli a rekordot?");
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // The mark and the end of the number's article links go together, also on restore.
    TZRpcClientDBQuery work;
    work.SetSession(RegisterSession());
    // One block with its own COMMIT makes both statements a single transaction. The part number
    // occurs twice in the text but is one named parameter, so it is set once.
    work.SetSql({QStringLiteral("BEGIN UPDATE invoice_partnumbers SET deleted = :pdeleted WHERE part_number = "
                                ":ppart_number; DELETE FROM art_inv_partnumbers WHERE part_number = :ppart_number; "
                                "COMMIT; END;")});
    SetRegisterParam(work, QStringLiteral("pdeleted"), restore ? QVariant(QString()) : QVariant(QStringLiteral("y")));
    SetRegisterParam(work, QStringLiteral("ppart_number"), CurrentValue("PART_NUMBER"));
    work.ExecSQL();
    // The position is taken before the reload and limited to the new row count: with index 4 of 5
    // rows and 4 rows left, qMin(4, 3) puts the focus on index 3, the last row.
    const int row = tv->FocusedRowIndex();
    re_fresh();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(qMin(row, tv->RowCount() - 1));
}

// ---------------------------------------------------------------------------------

Tinvoice_partnumbers_insupd_frm::Tinvoice_partnumbers_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("invoice_partnumbers_insupd_frm"));
    setWindowTitle(ipText(1013168, "Számla cikkszámok"));
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    e_part_number = new TZEdit(panel);
    e_part_number->setObjectName(QStringLiteral("e_part_number"));
    e_part_number->SetCharCase2(TZEdit::ecUpperCase);
    e_part_number->setMaxLength(30);
    // The number tells which record is written, so the user can't alter it here; setText from
    // EditInvoicePartNumber still works on a read-only field.
    e_part_number->setReadOnly(true);
    e_description = new QLineEdit(panel);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(60);
    auto *number = new QLabel(ipText(1000389, "Cikkszám"), panel);
    number->setBuddy(e_part_number);
    auto *description = new QLabel(ipText(1000155, "M&egnevezés"), panel);
    description->setBuddy(e_description);
    grid->addWidget(number, 0, 0);
    grid->addWidget(e_part_number, 0, 1);
    grid->addWidget(description, 1, 0);
    grid->addWidget(e_description, 1, 1);
    // Creates the two buttons, which are null until then, so their names and the connection have
    // to come after this call.
    LayOutEditDialog(this, panel, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    e_description->setFocus();
}

void Tinvoice_partnumbers_insupd_frm::b_okClick()
{
    // Blanks alone count as empty, but the text is passed on as typed, with any blanks around it.
    if (e_description->text().trimmed().isEmpty()) {
        AppMessageDlg(ipText(1000275, "Description required!"), mtWarning, mbOK);
        e_description->setFocus();
        return;
    }
    // accept() is reached only when the procedure returned without an exception, so an accepted
    // dialog means the description was written.
    try {
        RunRegisterProc(QStringLiteral("write_invoice_partnaumber"),
                        {{QStringLiteral("pdescription"), e_description->text()},
                         {QStringLiteral("ppart_number"), e_part_number->text()}});
    } catch (const Exception &e) {
        // The dialog stays open with what was typed.
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

// Runs the window modally. On cancel the two chosen fields of the choice keep what they held
// before.
bool ChooseInvoicePartNumber(TInvoicePartNumberChoice &choice)
{
    Tinvoice_partnumbers_frm w(choice, choice.owner ? choice.owner : QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted)
        return false;
    // The window is a local object and its list is still open after exec, so the current row can
    // be read here.
    choice.chosenNumber = w.CurrentValue("PART_NUMBER");
    choice.chosenDescription = w.CurrentValue("DESCRIPTION");
    return true;
}

bool EditInvoicePartNumber(const QString &partNumber, const QString &description, QWidget *owner)
{
    Tinvoice_partnumbers_insupd_frm w(owner ? owner : QApplication::activeWindow());
    // The number is put in upper case, the same case the entry fields are set to, whatever the
    // caller passes.
    w.e_part_number->setText(partNumber.toUpper());
    w.e_description->setText(description);
    return w.exec() == QDialog::Accepted;
}
