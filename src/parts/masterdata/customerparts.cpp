/*
 * Maintains the numbers customers use for articles: a search window over cus_article and a dialog
 * that writes one customer, article and number. In both, an id of 0 beside a customer or article
 * text means that the text is merely typed: typing drops the id, a chooser sets it, and the
 * queries work with the ids. The list opens the dialog and searches again after an accepted edit
 * or a delete. In the dialog the stored ids name the row to be replaced and the current ids the
 * pair wanted; CheckPair has to run before the write, because it can change the stored ones.
 */
#include "parts/masterdata/customerparts.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherform.h"
#include "parts/masterdata/registerfields.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString cpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Starts the search from the edit's text and the present id. Anything but a found article with a
// positive id sets articleId to 0, so a cancelled search also drops an article chosen earlier.
bool cpSearchArticle(QWidget *owner, QLineEdit *edit, int &articleId)
{
    TArticleIntoEdit request;
    request.owner = owner;
    request.edit = edit;
    request.articleId = articleId;
    const bool found = TPartsServices::SearchArticleIntoEdit(request) && request.articleId > 0;
    articleId = found ? request.articleId : 0;
    return found;
}

// Typing the set number of characters of a customer's name opens the customer chooser by itself.
void cpSearchAsTyped(TZComboEdit *customer)
{
    // A negative setting is raised to 0. Without the data module the control keeps its own
    // default.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        customer->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
}

QToolButton *cpButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace

Tcus_art_frm::Tcus_art_frm(const TCustomerPartArgs &args, QWidget *owner)
    : TZForm(owner), m_args(args), m_customerId(args.customerId), m_articleId(args.articleId)
{
    SetName(QStringLiteral("cus_art_frm"));
    setWindowTitle(cpText(1011337, "Vevők saját cikkszámai"));
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetOwner(this);
    m_list->SetSession(RegisterSession());
    // A parameter of 0 switches its condition off: cusid 12 with artid 0 lists all numbers of
    // customer 12. The article name falls back to art_name when there is none in the user's
    // language. The alias art_descripion is also the field name used by the grid and by
    // b_modClick, so all three must be spelled alike.
    m_list->SetSql({
        QStringLiteral("select ca.art_id, ca.cus_id, ca.cus_part_number, ca.rowid, c.cus_name, a.art_number,"),
        QStringLiteral("       nvl((select n.name from art_name n where n.art_id = a.art_id and n.language = :langid),"),
        QStringLiteral("           a.art_name) art_descripion"),
        QStringLiteral("  from cus_article ca, customer c, article a"),
        QStringLiteral(" where c.cus_id = ca.cus_id and a.art_id = ca.art_id"),
        QStringLiteral("   and (:cusid = 0 or ca.cus_id = :cusid) and (:artid = 0 or ca.art_id = :artid)"),
    });
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ce_customer->installEventFilter(this);
    cpSearchAsTyped(ce_customer);
    ce_article = new QLineEdit(this);
    ce_article->setObjectName(QStringLiteral("ce_article"));
    ce_article->installEventFilter(this);
    ce_articleButton = cpButton(this, "ce_articleButton");
    // A customer or article handed in by the caller is fixed for the life of the window.
    // b_newClick reads the enabled state of these fields to lock the same values in the dialog.
    if (m_customerId > 0) {
        ce_customer->setText(m_args.customerText);
        ce_customer->setEnabled(false);
    }
    if (m_articleId > 0) {
        ce_article->setText(m_args.articleText);
        ce_article->setEnabled(false);
        ce_articleButton->setEnabled(false);
    }
    b_search = NamedButton<TZButton>(this, "b_search", 1000038, "&Search");
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("CUS_NAME"), .textId = 1002261, .caption = QStringLiteral("Vevő"), .sorted = true},
         {.field = QStringLiteral("ART_NUMBER"), .textId = 1002095, .caption = QStringLiteral("Cikkszám")},
         {.field = QStringLiteral("ART_DESCRIPION"), .textId = 1002098, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("CUS_PART_NUMBER"), .textId = 1011338, .caption = QStringLiteral("Vevő cikkszám")}},
        m_source.get());
    // The grid's keys and the filter fields' focus changes all arrive in eventFilter.
    tv->installEventFilter(this);
    b_new = NamedButton<TZButton>(this, "b_new", 1000139, "Új");
    b_mod = NamedButton<TZButton>(this, "b_mod", 1000140, "Módosít");
    b_del = NamedButton<TZButton>(this, "b_del", 1000141, "Töröl");
    b_list = NamedButton<TZButton>(this, "b_list", 1000934, "&Listáz");
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(cpText(1002261, "Vevő"), this), 0, 0);
    filters->addWidget(ce_customer, 0, 1);
    auto *articleLabel = new QLabel(cpText(1002089, "&Article"), this);
    articleLabel->setBuddy(ce_article);
    filters->addWidget(articleLabel, 1, 0);
    filters->addWidget(ce_article, 1, 1);
    filters->addWidget(ce_articleButton, 1, 2);
    filters->addWidget(b_search, 1, 3);
    qiro::parts::LayOutListWindow(this, filters, grid, {b_new, b_mod, b_del, b_list}, {b_close});

    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        if (ChooseCustomer(m_customerId, ce_customer, nullptr, nullptr))
            filterChanged();
    });
    // textEdited fires for the user's typing only, not for setText, so a name written by the
    // chooser does not reset the id it has just set.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        filterChanged();
    });
    // The filter counts as changed even when nothing was found, because cpSearchArticle has then
    // set the id to 0.
    connect(ce_articleButton, &QToolButton::clicked, this, [this] {
        cpSearchArticle(this, ce_article, m_articleId);
        filterChanged();
    });
    connect(ce_article, &QLineEdit::textEdited, this, [this] {
        m_articleId = 0;
        filterChanged();
    });
    connect(b_search, &QPushButton::clicked, this, &Tcus_art_frm::b_searchClick);
    connect(b_new, &QPushButton::clicked, this, &Tcus_art_frm::b_newClick);
    connect(b_mod, &QPushButton::clicked, this, &Tcus_art_frm::b_modClick);
    connect(b_del, &QPushButton::clicked, this, &Tcus_art_frm::b_delClick);
    connect(b_list, &QPushButton::clicked, this, [this] { ShowRegisterList(this, tv); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { updateButtons(); });
    // The rights check and the optional first search wait until the window is shown, so
    // constructing it reads no list.
    OnShowModal = [this](QObject *) { FormShow(); };
    updateButtons();
    resize(760, 480);
    FinishCreate();
}

// Defined here because unique_ptr needs the complete types of the query and the data source to
// delete them.
Tcus_art_frm::~Tcus_art_frm() = default;

// Without the right to see part references the window closes again. The reject is queued with a
// zero timer, so it runs from the event loop once the show handling is over.
void Tcus_art_frm::FormShow()
{
    if (!qiro::parts::MaySeePartReferences()) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    if (m_customerId <= 0)
        ce_customer->setFocus();
    // The search runs at once, but with no article given it still asks its question about the weak
    // filter first.
    if (m_args.searchOnShow)
        b_searchClick();
}

// Closes the list as soon as a filter changes, so rows found with the old filter can no longer be
// modified or deleted. The search button becomes the default, so Enter runs the new search.
void Tcus_art_frm::filterChanged()
{
    m_list->Close();
    updateButtons();
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

// Modify and delete need an editable window, an open list and a focused row. Call this after
// anything that opens or closes the list or moves the focus in it.
void Tcus_art_frm::updateButtons()
{
    const bool row = m_list->Active() && m_list->RecordCount() > 0 && tv->FocusedRowIndex() >= 0;
    b_mod->setEnabled(m_args.editable && row);
    b_del->setEnabled(m_args.editable && row);
}

// Also called directly after an edit or a delete, when b_search itself is disabled. The filter ids
// are read anew each time.
void Tcus_art_frm::b_searchClick()
{
    // Without a part the search reads every customer's numbers.
    if (m_articleId <= 0 &&
        AppMessageDlg(cpText(1001093, "Kevés szűrő feltételt adott, a keresés nagyon lassú lesz! Ad még szűrő "
                                      "feltételt?"),
                      mtConfirmation, mbYes | mbNo, mbNo) == mrYes)
        return;
    // The query is closed before its parameters change and then reopened with the new values.
    m_list->Close();
    SetRegisterParam(*m_list, QStringLiteral("cusid"), std::max(0, m_customerId));
    SetRegisterParam(*m_list, QStringLiteral("artid"), std::max(0, m_articleId));
    SetRegisterParam(*m_list, QStringLiteral("langid"), RegisterLanguageId());
    try {
        m_list->Open();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Focusing the first row lets updateButtons enable modify and delete straight away.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    // The shown rows now match the filter, so the button stays off until filterChanged turns it on
    // again.
    b_search->setEnabled(false);
    tv->setFocus();
    updateButtons();
}

// The dialog starts with the filter's customer and article. Those fixed by the window's caller are
// locked there too, while the ones the user chose here can still be changed.
void Tcus_art_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("supplier_part_ref")))
        return;
    if (EditCustomerPart(m_customerId, m_articleId, ce_article->text(), QString(), ce_customer->isEnabled(),
                         ce_article->isEnabled(), this))
        b_searchClick();
}

void Tcus_art_frm::b_modClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // RowPosition turns the focused row of the view into the record number that ValueAt takes. A
    // focus of -1 is tried as row 0, and a negative position means there is no record.
    const int position = tv->RowPosition(std::max(0, tv->FocusedRowIndex()));
    // Ctrl+Enter in the grid gets here without the button, so the button's enabled state is tested
    // as well as the right.
    if (!b_mod->isEnabled() || position < 0 || !dm || !dm->CheckRight(QStringLiteral("supplier_part_ref")))
        return;
    const auto value = [&](const char *field) { return m_list->ValueAt(position, m_list->FindField(QLatin1String(field))); };
    auto *dialog = new Tcus_art_insupd_frm(this);
    // The dialog is also a child of this window; the unique_ptr deletes it on return, so used
    // dialogs do not pile up until the window closes.
    std::unique_ptr<Tcus_art_insupd_frm> owned(dialog);
    // The row's ids go into both the current and the stored pair. The user may then change the
    // current pair, while the stored one still tells the write which row to replace.
    dialog->customerId = dialog->storedCustomerId = value("CUS_ID").toInt();
    dialog->articleId = dialog->storedArticleId = value("ART_ID").toInt();
    DisplayCustomer(dialog->customerId, 0, dialog->ce_customer, dialog->m_customer);
    dialog->ce_article->setText(value("ART_NUMBER").toString().trimmed() + u' ' + value("ART_DESCRIPION").toString());
    dialog->e_cus_part_number->setText(value("CUS_PART_NUMBER").toString());
    if (dialog->exec() == QDialog::Accepted)
        b_searchClick();
}

// The conditions run from left to right, so the question appears only when there is a row and the
// user has the right. "No" is its preset button.
void Tcus_art_frm::b_delClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int position = tv->RowPosition(std::max(0, tv->FocusedRowIndex()));
    if (!b_del->isEnabled() || position < 0 || !dm || !dm->CheckRight(QStringLiteral("supplier_part_ref")) ||
        AppMessageDlg(cpText(1003446, "Biztosan törli a vevői cikkszámot?"), mtConfirmation, mbYes | mbNo, mbNo) !=
            mrYes)
        return;
    try {
        TZRpcClientDBQuery query;
        query.SetSession(RegisterSession());
        // The ids come from the focused record, not from the filter fields, which may be empty.
        // The block commits by itself, so the delete is final once it has run.
        query.SetSql({QStringLiteral("BEGIN DELETE FROM cus_article WHERE art_id = :partid AND cus_id = :pcusid; "
                                     "COMMIT; END;")});
        SetRegisterParam(query, QStringLiteral("partid"), m_list->ValueAt(position, m_list->FindField(QStringLiteral("ART_ID"))));
        SetRegisterParam(query, QStringLiteral("pcusid"), m_list->ValueAt(position, m_list->FindField(QStringLiteral("CUS_ID"))));
        query.ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Reads the list again. With no article in the filter this brings up the search's question
    // once more.
    b_searchClick();
}

// The grid's keys do the same as the buttons. The click methods make their own checks, so nothing
// is tested here, and returning true keeps the grid from handling the key as well.
bool Tcus_art_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            b_newClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            b_delClick();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() & Qt::ControlModifier) {
            b_modClick();
            return true;
        }
        if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), key->keyCombination())) {
            // With no open list or no record the position is -1, and the part search opens with an
            // empty text.
            const int position = m_list->Active() ? tv->RowPosition(std::max(0, tv->FocusedRowIndex())) : -1;
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->ShowPartInfoSearch(position >= 0 ? m_list->ValueAt(position, m_list->FindField(QStringLiteral("ART_NUMBER"))).toString()
                                                     : QString());
            return true;
        }
    }
    // Leaving a typed customer or part nobody chose opens its chooser, unless on the way out.
    if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != b_close) {
        // The chooser is opened through a zero timer, after the focus change has finished; a modal
        // window opened inside the event would disturb it.
        if (watched == ce_customer && m_customerId <= 0 && !ce_customer->text().trimmed().isEmpty())
            QTimer::singleShot(0, ce_customer, [this] { emit ce_customer->OnButtonClick(); });
        if (watched == ce_article && m_articleId <= 0 && !ce_article->text().trimmed().isEmpty())
            QTimer::singleShot(0, ce_articleButton, &QToolButton::click);
    }
    return TZForm::eventFilter(watched, event);
}

Tcus_art_insupd_frm::Tcus_art_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_art_insupd_frm"));
    setWindowTitle(cpText(1011338, "Vevői cikkszám"));
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    ce_customer = new TZComboEdit(panel);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    ce_customer->installEventFilter(this);
    cpSearchAsTyped(ce_customer);
    m_customer = new QPlainTextEdit(panel);
    m_customer->setObjectName(QStringLiteral("m_customer"));
    m_customer->setReadOnly(true);
    m_customer->setMaximumHeight(48);
    ce_article = new QLineEdit(panel);
    ce_article->setObjectName(QStringLiteral("ce_article"));
    ce_article->installEventFilter(this);
    // The save asks for the part first.
    MarkRequiredControl(ce_article);
    ce_articleButton = cpButton(panel, "ce_articleButton");
    e_cus_part_number = new QLineEdit(panel);
    e_cus_part_number->setObjectName(QStringLiteral("e_cus_part_number"));
    e_cus_part_number->setMaxLength(30);
    // Turns the number to capitals while it is typed. setText moves the cursor to the end, so the
    // position is put back: a "c" typed between B and D gives "ABCD" with the cursor still after
    // C. setText does not fire textEdited, so the handler does not call itself.
    connect(e_cus_part_number, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = e_cus_part_number->cursorPosition();
        e_cus_part_number->setText(text.toUpper());
        e_cus_part_number->setCursorPosition(at);
    });
    grid->addWidget(new QLabel(cpText(1002261, "Vevő"), panel), 0, 0);
    grid->addWidget(ce_customer, 0, 1);
    grid->addWidget(m_customer, 1, 1);
    auto *articleLabel = new QLabel(cpText(1002089, "&Article"), panel);
    articleLabel->setBuddy(ce_article);
    grid->addWidget(articleLabel, 2, 0);
    grid->addWidget(ce_article, 2, 1);
    grid->addWidget(ce_articleButton, 2, 2);
    grid->addWidget(new QLabel(cpText(1011338, "Vevői cikkszám"), panel), 3, 0);
    grid->addWidget(e_cus_part_number, 3, 1);
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);

    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] {
        ChooseCustomer(customerId, ce_customer, m_customer, nullptr);
    });
    // Editing the name of a chosen customer drops the choice and its address. The typed text is
    // saved first and written back, so the user's last letter survives the clearing.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        if (customerId > 0) {
            const QString typed = ce_customer->text();
            ClearCustomerSelection(customerId, nullptr, m_customer, nullptr);
            ce_customer->setText(typed);
        }
    });
    connect(ce_articleButton, &QToolButton::clicked, this, [this] { cpSearchArticle(this, ce_article, articleId); });
    connect(ce_article, &QLineEdit::textEdited, this, [this] { articleId = 0; });
    connect(btn_Ok, &QPushButton::clicked, this, &Tcus_art_insupd_frm::btn_OkClick);
    // The focus goes to the first item that is both missing and open to input, and to the number
    // when customer and article are settled.
    OnShowModal = [this](QObject *) {
        if (customerId <= 0 && ce_customer->isEnabled())
            ce_customer->setFocus();
        else if (articleId <= 0 && ce_article->isEnabled())
            ce_article->setFocus();
        else
            e_cus_part_number->setFocus();
    };
    FinishCreate();
}

// Tells whether the pair and the number may be written, asking the user where needed. An
// incomplete pair passes, because focus changes also call this while the form is half filled;
// btn_OkClick refuses missing values itself.
bool Tcus_art_insupd_frm::CheckPair()
{
    if (customerId <= 0 || articleId <= 0)
        return true;
    // The row being modified is not taken for a clash with itself, so the overwrite question comes
    // only for a pair other than the stored one.
    const bool storedPair = customerId == storedCustomerId && articleId == storedArticleId;
    // A row of this pair whose number is null does not count, as there is nothing to overwrite.
    if (!storedPair &&
        !RegisterQueryRow(QStringLiteral("select cus_part_number from cus_article where cus_id = :pcusid and "
                                         "art_id = :partid and cus_part_number is not null"),
                          {{QStringLiteral("pcusid"), customerId}, {QStringLiteral("partid"), articleId}})
             .isEmpty()) {
        if (AppMessageDlg(cpText(1011339, "A vevőnek már van saját cikkszáma ehhez a cikkhez. Felülírja?"),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
            if (ce_article->isEnabled())
                ce_article->setFocus();
            return false;
        }
        // From here on the write addresses the pair's own row.
        storedCustomerId = customerId;
        storedArticleId = articleId;
    }
    // A number may occur once per customer, in any letter case; other customers may use the same
    // one. The stored article is left out: when a row moves from article 40 to 41, the number it
    // still holds under 40 does not count as taken.
    const QString number = e_cus_part_number->text().trimmed().toUpper();
    if (!number.isEmpty() &&
        !RegisterQueryRow(QStringLiteral("select art_id from cus_article where cus_id = :pcusid and "
                                         "upper(cus_part_number) = :pnumber and art_id <> :pstored"),
                          {{QStringLiteral("pcusid"), customerId},
                           {QStringLiteral("pnumber"), number},
                           {QStringLiteral("pstored"), storedArticleId}})
             .isEmpty()) {
        AppMessageDlg(cpText(1003442, "Ez a cikkszám már használatban van!"), mtWarning, mbOK);
        e_cus_part_number->setFocus();
        return false;
    }
    return true;
}

// Checks the input, then the pair, then writes. The dialog is accepted only after the write has
// succeeded; after a refusal or an error it stays open with the input intact.
void Tcus_art_insupd_frm::btn_OkClick()
{
    const QString number = e_cus_part_number->text().trimmed().toUpper();
    // The number is trimmed first, so one made of spaces counts as missing. One message covers all
    // three values, and the focus shows which is meant: the number first, then the customer, then
    // the article.
    if (customerId <= 0 || articleId <= 0 || number.isEmpty()) {
        AppMessageDlg(cpText(1004536, "Vevő, cikk és vevői cikkszám megadása kötelező!"), mtWarning, mbOK);
        (number.isEmpty() ? static_cast<QWidget *>(e_cus_part_number)
                          : customerId <= 0 ? static_cast<QWidget *>(ce_customer) : static_cast<QWidget *>(ce_article))
            ->setFocus();
        return;
    }
    try {
        // Inside the try, so that a failing query is shown like a failing write. It has to come
        // before the call below, which sends the stored ids as the old key after CheckPair may
        // have replaced them.
        if (!CheckPair())
            return;
        RunRegisterProc(QStringLiteral("WRITE_CUS_ARTICLE"), {{QStringLiteral("oldcusid"), storedCustomerId},
                                                             {QStringLiteral("oldartid"), storedArticleId},
                                                             {QStringLiteral("pcusid"), customerId},
                                                             {QStringLiteral("partid"), articleId},
                                                             {QStringLiteral("partnumber"), number},
                                                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    accept();
}

bool Tcus_art_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the customer or the part: a typed one nobody chose opens its chooser, and the
    // pair is checked. Towards "Rendben" the save checks it itself (one question, not two).
    const QWidget *next = QApplication::focusWidget();
    // Switching to another window or opening a popup also takes the focus, but the user has not
    // left the field then, so neither starts a check. Going to Cancel does not either.
    if (event->type() == QEvent::FocusOut && next != btn_Cancel && next != btn_Ok &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == ce_customer && (customerId > 0 || !ce_customer->text().trimmed().isEmpty()))
            QTimer::singleShot(0, ce_customer, [this] {
                if (customerId <= 0)
                    emit ce_customer->OnButtonClick();
                if (!CheckPair())
                    ce_customer->setFocus();
            });
        if (watched == ce_article && (articleId > 0 || !ce_article->text().trimmed().isEmpty()))
            QTimer::singleShot(0, this, [this] {
                if (articleId <= 0)
                    cpSearchArticle(this, ce_article, articleId);
                CheckPair();
            });
    }
    // The event type is tested before the cast, which is valid for key events only.
    if (watched == ce_article && event->type() == QEvent::KeyPress &&
        IsMainMenuShortcut(QStringLiteral("mi_partsearch"), static_cast<QKeyEvent *>(event)->keyCombination())) {
        // The shortcut has two uses: without a chosen article it searches for one, otherwise it
        // shows the part's information. The text is then number, space, name, and its first word
        // is taken: "AB12 Oil filter" gives "AB12".
        if (articleId <= 0 && ce_article->isEnabled())
            cpSearchArticle(this, ce_article, articleId);
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(ce_article->text().section(u' ', 0, 0));
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// The result tells only whether the user may see the window, not whether anything was changed in
// it. Without an owner the active window becomes the parent.
bool OpenCustomerPartData(const TCustomerPartArgs &args, QWidget *owner)
{
    if (!qiro::parts::MaySeePartReferences())
        return false;
    Tcus_art_frm window(args, owner ? owner : QApplication::activeWindow());
    window.exec();
    return true;
}

// Enters a pair as new: the stored ids are not set here, as b_modClick does for an existing row,
// so a pair that already has a number leads to CheckPair's overwrite question. True means that the
// number was written.
bool EditCustomerPart(int customerId, int articleId, const QString &articleText, const QString &partNumber,
                      bool customerEditable, bool articleEditable, QWidget *owner)
{
    Tcus_art_insupd_frm dialog(owner ? owner : QApplication::activeWindow());
    dialog.customerId = customerId;
    dialog.articleId = articleId;
    if (customerId > 0)
        DisplayCustomer(customerId, 0, dialog.ce_customer, dialog.m_customer);
    // A locked field with no id could never be filled in, so a missing id keeps it open: customer
    // 0 with customerEditable false can be edited, customer 12 cannot. The article follows the
    // same rule, and its button follows the field.
    dialog.ce_customer->setEnabled(customerEditable || customerId <= 0);
    // setText does not fire textEdited, so the article id set above is kept.
    dialog.ce_article->setText(articleText);
    dialog.ce_article->setEnabled(articleEditable || articleId <= 0);
    dialog.ce_articleButton->setEnabled(dialog.ce_article->isEnabled());
    dialog.e_cus_part_number->setText(partNumber);
    return dialog.exec() == QDialog::Accepted;
}
